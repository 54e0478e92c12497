#pragma once
// Bullet's dynamics world with its per-step loops over every collision object narrowed to the
// objects that can move. Level geometry and standing triggers (plain collision objects marked
// static) never move on their own: the pose sync updates their bounding box when a script moves
// them. Without this, each of them costs every step in four loops (bounding boxes, kinematic
// state, and the two passes that group bodies into islands).

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace hr::detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void removeRigidBody(btRigidBody* body) override;  // Bullet's removes bodies without the call above
    void updateAabbs() override;

    // Objects visited by the per-step loops (bodies, and collision objects that are not standing).
    /// Test seam: the tests check that standing geometry stays out of the per-step loops.
    int movingObjectCount() const { return int(moving_.size()); }

    // A plain collision object marked static: it keeps its bounding box until the engine moves it.
    static bool isStanding(const btCollisionObject& o);

    // The objects that are not standing, in the order of Bullet's own object array (the islands
    // number their bodies in that order, so the solver sees them as it would without this).
    const std::vector<btCollisionObject*>& movingInWorldOrder();

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    void forget(btCollisionObject* object);

    std::vector<btCollisionObject*> moving_;
    bool reordered_ = false;  // Bullet fills a removed object's slot with its last one
};

}  // namespace hr::detail
