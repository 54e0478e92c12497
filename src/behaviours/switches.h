#pragma once
// Two small switches the scenes use around the lift stage.
//
// OnOff keeps `tractor` shown exactly while its own object is enabled: a piece that follows
// another (the lift rig that comes with the lift buttons). An object that starts disabled leaves
// `tractor` as the scene set it until its first enable or disable.
//
// HandOnOf moves a pointing-hand hint on: pressing the button it is bound to (ButtonDown) shows
// the hint at the next button and hides the one at the first.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class OnOff : public hr::Component {
public:
    hr::Ref<hr::GameObject> tractor;
    void onEnable() override;
    void onDisable() override;
};

class HandOnOf : public hr::Component {
public:
    hr::Ref<hr::GameObject> ButtonHand;   ///< the hint at the first button
    hr::Ref<hr::GameObject> Button1Hand;  ///< the hint at the next button
    void ButtonDown();
};
