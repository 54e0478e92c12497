#pragma once
// Slider: a value between minValue and maxValue that the player drags left (min) to right (max).
// The value is always clamped to the range, and rounded when wholeNumbers is set. Changing it calls
// onValueChanged with the new value (not when it stays the same).
//
// Visuals: the fill rect's right anchor and the handle's anchors follow the normalised value.

#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace hr {

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;
    /// Stretches from the left of its parent to the value (may be null).
    Ref<RectTransform> fillRect;
    /// Sits at the value (may be null).
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    /// Clamps, rounds, stores and reports a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// (value - min) / (max - min); 0 when the range is empty.
    float normalizedValue() const;
    /// Changes the range and re-clamps the value (reporting a change).
    void setRange(float minV, float maxV);

    /// The value a drag to screen x `pixels.x` gives: its place across the slider's track (the
    /// fill rect's parent, else the slider itself).
    float valueAtPointer(Vec2 pixels) const;

    void onPointerDown(Vec2 pixels) override { setValue(valueAtPointer(pixels)); }
    void onDrag(Vec2 pixels) override { setValue(valueAtPointer(pixels)); }
    void onEnable() override;

private:
    float constrain(float v) const;
    void updateVisuals();
    float value_ = 0;
};

}  // namespace hr
