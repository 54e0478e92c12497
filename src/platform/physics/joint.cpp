/*
 * Enabling hands the joint to the physics world, which owns its state; disabling withdraws it and
 * drops the borrowed pointer.
 */
#include "platform/physics/joint.h"

#include "platform/physics/physics_internal.h"

namespace hr {

using namespace detail;

// Recorded now, because connected_ also reads null once its body is destroyed.
Joint::Joint(Rigidbody* connected) : connected_(connected), toWorld_(connected == nullptr) {}

Joint::~Joint() = default;

void Joint::onEnable() { PhysicsAccess::impl(world().system<PhysicsWorld>()).addJoint(*this); }

void Joint::onDisable() {
    if (!state_) return;
    if (auto* pw = world().findSystem<PhysicsWorld>()) PhysicsAccess::impl(*pw).removeJoint(*this);
    state_ = nullptr;
}

Rigidbody* Joint::body() const { return gameObject().getComponent<Rigidbody>(); }

// A registered joint can have state but no constraint yet.
bool Joint::engaged() const { return state_ && state_->constraint != nullptr; }

}  // namespace hr
