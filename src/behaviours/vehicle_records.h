#pragma once
// How a vehicle's wheels are described to its drive controller: one WheelInfo per wheel, grouped by
// axle. Plain records, filled by the scene content as the editor would.

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/wheel_collider.h"

/// One wheel.
struct WheelInfo {
    hr::Ref<hr::WheelCollider> collider;  ///< the physics wheel
    hr::Ref<hr::GameObject> visual;       ///< the visible model; it takes the physics wheel's pose
    float torque = 0;                     ///< N·m, the motor torque the controller gives the wheel
    float brakeTorque = 0;                ///< N·m, the brake torque it gives the wheel
    bool slip = false;                    ///< the wheel slipped at the last step
};

/// One axle of a driven vehicle.
struct AxleInfo {
    WheelInfo leftWheel;
    WheelInfo rightWheel;
    bool motor = true;      ///< the axle is driven
    bool steering = false;  ///< the axle steers
    float steerCoeff = 0;   ///< share of the steering angle (1 steers fully, -0.5 counter-steers)
    float torque = 0;       ///< N·m, the axle's share of the drive torque (written every step)
    float axleRpm = 0;      ///< mean absolute rpm of its two wheels (written every step)
    bool axleSlip = false;  ///< not used by the drive model
};

/// One trailer axle.
struct TrailerAxleInfo {
    WheelInfo leftWheel;
    WheelInfo rightWheel;
};
