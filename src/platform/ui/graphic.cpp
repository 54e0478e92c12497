/*
 * Derives an element's drawn colour and font face on each call, so a changed state shows without
 * any update step.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace hr {

Color Graphic::drawColor() const {
    Selectable* s = tintSource_.get();
    // The link outlives the Selectable being disabled or given another target, so both are checked
    // at each read.
    if (!s || !s->enabled() || s->targetGraphic.get() != this) return color;
    Color t = s->tint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

std::string Text::face() const {
    std::string f = font ? font->face() : Font::standard()->face();
    if (bold && f.find("Bold") == std::string::npos) f += "-Bold";
    return f;
}

}  // namespace hr
