#pragma once
// The open country of the tow levels: sky, sun, haze, the tow terrain, and per level its road,
// checkpoint gates, parking zone (pull levels), end point, ponds and props; the cars to pull and the
// per-level poses the tow controller reads.
//
// Each level's "CheckPoints" holder lists, in driving order, its gates ("P1", "P2", ... tagged
// "CheckPoints"), the parking zone ("Bus_Park", tagged so, in pull levels) and last the end point
// ("EndPoint", tagged so), so the arrow leads to the end point too. All but the first are hidden
// until their turn.

#include <vector>

#include "content/kit/level_ground.h"
#include "content/tow/tow_levels.h"
#include "content/tow/tow_vehicles.h"

namespace hr {
class GameObject;
class World;
}  // namespace hr

namespace content {

struct TowWorld {
    std::vector<hr::GameObject*> Level;                ///< "Level_k", inactive
    std::vector<hr::GameObject*> PlayerStartingPoint;  ///< "PlayerStartingPoint_k"
    std::vector<hr::GameObject*> TruckSetPos;          ///< "TruckSetPos_k": hook-up pose (start pose when none)
    std::vector<hr::GameObject*> JoinCars;             ///< "JoinCars_j" for level 2j + 1, inactive
    std::vector<int> SetLevelTime;
    hr::GameObject* terrain = nullptr;
};

/// Height above the ground of a vehicle's start and hook-up poses (metres over its wheel radius).
inline constexpr float kTowStartLift = 0.12f;
/// Lateral offset (metres) of the parking zone (left lane) and the waiting car (right lane) from
/// the road's centre line at the park point, and how far behind the park point the car stands.
inline constexpr float kParkZoneSide = 2.5f, kParkCarSide = 2.6f, kParkCarBack = 4.0f;

/// Builds the tow country for `vehicle` (its size sets where the hook-up pose lies).
TowWorld buildTowWorld(hr::World& world, const TowLevels& levels, const LevelGround& ground, const TowVehicle& vehicle);

}  // namespace content
