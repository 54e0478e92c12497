#pragma once
// Inside platform/physics only: ray casts that are exact against boxes.
//
// Bullet casts rays at convex shapes with an iterative convex cast, which on a box hundreds of
// metres wide misses the face by centimetres from one step to the next — enough to make a wheel
// standing on a big ground box bounce. Boxes (alone or in a compound) are cut here with the slab
// test; every other shape goes to Bullet's own single-object ray test (triangles and heightfields
// are exact there).

#include <functional>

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

}  // namespace hr::detail
