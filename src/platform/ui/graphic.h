#pragma once
// Graphic: the base of UI elements that draw (Image, Text). A graphic that is a raycast target
// catches pointer presses over its rectangle, whether or not it is visible (a transparent image is a
// click blocker); the press goes to the nearest Selectable on it or its ancestors.
//
// When a Selectable (a Button, Slider or InputField) uses a graphic as its target, the graphic is
// drawn tinted by the Selectable's state: normal, pressed or disabled.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {

class Selectable;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    /// color times the tint of the Selectable that targets this graphic.
    Color drawColor() const;
    /// The RectTransform on this object, or null (the element then fills its parent).
    RectTransform* rectTransform() const;

private:
    friend class Selectable;
    Ref<Selectable> tintSource_;
};

}  // namespace hr
