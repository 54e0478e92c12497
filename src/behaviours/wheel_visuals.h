#pragma once
// Small components that move wheel models and a steering wheel, or watch the front wheels' ground
// contact. Each acts on its own at an engine moment and touches only what it references.
//
// No scene places these four today: they are components the game's design names, kept as such.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/slider.h"

/// Every frame: rolls its own object (the steering wheel) by -amount about its z axis and turns the
/// front wheel models to a world yaw of dampening × amount.
class SteeringWheelRotation : public hr::Component {
public:
    float steeringWheelRotationAmount = 0;  ///< degrees, set by the content
    float wheelRotationDampening = 0.5f;
    hr::Ref<hr::GameObject> frontLeftWheel;
    hr::Ref<hr::GameObject> frontRightWheel;

    void onUpdate() override;
};

/// Every frame: spins its object about its own x axis at rotspeed degrees per second.
class WheelRotation : public hr::Component {
public:
    float rotspeed = 100;  ///< degrees per second
    /// Shared by all; true for the whole run.
    static bool Flag;

    void onUpdate() override;
};

/// Every frame: steers the two front physics wheels to the slider's value (degrees) and turns the
/// two front wheel models with it.
class CarMovenment : public hr::Component {
public:
    hr::Ref<hr::Slider> mainSlider;
    hr::Ref<hr::GameObject> WheelFL;
    hr::Ref<hr::GameObject> WheelFR;
    hr::Ref<hr::WheelCollider> FL;
    hr::Ref<hr::WheelCollider> FR;

    void onUpdate() override;
};

/// Every physics step: shows `Camera` while both front wheels are off the ground above height
/// `pos`, and hides it once both are down again.
class CheckWheel : public hr::Component {
public:
    hr::Ref<hr::WheelCollider> WheelLF;
    hr::Ref<hr::WheelCollider> WheelRf;
    bool isGroundedLF = false;
    bool isGroundedRF = false;
    hr::Ref<hr::GameObject> Camera;
    float pos = 0;  ///< world height in metres

    void onFixedUpdate() override;
};
