#pragma once
// The cars the tow levels ask to pull: a small saloon that is a real body (about 1.1 t) on two
// suspended rear wheels, its front wheels shown but carried by the tow vehicle's lift once it is
// hitched. Parked (kinematic) until the hook-up; a TrailerController brakes it with the vehicle that
// tows it.
//
// Frame: origin on the centre line midway between the axles at wheel-centre height, +Z ahead, so a
// car placed one wheel radius above the ground stands on its wheels.

#include <string>

#include "platform/core/math.h"

namespace hr {
class GameObject;
class World;
}  // namespace hr

namespace content {

struct TowCarShape {
    float wheelbase = 2.6f, track = 1.5f, wheelRadius = 0.32f, length = 4.3f, width = 1.8f;
    float mass = 1100;  ///< kg
    /// Z of the front bumper and of the rear axle in the car's frame.
    float front() const { return length * 0.5f; }
    float rearAxle() const { return -wheelbase * 0.5f; }
};

/// Builds the car `name` in `paint` at a world pose, parked.
hr::GameObject& buildTowCar(hr::World& world, const std::string& name, hr::Color paint, hr::Vec3 position,
                            hr::Quat rotation, const TowCarShape& shape = {});

}  // namespace content
