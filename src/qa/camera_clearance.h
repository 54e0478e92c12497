#pragma once
// QA's check that the camera drawing a level never stands inside the scenery: every solid box,
// ball and capsule that no moving body carries (trees, posts, buildings, rocks), the crowns of the
// trees (triggers on the view-blocker layer), and the terrain.
// The autoplay counts the frames in which it does and prints the count.

#include <cstdint>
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
    // A gathered collider with its world-to-local matrix and a ball round it, worked out again only
    // when its transform has moved since (scenery almost never does), so a frame's check is a
    // distance test against most of the level.
    struct Solid {
        hr::Ref<hr::Collider> collider;
        uint64_t stamp = 0;
        bool known = false;
        hr::Mat4 toLocal;
        hr::Vec3 centre;
        float radius = 0;
    };
    static void refresh(Solid& s);
    mutable std::vector<Solid> solids_;
    std::vector<hr::Ref<hr::TerrainCollider>> grounds_;
};
