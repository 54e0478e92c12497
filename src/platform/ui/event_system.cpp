#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace hr {
namespace {

// Depth-first in hierarchy order: an object's graphics, then its children's, so later siblings and
// children draw over earlier ones.
void collect(GameObject& o, Rect parentRect, float scale, bool isCanvas, std::vector<UiDrawItem>& out) {
    if (!o.activeInHierarchy()) return;
    Rect r = parentRect;
    if (!isCanvas)
        if (auto* rt = o.getComponent<RectTransform>()) r = layoutChild(*rt, parentRect, scale);
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroying())
            out.push_back({g, r, scale});
    for (Transform* child : o.transform().children()) collect(child->gameObject(), r, scale, false, out);
}

bool hasCanvasAbove(const GameObject& o) {
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return true;
    return false;
}

}  // namespace

std::vector<UiDrawItem> EventSystem::drawList() const {
    std::vector<Canvas*> order;
    for (Canvas* c : canvases)
        if (!hasCanvasAbove(c->gameObject())) order.push_back(c);  // nested canvases draw with their parent
    std::stable_sort(order.begin(), order.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiDrawItem> out;
    for (Canvas* c : order) collect(c->gameObject(), c->screenRect(), c->scaleFactor(), true, out);
    return out;
}

Graphic* EventSystem::raycast(Vec2 p) const {
    auto items = drawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->rect.contains(p)) return it->graphic;
    return nullptr;
}

Selectable* EventSystem::handlerOf(Graphic& target) {
    for (Transform* t = &target.transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject().components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled() && !s->destroying()) return s;
        if (t->gameObject().getComponent<Canvas>()) break;
    }
    return nullptr;
}

void EventSystem::focus(InputField* field) {
    InputField* before = focused_.get();
    if (before == field) return;
    focused_ = field;
    if (before) before->endEdit();
}

void EventSystem::unfocus(InputField* field) {
    if (focused_.get() == field) focused_ = nullptr;
}

void EventSystem::lateFrame(World& w) {
    Input& in = w.input();
    Vec2 p = in.pointer();
    auto usable = [](Selectable* s) { return s && s->interactable && s->isActiveAndEnabled(); };

    if (in.mouseDownThisFrame(0)) {
        Graphic* hit = raycast(p);
        Selectable* s = hit ? handlerOf(*hit) : nullptr;
        if (InputField* f = focused_.get(); f && f != s) f->endEdit();
        if (usable(s)) {
            pressed_ = s;
            s->pressed_ = true;
            s->onPointerDown(p);
        }
    } else if (Selectable* s = pressed_.get(); s && in.mouseHeld(0) && usable(s)) {
        s->onDrag(p);
    }

    if (in.mouseUpThisFrame(0) && pressed_) {
        Selectable* s = pressed_.get();
        pressed_ = nullptr;
        s->pressed_ = false;
        Graphic* hit = raycast(p);
        bool inside = hit && handlerOf(*hit) == s;
        if (usable(s)) s->onPointerUp(p, inside);
    }
    // A control that vanished or was switched off while held lets go.
    if (Selectable* s = pressed_.get(); s && !usable(s)) {
        s->pressed_ = false;
        pressed_ = nullptr;
    }

    if (InputField* f = focused_.get()) {
        if (!typed_.empty()) f->typeText(typed_);
        if (Input::getKeyDown(Key::Backspace)) f->backspace();
        if (Input::getKeyDown(Key::Return)) f->endEdit();
    }
    typed_.clear();
}

void EventSystem::beforeSceneUnload(World&) {
    pressed_ = nullptr;
    focused_ = nullptr;
    typed_.clear();
}

}  // namespace hr
