#pragma once
// Joint: what every joint between two bodies shares. The joint sits on an object with a Rigidbody
// and ties that body to `connectedBody` (or to the world when it has none). It takes hold before the
// physics step after both bodies exist, in the relative pose they have at that moment, and lets go
// when it, or either body, is disabled or destroyed. Kinds:
//   FixedJoint  holds the two bodies rigidly together (fixed_joint.h)
//   HitchJoint  holds one point of each body together and lets them turn about it (hitch_joint.h)

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {

class Rigidbody;
namespace detail {
struct JointState;
struct PhysicsAccess;
}  // namespace detail

class Joint : public Component {
public:
    ~Joint() override;

    /// The body at the other end (null: the world). When that body is destroyed the joint lets go
    /// (it does not pin its body to the world instead).
    Rigidbody* connectedBody() const { return connected_.get(); }
    /// True when the joint was given no body and holds to the world.
    bool holdsToWorld() const { return toWorld_; }
    /// The body on this joint's own object (null when there is none).
    Rigidbody* body() const;
    /// True while the joint holds in the physics world.
    bool engaged() const;

    void onEnable() override;
    void onDisable() override;

protected:
    Joint() = default;
    explicit Joint(Rigidbody* connected);
    /// A point of the own object (local metres) the bodies turn about; none for a rigid joint.
    virtual bool pivots(Vec3& /*anchor*/) const { return false; }

private:
    friend struct detail::PhysicsAccess;
    detail::JointState* state_ = nullptr;
    Ref<Rigidbody> connected_;
    bool toWorld_ = true;
};

}  // namespace hr
