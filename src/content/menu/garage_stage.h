#pragma once
// The 3D backdrop of the menu: a showroom with a turning platform (a RotateCar: one degree a
// frame, a full turn in six seconds at 60 frames per second and in twelve at 30) that carries one
// show truck per garage slot, lit and framed by the menu camera so the truck sits right of
// centre, beside the menu's buttons and the garage's stat card.

#include <array>
#include <vector>

#include "content/kit/trucks.h"
#include "platform/core/component.h"

namespace hr {
class GameObject;
class World;
}  // namespace hr

namespace content::menu {

struct GarageStage {
    /// The show trucks by slot, named "Vehicle1" ... "Vehicle5"; only the first is active.
    std::array<hr::GameObject*, 5> vehicles{};
};

/// Builds the camera, lights, showroom and the five trucks (slots missing from `trucks` get a
/// plain truck so every page has a model).
GarageStage buildGarageStage(hr::World& world, const std::vector<content::TruckEntry>& trucks);

}  // namespace content::menu
