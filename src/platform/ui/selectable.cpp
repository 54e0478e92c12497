/*
 * Picks the tint of a control's state, disabled before pressed, and links the control to the
 * graphic that reads it.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"

namespace hr {

Color Selectable::tint() const {
    if (!interactable) return colors.disabledColor;
    if (pressed_) return colors.pressedColor;
    return colors.normalColor;
}

void Selectable::onEnable() {
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
    if (Graphic* g = targetGraphic.get()) g->tintSource_ = this;
}

// The press is dropped so that the control doesn't look held when enabled again.
void Selectable::onDisable() { pressed_ = false; }

void Button::onPointerUp(Vec2, bool inside) {
    if (inside) onClick.invoke();
}

}  // namespace hr
