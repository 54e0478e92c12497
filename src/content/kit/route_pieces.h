#pragma once
// Pieces of a route that the levels of both modes build their roads from: the road mesh, the
// checkpoint gates, the ponds and the roadside props.

#include <memory>

#include "content/kit/level_ground.h"
#include "content/kit/route_layouts.h"

namespace hr {
class GameObject;
class Mesh;
}  // namespace hr

namespace content {

/// The road along `layout`'s route as one mesh in world coordinates, `width` metres wide.
std::shared_ptr<hr::Mesh> roadMesh(const RouteLayout& layout, const LevelGround& ground, float width);
/// A checkpoint gate (posts, banner, a line across the road and its trigger) on `gate`'s origin.
void buildGate(hr::GameObject& gate, float roadWidth, bool first);
/// Pond "Water_<n>" of `level`: surface and a trigger tagged "Water".
void buildPond(hr::GameObject& level, int n, const RouteWater& water, float surface);

}  // namespace content
