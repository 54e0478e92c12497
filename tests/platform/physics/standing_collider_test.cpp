// Level geometry standing still is skipped by the pose sync; whatever moves it — its own transform,
// a parent, a new parent in another tree — must still reach Bullet before the next query or step.

#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

using namespace hr;

namespace {

// Height of the first solid under (x, z), or -1 when nothing is hit.
float topAt(float x, float z) {
    RaycastHit hit;
    return PhysicsWorld::current().raycast({x, 50, z}, {0, -1, 0}, 100, &hit) ? hit.point.y : -1.0f;
}

}  // namespace

TEST(StandingColliders, MovesByItselfItsParentOrANewTreeAreSeen) {
    test::PhysicsScene s;
    GameObject *rootA = nullptr, *rootB = nullptr, *block = nullptr, *other = nullptr;
    s.world.build([&](World& w) {
        rootA = &w.create("TreeA");
        rootB = &w.create("TreeB");
        rootB->transform().setPosition({100, 0, 0});
        GameObject& holder = w.create("Holder", *rootA);
        block = &w.create("Block", holder);
        block->transform().setPosition({0, 1, 0});
        block->addComponent<BoxCollider>(Vec3{2, 2, 2});
        other = &w.create("Other", *rootB);
        other->transform().setPosition({100, 1, 0});
        other->addComponent<BoxCollider>(Vec3{2, 2, 2});
    });
    s.run(0.25);
    EXPECT_NEAR(topAt(0, 0), 2.0f, 1e-3f);

    block->transform().setPosition({5, 1, 0});  // its own transform
    EXPECT_LT(topAt(0, 0), 0.0f);
    EXPECT_NEAR(topAt(5, 0), 2.0f, 1e-3f);

    s.run(0.25);
    rootA->transform().setPosition({0, 3, 0});  // the root of its tree, two levels up
    s.run(1.0 / 64);
    EXPECT_NEAR(topAt(5, 0), 5.0f, 1e-3f);

    block->transform().setParent(&rootB->transform());  // into another tree, then that tree moves
    s.run(1.0 / 64);
    rootB->transform().setPosition({100, 2, 0});
    s.run(1.0 / 64);
    EXPECT_NEAR(topAt(5, 0), 7.0f, 1e-3f);
    EXPECT_NEAR(topAt(100, 0), 4.0f, 1e-3f);  // the tree's own member moved with it

    hr::destroy(*rootA);  // the old tree goes; the block lives on in the new one
    s.run(1.0 / 64);
    rootB->transform().setPosition({100, 0, 0});
    s.run(1.0 / 64);
    EXPECT_NEAR(topAt(5, 0), 5.0f, 1e-3f);
}

TEST(StandingColliders, ABodyStillFallsOntoGroundThatWasMovedUnderIt) {
    test::PhysicsScene s;
    GameObject& ground = s.ground(0);
    s.run(0.5);
    ground.transform().setPosition({0, 1.5f, 0});  // the floor rises to y = 2 while nothing rests on it
    GameObject& box = s.box("Box", {0, 4, 0});
    s.run(2.0);
    EXPECT_NEAR(box.transform().position().y, 2.5f, 0.05f);
}
