#pragma once
// ThirdScript: the way to a tow level's lift stage. Its own arrow turns towards the object named
// "Cylinder"; when the vehicle it sits on reaches the stage's spot (a trigger tagged "ThirdCheck"),
// the spot is taken away, the arrow stops and hides, the driving joystick gives way to the two lift
// buttons with the pointing-hand hint and the lift camera, and the vehicle is held where it stands
// by freezing every axis of its body (it stays a dynamic body: not kinematic).

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class Collider;
}

class ThirdScript : public hr::Component {
public:
    hr::Ref<hr::GameObject> Buton1;     ///< the first lift button
    hr::Ref<hr::GameObject> Buton2;     ///< the second lift button
    hr::Ref<hr::GameObject> arrow;      ///< this stage's direction arrow
    hr::Ref<hr::GameObject> CameraOn;   ///< the lift stage's camera
    hr::Ref<hr::GameObject> JoyStick;   ///< the driving control
    hr::Ref<hr::GameObject> ButonHand;  ///< the pointing-hand hint

    hr::Ref<hr::GameObject> target;  ///< working state: what the arrow points at
    bool flag = true;                ///< working state: the arrow turns while true

    /// Name of the arrow's target and tag of the stage's spot.
    static constexpr const char* kTargetName = "Cylinder";
    static constexpr const char* kSpotTag = "ThirdCheck";

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(hr::Collider& other) override;
};
