/*
 * Keeps a body's settings and starting motion in plain fields and passes them on to the Bullet
 * body once that is in the world. The shared state pointer decides the path: while it is null or
 * its body is still fresh, velocities are read from and written to the pending fields, afterwards
 * Bullet's own values count. Changes to mass, drag, gravity or constraints are reapplied at once,
 * while a new centre of mass or a pose target only leaves a mark in the state.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/physics/physics_internal.h"
#include "platform/physics/wheel_set.h"

namespace hr {

using namespace detail;

namespace {
/// Live: in the Bullet world with its velocities its own.
bool live(const BodyState* b) { return b && b->inWorld && !b->fresh; }
}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() { PhysicsAccess::impl(world().system<PhysicsWorld>()).addBody(*this); }

void Rigidbody::onDisable() {
    if (!state_) return;
    if (auto* impl = physicsOf(*this)) {
        impl->removeBody(*this);
        impl->flushExits();
    }
    // Cleared even when the physics world is already gone, so no later call follows a stale
    // pointer.
    state_ = nullptr;
}

BodyState* Rigidbody::ensureBody() const {
    if (!state_) return nullptr;
    if (auto* impl = physicsOf(*this); impl && impl->structureDirty) {
        impl->syncStructure();
        impl->flushExits();
    }
    // Read again, since the exit callbacks just flushed may have disabled this component and
    // cleared the pointer.
    return state_ && state_->inWorld ? state_ : nullptr;
}

namespace {
void reapply(Rigidbody& r, BodyState* b) {
    if (!b || !b->inWorld) return;
    if (auto* impl = physicsOf(r)) impl->applyBodySettings(*b);
    // The wheels' shares of the load are worked out from the owner's mass, so they must follow a
    // change of it.
    if (b->wheelSet) b->wheelSet->computeSprungMasses();
}
}  // namespace

void Rigidbody::setMass(float kg) {
    mass_ = std::max(kg, 1e-4f);
    reapply(*this, state_);
}
void Rigidbody::setDrag(float d) {
    drag_ = std::max(0.0f, d);
    reapply(*this, state_);
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    reapply(*this, state_);
}
void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    reapply(*this, state_);
}
void Rigidbody::setConstraints(uint32_t bits) {
    constraints_ = bits & kFreezeAll;
    if (!(state_ && state_->inWorld)) {
        // Not simulated yet: the freeze applies to what it will start with.
        Vec3 v = pendingVelocity_;
        if (constraints_ & kFreezePositionX) v.x = 0;
        if (constraints_ & kFreezePositionY) v.y = 0;
        if (constraints_ & kFreezePositionZ) v.z = 0;
        pendingVelocity_ = v;
    }
    reapply(*this, state_);
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    // Outside the world the stored flag is enough.
    if (!state_ || !state_->inWorld) return;
    // Bullet caches a body's static/kinematic role in its world lists: take it out and put it back.
    if (auto* impl = physicsOf(*this)) {
        impl->removeBodyFromWorld(*state_);
        impl->addBodyToWorld(*state_);
    }
}

Vec3 Rigidbody::centerOfMass() const {
    // A dirty state holds an outdated centre, so the value set by the caller is returned, or zero
    // while the automatic one is not yet computed.
    if (state_ && !state_->dirty) return state_->com;
    return autoCenterOfMass_ ? Vec3{} : centerOfMass_;
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    autoCenterOfMass_ = false;
    centerOfMass_ = local;
    if (state_) {
        // Both marks are needed: this one invalidates the cached centre, the world's makes
        // ensureBody run a sync.
        state_->dirty = true;
        if (auto* impl = physicsOf(*this)) impl->structureDirty = true;
    }
}

Vec3 Rigidbody::velocity() const {
    if (live(state_)) return toVec(state_->body->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (live(state_)) {
        if (isKinematic_) return;
        // The factor is applied per axis: with (1, 0, 1), a velocity of (3, 5, 0) becomes (3, 0,
        // 0).
        state_->body->setLinearVelocity(toBt(v) * state_->body->getLinearFactor());
        state_->body->activate(true);
    } else {
        pendingVelocity_ = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (live(state_)) return toVec(state_->body->getAngularVelocity()) * kRad2Deg;
    return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 deg) {
    if (live(state_)) {
        if (isKinematic_) return;
        // Bullet works in radians: 180 degrees per second goes in as about 3.14.
        state_->body->setAngularVelocity(toBt(deg * kDeg2Rad) * state_->body->getAngularFactor());
        state_->body->activate(true);
    } else {
        pendingAngularVelocity_ = deg;
    }
}

Vec3 Rigidbody::position() const {
    if (state_ && state_->inWorld) return toVec(state_->objectPose().getOrigin());
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (state_ && state_->inWorld) return toQuat(state_->objectPose().getRotation()).normalized();
    return transform().rotation();
}

void Rigidbody::movePosition(Vec3 p) {
    if (!state_) {
        transform().setPosition(p);
        return;
    }
    // The first call of a step fills in the other half from the current pose; a later one must
    // not, or moveRotation followed by movePosition would lose its rotation.
    if (!state_->hasTarget) state_->targetRot = rotation();
    state_->targetPos = p;
    state_->hasTarget = true;
}

void Rigidbody::moveRotation(Quat q) {
    if (!state_) {
        transform().setRotation(q);
        return;
    }
    if (!state_->hasTarget) state_->targetPos = position();
    state_->targetRot = q.normalized();
    state_->hasTarget = true;
}

void Rigidbody::sleep() {
    if (!state_ || !state_->inWorld || isKinematic_) return;
    btRigidBody& rb = *state_->body;
    // Zeroed before sleeping, or the old motion would still be reported and would resume on
    // waking.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setActivationState(ISLAND_SLEEPING);
}

}  // namespace hr
