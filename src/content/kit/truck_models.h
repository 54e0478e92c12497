#pragma once
// The garage's show trucks: pickup trucks built from render meshes (body, cab with windows, open
// bed, bumpers, lights and four wheels) in a truck's colours and sizes. They are display models
// only: no physics, no controls.

#include <string>

#include "content/kit/trucks.h"

namespace hr {
class GameObject;
class Transform;
class World;
}  // namespace hr

namespace content {

/// Builds `truck` as an object named `name` under `parent` (a root when null), standing on the
/// parent's origin (wheels on y = 0) and facing +Z. Children: "Body", "Cab", "Bed", "Wheels"
/// (with "Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR") and the trim pieces.
hr::GameObject& buildTruckModel(hr::World& world, const TruckEntry& truck, std::string name,
                                hr::Transform* parent = nullptr);

}  // namespace content
