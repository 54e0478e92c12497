/*
 * Registers the joint with the physics world when it is enabled and removes it when it is
 * disabled. A change of connected body only marks the joint and the structure dirty; the
 * constraint itself is not touched here.
 */
#include "platform/physics/fixed_joint.h"

#include "platform/physics/physics_internal.h"

namespace hr {

using namespace detail;

FixedJoint::~FixedJoint() = default;

void FixedJoint::onEnable() { PhysicsAccess::impl(world().system<PhysicsWorld>()).addJoint(*this); }

void FixedJoint::onDisable() {
    if (!state_) return;
    if (auto* pw = world().findSystem<PhysicsWorld>()) PhysicsAccess::impl(*pw).removeJoint(*this);
    state_ = nullptr;
}

void FixedJoint::setConnectedBody(Rigidbody* body) {
    connected_ = Ref<Rigidbody>(body);
    toWorld_ = body == nullptr;
    if (state_) {
        state_->dirty = true;
        if (auto* pw = world().findSystem<PhysicsWorld>()) PhysicsAccess::impl(*pw).structureDirty = true;
    }
}

Rigidbody* FixedJoint::body() const { return gameObject().getComponent<Rigidbody>(); }

bool FixedJoint::engaged() const { return state_ && state_->constraint != nullptr; }

}  // namespace hr
