/*
 * Turns the covers touching the top or bottom edge into insets, and the insets into the rectangle
 * left for the UI.
 */
#include "platform/ui/safe_area.h"

#include <algorithm>

namespace hr {

SafeArea::Insets SafeArea::insets() const {
    const float h = float(world_.screenHeight());
    Insets in;
    if (!source_) return in;
    for (const Rect& r : source_()) {
        if (r.height > h * 0.34f || r.width <= 0) continue;
        if (r.y <= 1)
            in.top = std::max(in.top, r.y + r.height);
        else if (r.y + r.height >= h - 1)
            in.bottom = std::max(in.bottom, h - r.y);
    }
    return in;
}

Rect SafeArea::rect() const {
    const float w = float(world_.screenWidth()), h = float(world_.screenHeight());
    const Insets in = insets();
    return {in.left, in.bottom, std::max(1.0f, w - in.left - in.right), std::max(1.0f, h - in.top - in.bottom)};
}

}  // namespace hr
