#pragma once
// QA's check that the camera drawing a level never stands inside the scenery: every solid box,
// ball and capsule that no moving body carries (trees, posts, buildings, rocks), the crowns of the
// trees (triggers on the view-blocker layer), and the terrain.
// The autoplay counts the frames in which it does and prints the count.

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {
class Collider;
class TerrainCollider;
class World;
}  // namespace hr

class CameraClearance {
public:
    /// Gathers the level's scenery (call once its scene has been built).
    void collect(hr::World& world);
    /// Whether world point `p` lies inside a gathered collider or under the terrain.
    bool inside(hr::Vec3 p) const;

private:
    std::vector<hr::Ref<hr::Collider>> solids_;
    std::vector<hr::Ref<hr::TerrainCollider>> grounds_;
};
