#pragma once
// The five trucks of the cargo level: each a driveable truck of the vehicle package carrying its
// own level controller, its cargo entries and the direction arrow; all inactive until CarActive
// wakes the one in the garage slot "Vehicle".

#include <vector>

#include "content/cargo/cargo_hud.h"
#include "content/cargo/cargo_world.h"
#include "content/kit/arrow.h"
#include "content/kit/trucks.h"

namespace hr {
class GameObject;
class World;
}  // namespace hr

namespace content {

/// Builds truck `sheet` as "Car_<slot>", inactive, with its ArenaGamePlay wired to the world and HUD,
/// standing at the start of `layout` (the one the level will play).
hr::GameObject& buildCargoTruck(hr::World& world, const TruckEntry& sheet, const CargoLevels& levels,
                                const CargoWorld& cargoWorld, const CargoHud& hud, int layout);

}  // namespace content
