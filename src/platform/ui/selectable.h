#pragma once
// Selectable: the base of controls that take the pointer (Button, Slider, InputField). A control
// that is not interactable still catches the pointer over it (nothing behind it gets the press) but
// does nothing, and shows its disabled look.
//
// Looks: the target graphic (by default the Graphic on the same object) is tinted with the colour
// of the state: normal, pressed while the pointer holds it, disabled while not interactable.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"

namespace hr {

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
};

class Selectable : public Component {
public:
    bool interactable = true;
    ColorBlock colors;
    /// The graphic that shows the state; null: the Graphic on this object (found when enabled).
    Ref<Graphic> targetGraphic;

    /// Held down by the pointer right now.
    bool isPressed() const { return pressed_; }
    /// The tint of the current state.
    Color tint() const;

    // --- pointer events (the EventSystem calls these; interactable is checked before) ----------
    virtual void onPointerDown(Vec2 /*pixels*/) {}
    virtual void onDrag(Vec2 /*pixels*/) {}
    /// `inside`: released over this control (over a raycast target that leads to it).
    virtual void onPointerUp(Vec2 /*pixels*/, bool /*inside*/) {}

    void onEnable() override;
    void onDisable() override;

private:
    friend class EventSystem;
    bool pressed_ = false;
};

class Button : public Selectable {
public:
    /// Runs when a press and a release both land on the button while it is interactable.
    UiEvent<> onClick;
    /// A back or close button: Escape (a controller's B) presses it while the player can reach it.
    bool isCancel = false;

    void onPointerUp(Vec2 pixels, bool inside) override;
};

}  // namespace hr
