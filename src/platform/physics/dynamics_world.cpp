/*
 * Runs Bullet's per-step loops over a private list of movable objects, leaving standing ones out
 * unless a full box update is forced. Adding an object puts it in that list or, if it stands,
 * gives it its island values once; both removal calls take it out and mark the order stale. The
 * box, kinematic and island loops fetch the list through one accessor, which first restores
 * Bullet's array order. The constructor swaps in an island manager that reads the same list.
 */
#include "platform/physics/dynamics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

namespace hr::detail {
namespace {

// Bullet's island passes, over the moving objects only. A standing object is never part of an
// island: Bullet gives it the tag -1 each step, which it is given once when added instead.
class IslandManager : public btSimulationIslandManager {
public:
    explicit IslandManager(DynamicsWorld& world) : world_(world) {}

    // Numbers the dynamic objects without gaps, as the union-find needs: for dynamic, kinematic,
    // dynamic the tags are 0 and 1, and the kinematic one gets none.
    void updateActivationState(btCollisionWorld* collisionWorld, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* o : world_.movingInWorldOrder()) {
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(btScalar(1));
        }
        initUnionFind(index);
        findUnions(dispatcher, collisionWorld);
    }

    // Walks the same order with the same test as the numbering above, so index meets each object
    // at its own union-find element.
    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* o : world_.movingInWorldOrder()) {
            if (!o->isStaticOrKinematicObject()) {
                o->setIslandTag(getUnionFind().find(index));
                // Bullet later looks the object up in its full array with this, so a position in
                // the shorter moving list would pick the wrong one.
                getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                o->setCompanionId(-1);
                index++;
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
            }
        }
    }

private:
    DynamicsWorld& world_;
};

}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // Bullet made its own manager and frees whichever one it holds the same way.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    void* mem = btAlignedAlloc(sizeof(IslandManager), 16);
    m_islandManager = new (mem) IslandManager(*this);
}

const std::vector<btCollisionObject*>& DynamicsWorld::movingInWorldOrder() {
    // Removing slot 1 of 0 to 3 moves the object in slot 3 there, so only removals force a sort;
    // additions go to the end of both arrays.
    if (reordered_) {
        std::sort(moving_.begin(), moving_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        reordered_ = false;
    }
    return moving_;
}

// addCollisionObject files an object by this answer once, so an object must leave the world before
// its static flag changes.
bool DynamicsWorld::isStanding(const btCollisionObject& o) { return !btRigidBody::upcast(&o) && o.isStaticObject(); }

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    if (!isStanding(*object)) {
        moving_.push_back(object);
        return;
    }
    object->setIslandTag(-1);
    object->setCompanionId(-2);
    object->setHitFraction(btScalar(1));
}

void DynamicsWorld::forget(btCollisionObject* object) {
    auto it = std::find(moving_.begin(), moving_.end(), object);
    if (it != moving_.end()) moving_.erase(it);
    // Also needed when a standing object leaves, since Bullet may then move a listed object into
    // its slot.
    reordered_ = true;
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
    for (btCollisionObject* o : movingInWorldOrder())
        if (getForceUpdateAllAabbs() || o->isActive()) updateSingleAabb(o);
    if (!getForceUpdateAllAabbs()) return;
    for (int i = 0; i < m_collisionObjects.size(); i++)
        if (isStanding(*m_collisionObjects[i])) updateSingleAabb(m_collisionObjects[i]);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // Only bodies have a kinematic state to keep.
    for (btCollisionObject* o : movingInWorldOrder()) {
        btRigidBody* body = btRigidBody::upcast(o);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace hr::detail
