#pragma once
// A drivable pickup of the vehicle package with this game's drive model on it: the package builds
// the truck (platform/vehicles), this puts a CarController on it wired to its wheels, lights,
// exhaust and engine sound, with the engine and gearbox numbers of the settings.

#include <string>

#include "platform/vehicles/truck_builder.h"

class CarController;

struct PlayerTruck {
    hr::TruckRig rig;
    CarController* controller = nullptr;
};

/// Builds the truck at a world pose. Call inside a scene builder or World::build.
PlayerTruck spawnPlayerTruck(hr::World& world, const hr::TruckSettings& settings, hr::Vec3 position,
                             hr::Quat rotation = hr::Quat::identity(), const std::string& name = "PlayerTruck");
