// The narrowed per-step loops must leave the simulation exactly as Bullet's own world runs it:
// the same scene stepped in both, with boxes stacking on standing props, falling asleep, a
// kinematic sweeper, and objects removed and added mid-run (which reorders Bullet's array).

#include "platform/physics/dynamics_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The one scene is built around either world class, so both runs get the same objects in the same
// order. The world is constructed from the addresses of the Bullet parts declared above it, so it
// must stay below them.
template <class World>
struct Scene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape floorShape{btVector3(50, 0.5f, 50)};
    std::vector<std::unique_ptr<btCollisionObject>> standing;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* sweeper = nullptr;

    Scene() {
        // With this off, Bullet refreshes the bounds of active objects only, so sleeping and
        // standing ones keep theirs.
        world.setForceUpdateAllAabbs(false);
        addStanding(&floorShape, btVector3(0, -0.5f, 0));
        // Four columns by three rows, 3 m apart: i = 5 stands at (3, 0.5, 3). The floor was added
        // first, so prop i is standing[i + 1].
        for (int i = 0; i < 12; ++i) addStanding(&box, btVector3(float(i % 4) * 3, 0.5f, float(i / 4) * 3));
        // Layers of four boxes over the rows of props, each nudged sideways: i = 13 starts at
        // (3.2, 5, 0). The fourth layer comes back to z = 0 and falls onto the first one's stacks.
        for (int i = 0; i < 16; ++i)
            addBody(1, btVector3(float(i % 4) * 3 + 0.2f * float(i % 3), 2.0f + float(i / 4), float(i / 4 % 3) * 3));
        sweeper = addBody(0, btVector3(-4, 1, 3));
        sweeper->setCollisionFlags(sweeper->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Set after the body was added, because Bullet puts a massless body to sleep as it adds
        // it. The sweeper is moved by hand and must stay awake.
        sweeper->setActivationState(DISABLE_DEACTIVATION);
        addBody(0, btVector3(20, 0.5f, 20));  // a body with no mass: static, yet a rigid body
    }

    void addStanding(btCollisionShape* shape, const btVector3& at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        standing.push_back(std::move(o));
    }

    btRigidBody* addBody(float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        // Without mass the inertia stays zero, which Bullet takes as a body that cannot be turned.
        if (mass > 0) box.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &box, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion(0.1f, 0.2f, 0, 1).normalized(), at);
        auto b = std::make_unique<btRigidBody>(info);
        world.addRigidBody(b.get());
        bodies.push_back(std::move(b));
        return bodies.back().get();
    }

    void step(int i) {
        // standing[3] is the prop at (6, 0.5, 0) and bodies[2] the box that started above it. Both
        // leave the world but stay in their vectors, so the indices the test compares by do not
        // shift.
        if (i == 100) {
            world.removeCollisionObject(standing[3].get());  // a prop under a stack goes
            world.removeRigidBody(bodies[2].get());
            addBody(1, btVector3(6, 4, 0));
        }
        if (i == 200) addStanding(&box, btVector3(3, 0.5f, 0));
        // Moves 0.05 m a step, or 3 m/s, along the row at z = 3: from x = -4 to x = 16 over 400
        // steps.
        btTransform t = sweeper->getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(0.05f, 0, 0));
        sweeper->setWorldTransform(t);
        // Zero substeps makes Bullet take one step of exactly the time given, with no accumulation
        // or interpolation between steps.
        world.stepSimulation(btScalar(1) / 60, 0);
    }
};

// Both scenes advance in lockstep and are compared after each step, so a failure names the first
// step and body that differ, before the difference spreads through the contacts.
TEST(DynamicsWorld, StepsExactlyAsBulletsOwnWorld) {
    Scene<btDiscreteDynamicsWorld> bullet;
    Scene<hr::detail::DynamicsWorld> ours;
    int sleptAtSomePoint = 0;
    for (int i = 0; i < 400; ++i) {
        bullet.step(i);
        ours.step(i);
        ASSERT_EQ(bullet.bodies.size(), ours.bodies.size());
        for (size_t k = 0; k < bullet.bodies.size(); ++k) {
            const btRigidBody& a = *bullet.bodies[k];
            const btRigidBody& b = *ours.bodies[k];
            const btVector3 pa = a.getWorldTransform().getOrigin(), pb = b.getWorldTransform().getOrigin();
            const btQuaternion qa = a.getWorldTransform().getRotation(), qb = b.getWorldTransform().getRotation();
            // Compared with == and no tolerance: a changed order of solving shows up first in the
            // last bits.
            ASSERT_TRUE(pa == pb && qa == qb) << "body " << k << " differs at step " << i;
            ASSERT_EQ(a.getActivationState(), b.getActivationState()) << "body " << k << " at step " << i;
            // Massless bodies sleep from the start, so counting them would satisfy the check below
            // without any box having settled.
            if (a.getActivationState() == ISLAND_SLEEPING && a.getInvMass() > 0) ++sleptAtSomePoint;
        }
    }
    EXPECT_GT(sleptAtSomePoint, 0);  // the islands' sleeping path was taken
    EXPECT_LT(ours.world.movingObjectCount(), ours.world.getNumCollisionObjects());
}

}  // namespace
