#include "platform/physics/dynamics_world.h"

#include <algorithm>

namespace hr::detail {

bool DynamicsWorld::isStanding(const btCollisionObject& o) {
    return !btRigidBody::upcast(&o) && o.isStaticObject();
}

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (!isStanding(*object)) moving_.push_back(object);
}

void DynamicsWorld::forget(btCollisionObject* object) {
    // Order kept: the loops below then visit objects in the order they were added.
    auto it = std::find(moving_.begin(), moving_.end(), object);
    if (it != moving_.end()) moving_.erase(it);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    forget(object);
    btDiscreteDynamicsWorld::removeCollisionObject(object);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    forget(body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::updateAabbs() {
    BT_PROFILE("updateAabbs");
    for (btCollisionObject* o : moving_)
        if (getForceUpdateAllAabbs() || o->isActive()) updateSingleAabb(o);
    if (!getForceUpdateAllAabbs()) return;
    for (int i = 0; i < m_collisionObjects.size(); i++)
        if (isStanding(*m_collisionObjects[i])) updateSingleAabb(m_collisionObjects[i]);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // Only bodies have a kinematic state to keep.
    for (btCollisionObject* o : moving_) {
        btRigidBody* body = btRigidBody::upcast(o);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace hr::detail
