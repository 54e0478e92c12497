#pragma once
// SafeArea: the part of the screen the game's own UI may use, as phones keep their notches out of
// it. Whatever covers an edge of the screen for a while (an ad banner across the top or the
// bottom) is told by a cover source, asked whenever the area is read, so a banner shown or hidden
// by a click moves the HUD in the same frame; a canvas that keeps to the safe area
// (Canvas::keepInSafeArea) lays itself out inside what is left, and so do the on-screen driving
// controls. Covers taller than a third of the screen are panels' company, not edges (a medium
// rectangle beside a result card), and are left to the screens that bring them.

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace hr {

class SafeArea : public System {
public:
    struct Insets {
        float top = 0, bottom = 0, left = 0, right = 0;  ///< pixels
    };

    explicit SafeArea(World& world) : world_(world) {}
    static SafeArea& of(World& world) { return world.system<SafeArea>(); }

    /// What covers the screen now, in top-left pixel rectangles (null: nothing).
    using CoverSource = std::function<std::vector<Rect>()>;
    void setCoverSource(CoverSource source) { source_ = std::move(source); }
    Insets insets() const;
    /// Everything the cover source reports now, banners beside panels included (top-left pixels).
    std::vector<Rect> covers() const { return source_ ? source_() : std::vector<Rect>{}; }
    /// The safe rectangle in screen pixels, origin at the bottom left (as Canvas::screenRect).
    Rect rect() const;

private:
    World& world_;
    CoverSource source_;
};

}  // namespace hr
