/*
 * Links colliders to the physics world and passes on their changes. Enabling registers a collider
 * with PhysicsWorld, which gives it a state record; disabling removes it and clears the pointer.
 * Setters store the new value and mark that record and the world dirty, leaving the rebuild to
 * physics. Without a record they only store the value.
 */
#include "platform/physics/collider.h"

#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_internal.h"

namespace hr {

using namespace detail;

Collider::~Collider() = default;

void Collider::onEnable() { PhysicsAccess::impl(world().system<PhysicsWorld>()).addCollider(*this); }

void Collider::onDisable() {
    if (!state_) return;
    if (auto* impl = physicsOf(*this)) {
        impl->removeCollider(*this);
        impl->flushExits();
    }
    state_ = nullptr;
}

void Collider::shapeChanged() {
    if (!state_) return;
    state_->shapeDirty = true;
    if (auto* impl = physicsOf(*this)) impl->structureDirty = true;
}

void Collider::setIsTrigger(bool on) {
    // Setting the same flag again costs no rebuild; the other setters do not compare.
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setMaterial(std::shared_ptr<const PhysicMaterial> material) {
    material_ = std::move(material);
    shapeChanged();
}

void Collider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The body the shape was built into wins; otherwise the nearest active, enabled one is
    // searched upwards, starting at this object.
    if (state_ && state_->builtBody) return state_->builtBody->owner;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* r : t->gameObject().getComponents<Rigidbody>())
            if (r->isActiveAndEnabled()) return r;
    return nullptr;
}

Bounds Collider::bounds() const {
    Bounds b;
    if (!state_ || !state_->shape() || !state_->inWorld) return b;
    btVector3 lo, hi;
    if (state_->object) {
        state_->object->getCollisionShape()->getAabb(state_->object->getWorldTransform(), lo, hi);
    } else if (state_->builtBody) {
        const BodyState& body = *state_->builtBody;
        // The shape's offset is turned by the collider's rotation before its position is added:
        // position (0,1,0), offset (0,0,2) and a half turn about Y give (0,1,-2) in the body.
        btTransform pose =
            body.objectPose() * toBt(state_->relPos + state_->relRot * state_->shapeOffset, state_->relRot);
        state_->shape()->getAabb(pose, lo, hi);
    } else {
        return b;
    }
    b.min = toVec(lo);
    b.max = toVec(hi);
    return b;
}

void BoxCollider::setSize(Vec3 s) {
    size_ = s;
    shapeChanged();
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}
void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

}  // namespace hr
