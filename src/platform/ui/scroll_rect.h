#pragma once
// ScrollRect: a vertical scroll area. It sits on the viewport (an object with a RectTransform and,
// to catch presses between entries, a raycast-target Image) and moves its `content` up and down:
// by dragging anywhere on the viewport, entries included, and by the mouse wheel over it.
//
// The content hangs from the viewport's top (anchored and pivoted at the top, like a list that
// grows downwards); its anchoredPosition.y is the scroll position, in canvas units: 0 shows the
// top, maxScroll() the bottom. The position is kept in that range, also when the content shrinks.
//
// The viewport clips: what of its descendants lies outside it is neither drawn (where the front end
// clips) nor hit by the pointer.
//
// Drags that start on a button: a press on an entry's button stays the button's until the pointer
// has moved more than dragThreshold pixels; then the press passes to the scroll area (the button
// gets no click) and the list follows the pointer. See EventSystem.

#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace hr {

class ScrollRect : public Selectable {
public:
    ScrollRect();

    /// The moving content, a descendant of this object (scene reference).
    Ref<RectTransform> content;
    /// Canvas units moved per wheel step.
    float scrollSensitivity = 90;
    /// Pixels the pointer moves before a press on a button inside becomes a drag of the list.
    static constexpr float dragThreshold = 10;

    /// The scroll position: canvas units the content is moved up from its top position.
    float scrollPosition() const;
    /// How far the content can move: its height minus the viewport's, never below 0.
    float maxScroll() const;
    /// Moves the content to `units`, kept within 0..maxScroll().
    void setScrollPosition(float units);
    /// One wheel movement: positive steps (wheel turned away from the player) move towards the top.
    void scrollByWheel(float steps);

    void onPointerDown(Vec2 pixels) override;
    void onDrag(Vec2 pixels) override;
    /// The list ends where the pointer let go.
    void onPointerUp(Vec2 pixels, bool inside) override;
    void onLateUpdate() override;

private:
    /// Pixels per canvas unit at the content.
    float pixelsPerUnit() const;
    float dragStartPointerY_ = 0;
    float dragStartPosition_ = 0;
};

}  // namespace hr
