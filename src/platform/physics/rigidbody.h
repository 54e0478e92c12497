#pragma once
// Rigidbody: makes its object (and the colliders on it and its children) a simulated body.
//
// - The transform and the body stay in step both ways: after each physics step a moving body writes
//   its pose into the transform; when game code sets the transform (or an ancestor's), the body is
//   moved there before the next step, keeping its velocity.
// - Kinematic bodies are moved only by their transform (or movePosition/moveRotation) and push
//   dynamic bodies without being pushed back. The switch may happen at any moment: the body keeps
//   its pose and wakes up.
// - Constraints freeze motion along world axes; freezing an axis also zeroes the velocity along it,
//   so a body frozen on all axes stays exactly where it is.
// - Angular velocity is in degrees per second about world axes.
// - Every setter wakes a sleeping body. Values set before the first physics step are applied when
//   the body is created.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace hr {

namespace detail {
struct BodyState;
struct PhysicsAccess;
}  // namespace detail

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    /// Kilograms (usual 1; a pickup truck 1500-2500). Values below 1e-4 are raised to it.
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Linear drag per second (usual 0): velocity shrinks by about drag × dt each step.
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    /// Angular drag per second (usual 0.05).
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    /// RigidbodyConstraints bits.
    uint32_t constraints() const { return constraints_; }
    void setConstraints(uint32_t freezeBits);

    /// Centre of mass in the object's local space (metres). Automatic (the volume-weighted centre of
    /// the colliders) until set.
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);

    /// m/s, world axes.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Degrees per second, world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 degPerSecond);

    /// World pose of the body (the object's origin), as physics holds it.
    Vec3 position() const;
    Quat rotation() const;
    /// Kinematic bodies: moves there during the next step (dynamic bodies teleport).
    void movePosition(Vec3 p);
    void moveRotation(Quat q);

    void sleep();

    void onEnable() override;
    void onDisable() override;

private:
    friend struct detail::PhysicsAccess;
    detail::BodyState* ensureBody() const;

    detail::BodyState* state_ = nullptr;  // owned by PhysicsWorld while enabled
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool autoCenterOfMass_ = true;
    uint32_t constraints_ = kFreezeNone;
    Vec3 centerOfMass_;
    // Kept until the body exists.
    Vec3 pendingVelocity_, pendingAngularVelocity_;
};

}  // namespace hr
