#pragma once
// RectTransform: where a UI element sits, relative to its parent's rectangle. Lengths are canvas
// units (a 1920 x 1080 reference screen; see Canvas); y grows upwards.
//
// The anchors are fractions of the parent rect (min = lower-left, max = upper-right). When the two
// agree on an axis the element has a fixed size on it: sizeDelta is its size and anchoredPosition
// moves its pivot from the anchor point. When they differ the element stretches with the parent and
// sizeDelta is added to the anchored span (negative insets it). The pivot is the point of the
// element (as fractions of its own size) that anchoredPosition places, and the point localScale of
// the object's Transform scales about (x and y; children scale with it).

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hr {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  ///< canvas units
    Vec2 sizeDelta{100, 100};     ///< canvas units
    /// Draws over (and takes presses on) the whole screen whatever rect its parent has, while its
    /// children lay out as if it filled its parent: the dim behind a card on a canvas that keeps
    /// to the safe area. The anchors and sizes are then unused.
    bool fillScreen = false;

    /// Fills the parent completely (anchors 0..1, no insets).
    void stretchToParent() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    /// Fixed size `size` with anchors and pivot at `anchor`, offset by `position`.
    void place(Vec2 anchor, Vec2 position, Vec2 size) {
        anchorMin = anchorMax = pivot = anchor;
        anchoredPosition = position;
        sizeDelta = size;
    }

    /// The element's rectangle in screen pixels, origin at the bottom left (as Input's pointer).
    /// Computed from the canvas down on every call.
    Rect screenRect() const;
};

/// Screen rectangle of `child` given its parent's screen rectangle and the pixels per canvas unit
/// that apply to it (the canvas scale times the ancestors' scales). Returns the child's rect and,
/// through `scale`, the pixels per unit for its own children.
Rect layoutChild(const RectTransform& child, Rect parent, float& scale);
/// The rectangle `child`'s own children lay out in: layoutChild's, but the parent's for an element
/// that fills the screen.
Rect layoutForChildren(const RectTransform& child, Rect parent, float& scale);

}  // namespace hr
