#pragma once
// Canvas: the root of a screen-space UI. Its descendants with UI components are drawn over the 3D
// view in hierarchy order (later siblings on top), and take pointer clicks in the reverse order.
//
// Scaling: the layout is made for a 1920 x 1080 reference screen and scaled so that the reference
// fits: one canvas unit is min(height / 1080, width / 1920) pixels. A wider window (up to 21:9)
// shows more room at the sides, a narrower one (down to 4:3) more room above and below, and nothing
// meets or leaves the edges. Canvases draw in order of sortingOrder (higher on top), then of creation.
// A canvas that keeps to the safe area (SafeArea) lays out inside it, clear of banners, at the
// scale of the whole screen.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hr {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    int sortingOrder = 0;
    /// Lay out inside SafeArea's rectangle instead of the whole screen.
    bool keepInSafeArea = false;
    /// Canvas units its layout already keeps free at the top and bottom edges for banners; the
    /// safe area takes only what a banner covers beyond them.
    float reservedTop = 0, reservedBottom = 0;
    /// Its controls take the keyboard and controller focus (off for a HUD whose keys drive).
    bool keyboardNavigation = true;

    /// Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    /// The canvas's own rectangle in pixels: the whole screen, or the safe area.
    Rect screenRect() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace hr
