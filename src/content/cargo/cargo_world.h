#pragma once
// The open world of the cargo levels: sky, sun and fog, the shared terrain (which is also the cargo
// drop detector), and per layout its roads, checkpoint gates, final zone, ponds, ramps and props.

#include <memory>
#include <vector>

#include "content/kit/cargo_layouts.h"
#include "content/kit/cargo_terrain.h"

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

// Pieces the tow levels build their own roads from.

/// The road along `layout`'s route as one mesh in world coordinates, `width` metres wide.
std::shared_ptr<hr::Mesh> roadMesh(const CargoLayout& layout, const CargoGround& ground, float width);
/// A checkpoint gate (posts, banner, a line across the road and its trigger) on `gate`'s origin.
void buildGate(hr::GameObject& gate, float roadWidth, bool first);
/// Pond "Water_<n>" of `level`: surface and a trigger tagged "Water".
void buildPond(hr::GameObject& level, int n, const CargoWater& water, float surface);
/// Houses or trees around a prop centre, kept clear of the route.
void buildProps(hr::GameObject& level, const CargoLayout& layout, const CargoProp& prop, const CargoGround& ground,
                int& serial);
/// True when `p` lies within `clearance` metres of the route (or near its end).
bool nearRoad(const CargoLayout& layout, hr::Vec2 p, float clearance);

CargoWorld buildCargoWorld(hr::World& world, const CargoLevels& levels, const CargoGround& ground);

/// The look of a load ("crate", "crates", "barrels", "hay", "pipes") as child objects of `parent`,
/// sitting on its origin and about `footprint` metres wide and long. Returns the box that holds it.
hr::Vec3 buildCargoLook(hr::GameObject& parent, const std::string& kind, hr::Vec2 footprint);

}  // namespace content
