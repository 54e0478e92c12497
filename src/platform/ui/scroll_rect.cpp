#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace hr {

ScrollRect::ScrollRect() {
    // The viewport is a surface, not a button: it keeps its look while held.
    colors.pressedColor = colors.normalColor;
    colors.disabledColor = colors.normalColor;
}

float ScrollRect::pixelsPerUnit() const {
    // The scale layoutChild applies to the content's anchoredPosition: the canvas's, times the
    // vertical scale of every laid-out object above the content up to the canvas.
    const RectTransform* c = content.get();
    const Transform* t = c ? c->transform().parent() : &transform();
    float s = 1;
    for (; t; t = t->parent()) {
        if (auto* cv = t->gameObject().getComponent<Canvas>()) return s * cv->scaleFactor();
        s *= t->localScale().y;
    }
    return s * float(world().screenHeight()) / 1080.0f;
}

float ScrollRect::scrollPosition() const {
    const RectTransform* c = content.get();
    return c ? c->anchoredPosition.y : 0.0f;
}

float ScrollRect::maxScroll() const {
    const RectTransform* c = content.get();
    const RectTransform* view = gameObject().getComponent<RectTransform>();
    if (!c || !view) return 0;
    float ppu = pixelsPerUnit();
    if (ppu <= 0) return 0;
    return std::max(0.0f, (c->screenRect().height - view->screenRect().height) / ppu);
}

void ScrollRect::setScrollPosition(float units) {
    if (RectTransform* c = content.get()) c->anchoredPosition.y = std::clamp(units, 0.0f, maxScroll());
}

void ScrollRect::scrollByWheel(float steps) { setScrollPosition(scrollPosition() - steps * scrollSensitivity); }

void ScrollRect::onPointerDown(Vec2 pixels) {
    dragStartPointerY_ = pixels.y;
    dragStartPosition_ = scrollPosition();
}

void ScrollRect::onDrag(Vec2 pixels) {
    float ppu = pixelsPerUnit();
    if (ppu <= 0) return;
    // The content follows the pointer: dragging up moves it up, towards its end.
    setScrollPosition(dragStartPosition_ + (pixels.y - dragStartPointerY_) / ppu);
}

void ScrollRect::onPointerUp(Vec2 pixels, bool) { onDrag(pixels); }

void ScrollRect::onLateUpdate() { setScrollPosition(scrollPosition()); }

}  // namespace hr
