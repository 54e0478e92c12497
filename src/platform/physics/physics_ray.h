#pragma once
// Inside platform/physics only: ray casts that are exact against boxes.
//
// Bullet casts rays at convex shapes with an iterative convex cast, which on a box hundreds of
// metres wide misses the face by centimetres from one step to the next — enough to make a wheel
// standing on a big ground box bounce. Boxes (alone or in a compound) are cut here with the slab
// test; every other shape goes to Bullet's own single-object ray test (triangles and heightfields
// are exact there).

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <functional>
#include <vector>

#include "platform/physics/physics_internal.h"

namespace hr::detail {

struct RayHit {
    const btCollisionObject* object = nullptr;
    int child = -1;             // compound child index, -1 for a shape standing alone
    btScalar fraction = 1;      // along from → to
    btVector3 normal{0, 1, 0};  // world, facing the ray's start
};

/// Called for each candidate (object, compound child or -1) before it is tested; false skips it.
/// It must not cast rays itself (the candidates live in one shared list).
using RayFilter = std::function<bool(const btCollisionObject*, int)>;

/// The closest hit along from → to among objects whose filter group and mask admit `group` /
/// `mask`, other than `skip`. False when nothing is hit.
bool castRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to, int group, int mask,
             const btCollisionObject* skip, const RayFilter& accept, RayHit& hit);

/// One ray to cast with castRays, and what it found.
struct RayCast {
    btVector3 from, to;
    bool hit = false;
    RayHit result;
};

/// Casts `count` rays as castRay casts each (the same candidates in the same order, so the same
/// hits), with one walk of the broadphase for all of them: the leaves whose boxes meet the box
/// round all the rays, which each ray then tests as its own walk would have. For a vehicle's
/// wheels, whose short rays lie close together. `leaves` is working space.
void castRays(btDbvtBroadphase& broadphase, RayCast* rays, int count, int group, int mask,
              const btCollisionObject* skip, std::vector<const btDbvtNode*>& leaves);

}  // namespace hr::detail
