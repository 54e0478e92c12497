/*
 * Keeps a value within its range and moves the fill and handle to match. Pointer positions become
 * values in valueAtPointer and go through setValue, which reports only a value that differs after
 * clamping and rounding. Enabling applies the value again without an event.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace hr {

float Slider::constrain(float v) const {
    // Sorted first, so a range given in reverse clamps too.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = mathf::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    float before = value();
    setValueWithoutNotify(v);
    if (value() != before) onValueChanged.invoke(value());
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return mathf::clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::setRange(float minV, float maxV) {
    float before = value();
    minValue = minV;
    maxValue = maxV;
    setValueWithoutNotify(value_);
    if (value() != before) onValueChanged.invoke(value());
}

float Slider::valueAtPointer(Vec2 pixels) const {
    const RectTransform* track = nullptr;
    // The fill's width changes with the value, so its parent is the steady measure.
    if (RectTransform* fill = fillRect.get())
        if (Transform* p = fill->transform().parent()) track = p->gameObject().getComponent<RectTransform>();
    if (!track) track = gameObject().getComponent<RectTransform>();
    if (!track) return value();
    Rect r = track->screenRect();
    float t = r.width > 0 ? mathf::clamp01((pixels.x - r.x) / r.width) : 0.0f;
    // On a track from x 200 to 400, x 250 gives t 0.25: 2.5 in a range of 0 to 10, or 3 with
    // wholeNumbers.
    return constrain(mathf::lerpUnclamped(minValue, maxValue, t));
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = n;
    }
    if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = n;
}

void Slider::onEnable() {
    Selectable::onEnable();
    setValueWithoutNotify(value_);
}

}  // namespace hr
