#pragma once
// PhysicsWorld: the simulated world of the loaded scenes (Bullet inside). It is an engine System:
// created on first use (world.system<PhysicsWorld>(), or by the first physics component that is
// enabled) and stepped once per engine fixed step, after every onFixedUpdate of that step.
//
// One step, in order:
//  1. Colliders, bodies, wheels and joints enabled or changed since the last step are built; bodies
//     and level geometry whose transforms game code moved are moved there.
//  2. One Bullet step of exactly Time::fixedDeltaTime; wheels act at its start, before gravity and
//     contacts are solved.
//  3. Moving bodies write their poses into their transforms.
//  4. Events of the step, pair by pair in the order the pairs first touched: trigger enter (when
//     the overlap begins), trigger stay (every step it lasts, the first included), trigger exit (when
//     it ends), and collision enter (when two solid colliders start touching). Each goes to the
//     enabled components of the collider's object and, when different, of its body's object, and
//     names the other side's collider. A compound body counts once per pair: its first touching
//     collider speaks for it for the whole period.
// When one side of a trigger overlap is disabled, deactivated or destroyed, the other side gets its
// trigger exit at that moment; nothing is reported while a scene is being unloaded.
//
// The same inputs in the same order give the same results (no threads, no wall clock).

#include <cstdint>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/physics/physics_types.h"

namespace hr {

struct Ray;
class Camera;
namespace detail {
struct PhysicsAccess;
}

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    /// The running world's physics (created if need be).
    static PhysicsWorld& current();

    /// m/s², usual (0, -9.81, 0).
    Vec3 gravity() const;
    void setGravity(Vec3 g);

    /// The closest collider along the ray within `maxDistance` metres whose object's layer is in
    /// `layerMask`. `direction` need not be unit length (a zero direction hits nothing).
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
                 uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    bool raycast(const Ray& ray, float maxDistance, RaycastHit* hit = nullptr,
                 uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    /// The ray from `camera` through screen pixels (bottom-left origin), cast up to its far plane.
    bool raycastFromScreen(const Camera& camera, Vec2 pixels, RaycastHit* hit = nullptr,
                           uint32_t layerMask = kDefaultRaycastLayers);

    /// Bullet collision objects in the world (bodies, level geometry, triggers).
    int collisionObjectCount() const;

    void fixedStep(World& world) override;
    void beforeSceneUnload(World& world) override;
    void afterSceneLoad(World& world) override;

    struct Impl;  ///< the Bullet side (platform/physics internals only)

private:
    friend struct detail::PhysicsAccess;
    std::unique_ptr<Impl> impl_;
};

/// Shorthands on the running world's physics.
struct Physics {
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f, RaycastHit* hit = nullptr,
                        uint32_t layerMask = kDefaultRaycastLayers) {
        return PhysicsWorld::current().raycast(origin, direction, maxDistance, hit, layerMask);
    }
    static Vec3 gravity() { return PhysicsWorld::current().gravity(); }
};

}  // namespace hr
