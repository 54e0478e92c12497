#pragma once
// FixedJoint: holds the body on its own object rigidly to `connectedBody` in the relative pose they
// have when the joint first takes hold (the trailer's hitch). Without a connected body the joint
// holds its body to the world. It takes hold before the physics step after both bodies exist, and
// lets go when it, or either body, is disabled or destroyed.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace hr {

class Rigidbody;
namespace detail {
struct JointState;
struct PhysicsAccess;
}  // namespace detail

class FixedJoint : public Component {
public:
    FixedJoint() = default;
    explicit FixedJoint(Rigidbody* connected) : connected_(connected), toWorld_(connected == nullptr) {}
    ~FixedJoint() override;

    /// The body at the other end (null: the world). When that body is destroyed the joint lets go
    /// (it does not pin its body to the world instead).
    Rigidbody* connectedBody() const { return connected_.get(); }
    /// True when the joint was given no body and holds to the world.
    bool holdsToWorld() const { return toWorld_; }
    /// Re-attaches to another body, in the pose the two have at the next physics step.
    void setConnectedBody(Rigidbody* body);
    /// The body on this joint's own object (null when there is none).
    Rigidbody* body() const;
    /// True while the joint holds in the physics world.
    bool engaged() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend struct detail::PhysicsAccess;
    detail::JointState* state_ = nullptr;
    Ref<Rigidbody> connected_;
    bool toWorld_ = true;
};

}  // namespace hr
