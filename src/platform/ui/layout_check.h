#pragma once
// The layout check: what a player would see drawn over something else on the screen as it is now.
// It reads the UI as the front end draws it (EventSystem::drawList, texts by their lines as
// text_metrics lays them out), plus what the screen's immediate-mode controls report, and finds:
// - "overlap A | B": two elements neither of which holds the other, whose rectangles cross, unless
//   the later one lies wholly on an earlier picture (a label on its card, an icon on its tile) or
//   both are parts of one slider (its knob on its track);
// - "outside A | B": an element that leaves the picture (card, button, tile) it is drawn on;
// - "under banner A": an element a banner covers;
// - "off screen A": an element that leaves the screen.
// A full-screen picture (the dim behind a card, a backdrop) hides what was drawn before it and is
// itself exempt. Rectangles crossing by less than a pixel and a half do not count.

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace hr {
class GameObject;
class World;
}  // namespace hr

namespace hr::ui {

/// One thing drawn on screen.
struct LayoutItem {
    std::string name;                     ///< the object's path, or a control's own name
    Rect rect;                            ///< pixels, bottom-left origin
    bool picture = false;                 ///< an image (others may sit on it), not a text
    bool backdrop = false;                ///< covers the whole screen
    const GameObject* object = nullptr;   ///< null for immediate-mode controls
    const GameObject* control = nullptr;  ///< the slider it is part of, if any
};

/// Overlaps a design makes on purpose, by name: an entry "A|B" excuses the pair of A and B (in
/// either order) from "overlap" and "outside"; an entry "A" alone excuses A from every finding.
/// A name is an object path as the findings print it, or a path ending in "/*" for that object
/// and everything below it.
struct LayoutAllowance {
    std::vector<std::string> entries;
};

/// Every visible UI element of every enabled canvas, in draw order.
std::vector<LayoutItem> layoutItems(World& world);

/// The findings for `items` (in draw order) on a screen of `screen` pixels with `banners` on it
/// (pixels, bottom-left origin), each a line as above, minus what `allowed` excuses.
std::vector<std::string> layoutProblems(const std::vector<LayoutItem>& items, Rect screen,
                                        const std::vector<Rect>& banners, const LayoutAllowance& allowed);

}  // namespace hr::ui
