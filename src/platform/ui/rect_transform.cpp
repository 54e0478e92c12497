#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"

namespace hr {

namespace {

Rect laidOut(const RectTransform& c, Rect parent, float& scale) {
    Vec3 ls = c.transform().localScale();
    float s = scale;
    Rect out;
    // Per axis: the anchored span in the parent, grown by sizeDelta; the pivot lands at the span's
    // pivot point plus anchoredPosition; the object's scale then shrinks or grows it about the pivot.
    auto axis = [&](float pMin, float pSize, float aMin, float aMax, float piv, float pos, float delta, float k,
                    float& outMin, float& outSize) {
        float lo = pMin + aMin * pSize, hi = pMin + aMax * pSize;
        float size = (hi - lo) + delta * s;
        float pivotAt = lo + (hi - lo) * piv + pos * s;
        size *= k;
        outMin = pivotAt - piv * size;
        outSize = size;
    };
    axis(parent.x, parent.width, c.anchorMin.x, c.anchorMax.x, c.pivot.x, c.anchoredPosition.x, c.sizeDelta.x, ls.x,
         out.x, out.width);
    axis(parent.y, parent.height, c.anchorMin.y, c.anchorMax.y, c.pivot.y, c.anchoredPosition.y, c.sizeDelta.y, ls.y,
         out.y, out.height);
    // Children inherit the scale; a non-uniform one uses its vertical part for lengths.
    scale = s * ls.y;
    return out;
}

}  // namespace

Rect layoutChild(const RectTransform& c, Rect parent, float& scale) {
    if (!c.fillScreen) return laidOut(c, parent, scale);
    const World& w = c.gameObject().world();
    return {0, 0, float(w.screenWidth()), float(w.screenHeight())};
}

Rect layoutForChildren(const RectTransform& c, Rect parent, float& scale) {
    return c.fillScreen ? parent : laidOut(c, parent, scale);
}

Rect RectTransform::screenRect() const {
    // Walk up to the canvas, then lay out back down the chain.
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* cv = t->gameObject().getComponent<Canvas>()) {
            canvas = cv;
            break;
        }
        chain.push_back(&t->gameObject());
    }
    const World& w = gameObject().world();
    Rect r = canvas ? canvas->screenRect() : Rect{0, 0, float(w.screenWidth()), float(w.screenHeight())};
    float scale = canvas ? canvas->scaleFactor() : float(w.screenHeight()) / 1080.0f;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (auto* rt = (*it)->getComponent<RectTransform>())
            r = *it == &gameObject() ? layoutChild(*rt, r, scale) : layoutForChildren(*rt, r, scale);
    return r;
}

}  // namespace hr
