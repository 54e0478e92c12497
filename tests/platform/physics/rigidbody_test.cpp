/*
 * Lets bodies fall, slide, freeze, push and pull each other, then reads the outcome from their
 * transforms and velocities. Each test builds its objects in a fresh PhysicsScene, runs it for
 * some seconds in frames of 1/64 s, changes a setting or a pose, and runs again, since most
 * effects show only after further frames. Expected values come from box sizes or speed times time,
 * with a tolerance for contacts; a body that must be held is compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/physics/fixed_joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_fixture.h"

using namespace hr;

TEST(Rigidbody, FallingBoxComesToRestOnTheGroundAndWritesItsTransform) {
    test::PhysicsScene s;
    s.ground();
    GameObject& b = s.box("Crate", {0, 3, 0});
    s.run(3);
    // A 1 m box rests with its centre half a metre above the ground.
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(b.getComponent<Rigidbody>()->velocity().length(), 0.05f);
}

TEST(Rigidbody, ChildCollidersMoveWithTheParentBody) {
    test::PhysicsScene s;
    s.ground();
    GameObject* body = nullptr;
    GameObject* part = nullptr;
    s.world.build([&](World& w) {
        body = &w.create("Cart");
        body->transform().setPosition({0, 2, 0});
        body->addComponent<Rigidbody>().setMass(10);
        part = &w.create("Tub", *body);
        part->transform().setLocalPosition({0, -0.25f, 0});
        part->addComponent<BoxCollider>(Vec3{2, 0.5f, 2});
    });
    s.run(3);
    // The child box (bottom at its centre - 0.25) rests on the ground: the body sits 0.5 above it.
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.03f);
    // The collider sits on the child, which has no body of its own, and is attached to the
    // parent's.
    EXPECT_EQ(part->getComponent<BoxCollider>()->attachedRigidbody(), body->getComponent<Rigidbody>());
}

TEST(Rigidbody, FreezingEveryAxisStopsABodyWhereItIs) {
    test::PhysicsScene s;
    s.ground();
    GameObject& b = s.box("Crate", {0, 20, 0});
    auto* rb = b.getComponent<Rigidbody>();
    // Started sideways as well as falling, so the freeze has motion on several axes to stop. From
    // 20 m up it is still in the air after half a second.
    rb->setVelocity({5, 0, 3});
    s.run(0.5);
    Vec3 held = b.transform().position();
    rb->setConstraints(kFreezeAll);
    s.run(2);
    // Exact equality over 128 frames: any leftover speed or gravity would add up and show.
    EXPECT_EQ(b.transform().position(), held);
    EXPECT_EQ(rb->velocity(), Vec3{});
}

TEST(Rigidbody, FreezingOneAxisKeepsTheOthersMoving) {
    test::PhysicsScene s;
    GameObject& b = s.box("Crate", {0, 20, 0});
    auto* rb = b.getComponent<Rigidbody>();
    // Set before the first frame, so gravity never gets to move the box, and the height can be
    // compared almost exactly.
    rb->setConstraints(kFreezePositionY);
    rb->setVelocity({2, 0, 0});
    s.run(1);
    EXPECT_FLOAT_EQ(b.transform().position().y, 20.0f);
    // 2 m/s for 1 s gives 2 m.
    EXPECT_NEAR(b.transform().position().x, 2.0f, 0.05f);
}

TEST(Rigidbody, KinematicSwitchHoldsTheBodyAndReleasingItLetsItFallAgain) {
    test::PhysicsScene s;
    s.ground();
    GameObject& b = s.box("Crate", {0, 30, 0});
    auto* rb = b.getComponent<Rigidbody>();
    s.run(0.5);
    rb->setIsKinematic(true);
    Vec3 held = b.transform().position();
    s.run(3);  // longer than Bullet's sleeping delay
    EXPECT_EQ(b.transform().position(), held);
    // The box has stood still long enough to fall asleep, so releasing it must also wake it, or it
    // would go on hanging in the air.
    rb->setIsKinematic(false);
    s.run(0.5);
    // Half a second of free fall from rest covers about 1.2 m, well past the 0.5 m asked for.
    EXPECT_LT(b.transform().position().y, held.y - 0.5f);
}

TEST(Rigidbody, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    test::PhysicsScene s;
    GameObject& b = s.box("Crate", {0, 0, 0});
    auto* rb = b.getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({1, 0, 0});
    s.run(0.25);
    // Written between frames, this pose replaces the simulated one; the body must take it up and
    // not write its old place back.
    b.transform().setPosition({100, 5, 0});
    s.run(0.25);
    // The new x = 100 plus 1 m/s for 0.25 s; the 0.25 m travelled before the move is gone.
    EXPECT_NEAR(b.transform().position().x, 100.25f, 0.03f);
    EXPECT_NEAR(b.transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    test::PhysicsScene s;
    s.ground();
    GameObject& crate = s.box("Crate", {0, 0.5f, 0});
    GameObject& plow = s.box("Plow", {-2, 0.6f, 0}, {1, 1, 3}, 100);
    plow.getComponent<Rigidbody>()->setIsKinematic(true);
    s.run(0.5);
    for (int i = 0; i < 64; ++i) {
        // Each target is measured from the pose the last frame left, so a frame has to run between
        // calls. 64 moves of 0.03 m carry the plow 1.92 m; its front face goes from x = -1.5 to
        // 0.42 and meets the crate's near face at -0.5 on the way.
        plow.getComponent<Rigidbody>()->movePosition(plow.transform().position() + Vec3{0.03f, 0, 0});
        s.world.frame(1.0 / 64);
    }
    EXPECT_GT(crate.transform().position().x, 0.3f);
    // The plow hovers 0.1 m above the ground, and being kinematic it must not sink.
    EXPECT_NEAR(plow.transform().position().y, 0.6f, 1e-4f);
}

TEST(Rigidbody, BoxRestsOnAMeshAndOnATerrainHeightfield) {
    test::PhysicsScene s;
    auto terrain = std::make_shared<TerrainData>(33, Vec3{64, 10, 64});
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x) terrain->setHeight(x, z, 0.2f + 0.1f * float(x) / 32.0f);
    s.world.build([&](World& w) {
        GameObject& field = w.create("Terrain");
        // Shifted by half its 64 m size, so the world origin lies over the middle of the terrain.
        field.transform().setPosition({-32, 0, -32});
        field.addComponent<TerrainCollider>(terrain);
        GameObject& floor = w.create("Floor");
        floor.transform().setPosition({100, 1, 0});
        floor.addComponent<MeshCollider>(Mesh::plane({20, 20}));
    });
    GameObject& onField = s.box("OnField", {0, 6, 0});
    GameObject& onMesh = s.box("OnMesh", {100, 4, 0});
    s.run(3);
    // Local (32, 32) is sample 16 of a 2 m grid: 0.2 + 0.1 * 0.5 = 0.25 of 10 m, a surface at 2.5
    // and a box resting near 3.0.
    float surface = terrain->interpolatedHeight(32, 32);
    EXPECT_NEAR(onField.transform().position().y, surface + 0.5f, 0.08f);
    EXPECT_NEAR(onMesh.transform().position().y, 1.5f, 0.03f);
}

TEST(FixedJoint, HoldsTwoBodiesInTheirRelativePoseAndNamesTheConnectedOne) {
    test::PhysicsScene s;
    s.ground();
    GameObject& tractor = s.box("Tractor", {0, 1, 0}, {1, 1, 2}, 100);
    GameObject& trailer = s.box("Trailer", {0, 1, -2.5f}, {1, 1, 2}, 50);
    auto& joint = trailer.addComponent<FixedJoint>(tractor.getComponent<Rigidbody>());
    s.run(0.25);
    // Checked after some frames, so the joint may take a step to engage.
    EXPECT_TRUE(joint.engaged());
    EXPECT_EQ(joint.connectedBody(), tractor.getComponent<Rigidbody>());
    // Only the tractor is given speed; the trailer can move forward only if the joint pulls it.
    tractor.getComponent<Rigidbody>()->setVelocity({0, 0, 4});
    s.run(1);
    Vec3 gap = tractor.transform().position() - trailer.transform().position();
    EXPECT_NEAR(gap.z, 2.5f, 0.05f);
    EXPECT_GT(trailer.transform().position().z, -2.3f);  // it was pulled along

    joint.setEnabled(false);
    // No frame runs in between: disabling must release the joint at once.
    EXPECT_FALSE(joint.engaged());
    tractor.getComponent<Rigidbody>()->setVelocity({0, 0, 4});
    s.run(0.5);
    gap = tractor.transform().position() - trailer.transform().position();
    // The same push as before, but now the trailer stays behind and the 2.5 m gap grows.
    EXPECT_GT(gap.z, 3.0f);
}

TEST(FixedJoint, LetsGoWhenTheConnectedBodyIsDestroyed) {
    test::PhysicsScene s;
    GameObject& tractor = s.box("Tractor", {0, 10, 0});
    GameObject& trailer = s.box("Trailer", {0, 10, -2});
    // Kinematic and with no ground below, so the joint alone keeps the trailer from falling.
    tractor.getComponent<Rigidbody>()->setIsKinematic(true);
    auto& joint = trailer.addComponent<FixedJoint>(tractor.getComponent<Rigidbody>());
    s.run(0.25);
    ASSERT_TRUE(joint.engaged());
    EXPECT_NEAR(trailer.transform().position().y, 10.0f, 0.02f);  // held up by the tractor
    tractor.destroy();
    s.run(0.5);
    EXPECT_FALSE(joint.engaged());
    EXPECT_EQ(joint.connectedBody(), nullptr);
    // A free fall of 1 m takes about 0.45 s of the 0.5 s run, so the joint has to let go almost as
    // soon as the tractor is gone.
    EXPECT_LT(trailer.transform().position().y, 9.0f);  // falls, not pinned to the world
}
