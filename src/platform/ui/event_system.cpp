/*
 * Flattens the enabled canvases into one draw list and turns pointer, wheel and key state into
 * presses, drags, clicks, text edits and focus moves. Hit tests walk that list backwards, so what
 * is drawn last is hit first, and handlerOf then climbs from the graphic to its control. Each
 * frame lateFrame deals with the pointer first, then with the edited field or, when there is none,
 * with navigate. The pressed control, the edited field, typed text and the keyboard focus with its
 * history last between frames, until beforeSceneUnload drops them.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_query.h"

namespace hr {
namespace {

// Rectangles that do not meet give a size of 0, not a negative one: x spans 0 to 100 and 150 to
// 200 give x0 = 150, x1 = 100 and width 0.
Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Depth-first in hierarchy order: an object's graphics, then its children's, so later siblings and
// children draw over earlier ones. A scroll area's viewport clips its descendants.
void collect(GameObject& o, Rect parentRect, float scale, Rect clip, bool isCanvas, std::vector<UiDrawItem>& out) {
    // An inactive object hides its whole subtree, since the walk stops here.
    if (!o.activeInHierarchy()) return;
    Rect r = parentRect, inner = parentRect;
    // The root canvas already has its final rectangle from screenRect. An object without a
    // RectTransform passes its parent's rectangle on unchanged.
    if (!isCanvas)
        if (auto* rt = o.getComponent<RectTransform>()) {
            float own = scale;
            r = layoutChild(*rt, parentRect, own);
            inner = layoutForChildren(*rt, parentRect, scale);
        }
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroying())
            out.push_back({g, r, scale, clip});
    // Narrowed only after the object's own graphics are listed, so a scroll area's background
    // keeps the outer clip. Nested areas clip to the overlap of their viewports.
    if (auto* sr = o.getComponent<ScrollRect>(); sr && sr->enabled()) clip = intersect(clip, r);
    for (Transform* child : o.transform().children()) collect(child->gameObject(), inner, scale, clip, false, out);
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

// Starts at the parent, so a canvas does not count itself.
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
    // The sort must be stable: canvases with equal sortingOrder keep their order in `canvases`,
    // where onEnable appends them.
    std::stable_sort(order.begin(), order.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiDrawItem> out;
    for (Canvas* c : order) collect(c->gameObject(), c->screenRect(), c->scaleFactor(), UiDrawItem{}.clip, true, out);
    return out;
}

// Lays everything out anew on each call, so a second call in the same frame sees what handlers
// changed in between.
Graphic* EventSystem::raycast(Vec2 p) const {
    auto items = drawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->rect.contains(p) && it->clip.contains(p)) return it->graphic;
    return nullptr;
}

// A control that is enabled but not interactable is still returned: it swallows the press instead
// of letting an ancestor have it. Callers check interactable themselves. The canvas object is
// searched too before the climb stops.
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
    // Switched before endEdit runs, so that an unfocus(before) made from there no longer matches
    // and cannot clear the new focus.
    focused_ = field;
    if (before) before->endEdit();
}

void EventSystem::unfocus(InputField* field) {
    if (focused_.get() == field) focused_ = nullptr;
}

// Press comes before release, so a tap that goes down and up within one frame still finds pressed_
// set and clicks.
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
        // Only buttons give way to the list; a slider keeps its drag. Squared lengths are
        // compared: with a threshold of 10, a move of (6, 9) gives 117 > 100 and hands over.
        if (dynamic_cast<Button*>(s) &&
            moved.x * moved.x + moved.y * moved.y > ScrollRect::dragThreshold * ScrollRect::dragThreshold) {
            if (ScrollRect* area = scrollAreaAbove(s->transform().parent())) {
                // The button gets no onPointerUp, so it does not click. The area starts from the
                // original press point and receives the current one through onDrag below, in the
                // same frame.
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
        // Cleared before onPointerUp, so a handler that asks pressed() sees the press as over.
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

    // Looked up after the pointer step, so a field focused by this frame's click already takes
    // this frame's text. A Return that ends the edit does not also press a control, because
    // navigate runs only in the other branch.
    if (InputField* f = focused_.get()) {
        if (!typed_.empty()) f->typeText(typed_);
        if (Input::getKeyDown(Key::Backspace)) f->backspace();
        if (Input::getKeyDown(Key::Delete)) f->deleteForward();
        if (Input::getKeyDown(Key::LeftArrow)) f->moveCaret(-1);
        if (Input::getKeyDown(Key::RightArrow)) f->moveCaret(1);
        if (Input::getKeyDown(Key::Home)) f->caretToStart();
        if (Input::getKeyDown(Key::End)) f->caretToEnd();
        if (Input::getKeyDown(Key::Return)) f->endEdit();
    } else {
        navigate(in);
    }
    // Cleared even when no field is focused; otherwise old text would land in the next field to
    // gain focus.
    typed_.clear();
}

namespace {
// The nearest canvas decides, so a nested canvas can differ from the one around it.
bool navCanvas(const Selectable& s) {
    for (const Transform* t = &s.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) return c->keyboardNavigation;
    return false;
}
Vec2 centreOf(const Selectable& s) { return ui::screenCenter(s.gameObject()); }
}  // namespace

std::vector<Selectable*> EventSystem::navigable() const {
    const auto items = drawList();
    auto topmostAt = [&](Vec2 p) -> Graphic* {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->graphic->raycastTarget && it->rect.contains(p) && it->clip.contains(p)) return it->graphic;
        return nullptr;
    };
    std::vector<Selectable*> out;
    for (const UiDrawItem& it : items) {
        if (!it.graphic->raycastTarget) continue;
        Selectable* s = handlerOf(*it.graphic);
        if (!s || !s->interactable || !s->isActiveAndEnabled() || !navCanvas(*s)) continue;
        // A control with several graphics is listed once, at the place of its first one.
        if (std::find(out.begin(), out.end(), s) != out.end()) continue;
        // Reach is tested at the centre alone: a partly covered control counts while its centre is
        // free, and one whose centre is clipped away or under a panel does not.
        const Vec2 c = centreOf(*s);
        Graphic* top = topmostAt(c);
        if (top && handlerOf(*top) == s) out.push_back(s);
    }
    return out;
}

void EventSystem::navigate(Input& in) {
    if (in.mouseDownThisFrame(0)) navShown_ = false;
    const bool up = Input::getKeyDown(Key::UpArrow);
    const bool down = Input::getKeyDown(Key::DownArrow), left = Input::getKeyDown(Key::LeftArrow);
    const bool right = Input::getKeyDown(Key::RightArrow), tab = Input::getKeyDown(Key::Tab);
    const bool press = Input::getKeyDown(Key::Return), back = Input::getKeyDown(Key::Escape);
    const bool moved = up || down || left || right || tab;
    // With the focus hidden and no key pressed, the layout work is skipped. While it is shown, the
    // code below runs every frame so that a focus that became unreachable moves on.
    if (!moved && !press && !back && !navShown_) return;

    const std::vector<Selectable*> reach = navigable();
    auto reachable = [&](Selectable* s) { return s && std::find(reach.begin(), reach.end(), s) != reach.end(); };
    // Reading order: top to bottom, then left to right.
    auto first = [&]() -> Selectable* {
        Selectable* best = nullptr;
        Vec2 bc;
        for (Selectable* s : reach) {
            Vec2 c = centreOf(*s);
            // y grows upwards, and centres within 1 pixel share a row: (100, 500) comes before
            // (300, 500.5) because only x decides there.
            if (!best || c.y > bc.y + 1 || (std::fabs(c.y - bc.y) <= 1 && c.x < bc.x)) best = s, bc = c;
        }
        return best;
    };
    if (back) {
        // The list is in draw order, so going backwards finds the topmost cancel button. It works
        // without a shown focus.
        for (auto it = reach.rbegin(); it != reach.rend(); ++it)
            if (auto* b = dynamic_cast<Button*>(*it); b && b->isCancel) {
                const Vec2 c = centreOf(*b);
                b->onPointerDown(c);
                b->onPointerUp(c, true);
                break;
            }
        return;
    }
    Selectable* cur = navFocus_.get();
    if (!reachable(cur)) {
        // Back on a panel seen before: the control that led on from it, else the first one.
        cur = nullptr;
        for (auto it = navHistory_.rbegin(); it != navHistory_.rend() && !cur; ++it)
            if (reachable(it->get())) cur = it->get();
        if (!cur) cur = first();
        navFocus_ = cur;
        if (!cur) return;
        if (!navShown_ && (moved || press)) {
            navShown_ = true;  // the first key shows where the focus is
            return;
        }
    }
    // A focus hidden by a pointer press but still reachable also spends the first key on showing
    // itself.
    if (!navShown_ && (moved || press)) {
        navShown_ = true;
        return;
    }
    if (press) {
        // Recorded before the press, which may close the panel or unload the scene. Only the
        // latest 16 are kept.
        navHistory_.push_back(cur);
        if (navHistory_.size() > 16) navHistory_.erase(navHistory_.begin());
        const Vec2 c = centreOf(*cur);
        cur->onPointerDown(c);
        // Checked again because onPointerDown may have switched the control off.
        if (cur->interactable && cur->isActiveAndEnabled()) cur->onPointerUp(c, true);
        return;
    }
    if (!moved) return;
    const Vec2 from = centreOf(*cur);
    Selectable* best = nullptr;
    float bestScore = 1e30f;
    if (tab) {
        // The next in reading order, wrapping round.
        std::vector<Selectable*> order = reach;
        std::stable_sort(order.begin(), order.end(), [](Selectable* a, Selectable* b) {
            Vec2 ca = centreOf(*a), cb = centreOf(*b);
            return std::fabs(ca.y - cb.y) > 1 ? ca.y > cb.y : ca.x < cb.x;
        });
        auto it = std::find(order.begin(), order.end(), cur);
        // The last control wraps to the first: from C in A, B, C the focus goes to A.
        best = (it == order.end() || it + 1 == order.end()) ? order.front() : *(it + 1);
    } else {
        const Vec2 dir = up ? Vec2{0, 1} : down ? Vec2{0, -1} : left ? Vec2{-1, 0} : Vec2{1, 0};
        for (Selectable* s : reach) {
            if (s == cur) continue;
            const Vec2 d = centreOf(*s) - from;
            const float along = d.x * dir.x + d.y * dir.y;
            const float across = std::fabs(d.x * dir.y - d.y * dir.x);
            if (along <= 1) continue;
            // Sideways distance counts double, which favours controls straight ahead. Going right,
            // one at offset (100, 0) scores 100 and beats a nearer one at (50, 30), which scores
            // 50 + 2 * 30 = 110.
            const float score = along + 2 * across;
            if (score < bestScore) bestScore = score, best = s;
        }
    }
    // With nothing in that direction the focus stays where it is.
    if (best) navFocus_ = best;
}

// The edited field is dropped without endEdit. navShown_ is kept, so a shown focus reappears on
// the next scene's first reachable control.
void EventSystem::beforeSceneUnload(World&) {
    pressed_ = nullptr;
    navFocus_ = nullptr;
    navHistory_.clear();
    focused_ = nullptr;
    typed_.clear();
}

}  // namespace hr
