/*
 * Answers questions about UI elements and acts on them through the same component calls that
 * player input uses. Lookups that may find no matching component return an empty optional, so
 * absence differs from an empty string, false or zero. The click check combines the others: it
 * takes an element's centre, finds what is on top there and names the obstacle by its path.
 */
#include "platform/ui/ui_query.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hr::ui {

Rect screenRectOf(const GameObject& o) {
    // Starts at the object itself; on each object a RectTransform is preferred to a Canvas.
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (auto* rt = g.getComponent<RectTransform>()) return rt->screenRect();
        if (auto* cv = g.getComponent<Canvas>()) return cv->screenRect();
    }
    const World& w = o.world();
    return {0, 0, float(w.screenWidth()), float(w.screenHeight())};
}

Vec2 screenCenter(const GameObject& o) { return screenRectOf(o).center(); }

Graphic* topmostAt(World& world, Vec2 pixels) { return EventSystem::of(world).raycast(pixels); }

// Names are gathered from the object up to its root, then joined in reverse, giving for example
// Menu/Panel/Play.
std::string pathOf(const GameObject& o) {
    std::vector<const std::string*> names;
    for (const Transform* t = &o.transform(); t; t = t->parent()) names.push_back(&t->gameObject().name());
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += **it;
    }
    return out;
}

std::optional<std::string> textOf(const GameObject& o) {
    if (auto* t = o.getComponent<Text>()) return t->text;
    if (auto* f = o.getComponent<InputField>()) return f->text();
    return std::nullopt;
}

std::optional<bool> interactableOf(const GameObject& o) {
    if (auto* s = o.getComponent<Selectable>()) return s->interactable;
    return std::nullopt;
}

std::optional<float> sliderValueOf(const GameObject& o) {
    if (auto* s = o.getComponent<Slider>()) return s->value();
    return std::nullopt;
}

// The checks run in order and the first failure is the one reported. Only the centre is tested, so
// a button covered just at its edge still passes.
std::string clickBlocker(World& world, const GameObject& o) {
    if (!o.activeInHierarchy()) return "is not active";
    auto* b = o.getComponent<Button>();
    if (!b) return "has no button";
    if (!b->enabled() || !b->interactable) return "is not interactable";
    Graphic* top = topmostAt(world, screenCenter(o));
    if (!top) return "has nothing to press at its centre";
    // Compares the handler rather than the graphic, so a hit on a child graphic counts when its
    // presses go to this button.
    if (EventSystem::handlerOf(*top) != b) return "is covered by " + pathOf(top->gameObject());
    return {};
}

void typeInto(InputField& field, const std::string& text) {
    field.activate();
    // A press on a field selects what it holds, so typing replaces it.
    field.setText("");
    field.typeText(text);
    field.endEdit();
}

void slideTo(Slider& slider, float value) { slider.setValue(value); }

}  // namespace hr::ui
