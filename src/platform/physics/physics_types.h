#pragma once
// Small value types shared by the physics components: materials, contacts, ray hits, layer masks,
// force modes and body constraints. Units: metres, seconds, kilograms, newtons, degrees.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace hr {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// A named surface. Game code tells surfaces apart by `name`; the numbers shape contacts.
struct PhysicMaterial {
    std::string name;
    float dynamicFriction = 0.6f;  ///< sliding friction coefficient (usual 0.6; ice 0.05)
    float staticFriction = 0.6f;   ///< kept for content; contacts use dynamicFriction
    float bounciness = 0.0f;       ///< restitution in [0, 1]

    /// A shared material, as colliders hold them.
    static std::shared_ptr<const PhysicMaterial> make(std::string name, float dynamicFriction = 0.6f,
                                                      float bounciness = 0.0f) {
        auto m = std::make_shared<PhysicMaterial>();
        m->name = std::move(name);
        m->dynamicFriction = m->staticFriction = dynamicFriction;
        m->bounciness = bounciness;
        return m;
    }
};

/// Friction of a surface without a material; tyre grip is scaled by material friction / this.
inline constexpr float kDefaultSurfaceFriction = 0.6f;

/// Layer masks for queries: bit n selects GameObject layer n.
inline constexpr uint32_t kAllLayers = 0xffffffffu;
/// Layer 2 is "Ignore Raycast": left out of the default query mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
/// Layer 8 holds triggers that stand for something the eye cannot see through though a truck drives
/// through it (a tree's crown): the chase camera keeps them out of its view.
inline constexpr int kViewBlockerLayer = 8;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// Axes a body may not move or turn along (world axes), combinable with |.
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// One point of a contact, in world space. `normal` points from the other collider towards the
/// receiver; `separation` is negative while penetrating.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;
    float separation = 0;
};

/// What onCollisionEnter receives: the other side of a contact that just began. Pointers are valid
/// for the duration of the callback only.
struct Collision {
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< the other collider's body; null for level geometry
    Vec3 relativeVelocity;           ///< other's velocity minus the receiver's at the first point (m/s)
    std::vector<ContactPoint> contacts;

    GameObject& gameObject() const;
    Transform& transform() const;
};

/// Result of a ray cast.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;  ///< metres from the ray origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the collider's body, or null
    Transform* transform = nullptr;  ///< the body's transform when there is one, else the collider's
};

}  // namespace hr
