#pragma once
// The open world of the cargo levels: sky, sun and fog, the shared terrain (which is also the cargo
// drop detector), and per layout its roads, checkpoint gates, final zone, ponds, ramps and props.

#include <memory>
#include <vector>

#include "content/cargo/cargo_levels.h"
#include "content/kit/level_ground.h"
#include "content/kit/route_pieces.h"

namespace hr {
class GameObject;
class Mesh;
class World;
}  // namespace hr

namespace content {

/// Start points sit this far above the ground (metres): just above the biggest truck's wheels.
inline constexpr float kCargoStartLift = 0.55f;

struct CargoWorld {
    std::vector<hr::GameObject*> Level;                ///< "Level_k", inactive
    std::vector<hr::GameObject*> CargoLevel;           ///< cargo waiting in pick-up zones (null for delivery)
    std::vector<hr::GameObject*> PlayerStartingPoint;  ///< "PlayerStartingPoint_k"
    std::vector<int> SetLevelTime;
    hr::GameObject* terrain = nullptr;
};

CargoWorld buildCargoWorld(hr::World& world, const CargoLevels& levels, const LevelGround& ground);

/// The look of a load ("crate", "crates", "barrels", "hay", "pipes") as child objects of `parent`,
/// sitting on its origin and about `footprint` metres wide and long. Returns the box that holds it.
hr::Vec3 buildCargoLook(hr::GameObject& parent, const std::string& kind, hr::Vec2 footprint);

}  // namespace content
