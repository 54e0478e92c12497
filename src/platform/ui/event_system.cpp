#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace hr {
namespace {

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Depth-first in hierarchy order: an object's graphics, then its children's, so later siblings and
// children draw over earlier ones. A scroll area's viewport clips its descendants.
void collect(GameObject& o, Rect parentRect, float scale, Rect clip, bool isCanvas, std::vector<UiDrawItem>& out) {
    if (!o.activeInHierarchy()) return;
    Rect r = parentRect;
    if (!isCanvas)
        if (auto* rt = o.getComponent<RectTransform>()) r = layoutChild(*rt, parentRect, scale);
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroying())
            out.push_back({g, r, scale, clip});
    if (auto* sr = o.getComponent<ScrollRect>(); sr && sr->enabled()) clip = intersect(clip, r);
    for (Transform* child : o.transform().children()) collect(child->gameObject(), r, scale, clip, false, out);
}

// The enabled scroll area on `t` or above it (up to the canvas), or null.
ScrollRect* scrollAreaAbove(Transform* t) {
    for (; t; t = t->parent()) {
        if (auto* sr = t->gameObject().getComponent<ScrollRect>(); sr && sr->isActiveAndEnabled() && sr->interactable)
            return sr;
        if (t->gameObject().getComponent<Canvas>()) break;
    }
    return nullptr;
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
    for (Canvas* c : order) collect(c->gameObject(), c->screenRect(), c->scaleFactor(), UiDrawItem{}.clip, true, out);
    return out;
}

Graphic* EventSystem::raycast(Vec2 p) const {
    auto items = drawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->rect.contains(p) && it->clip.contains(p)) return it->graphic;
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
            pressedAt_ = p;
            s->pressed_ = true;
            s->onPointerDown(p);
        }
    } else if (Selectable* s = pressed_.get(); s && in.mouseHeld(0) && usable(s)) {
        // A held button inside a scroll area becomes a drag of the list once the pointer has moved.
        Vec2 moved = p - pressedAt_;
        if (dynamic_cast<Button*>(s) && moved.x * moved.x + moved.y * moved.y > ScrollRect::dragThreshold * ScrollRect::dragThreshold) {
            if (ScrollRect* area = scrollAreaAbove(s->transform().parent())) {
                s->pressed_ = false;
                pressed_ = area;
                area->pressed_ = true;
                area->onPointerDown(pressedAt_);
                s = area;
            }
        }
        s->onDrag(p);
    }

    if (float wheel = in.axis("Mouse ScrollWheel"); wheel != 0)
        if (Graphic* hit = raycast(p))
            if (ScrollRect* area = scrollAreaAbove(&hit->transform())) area->scrollByWheel(wheel);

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
