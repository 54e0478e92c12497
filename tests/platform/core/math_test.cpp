/*
 * Checks rotation and transform maths against results worked out by hand, in a left-handed frame
 * where +Z is forward, +X right and +Y up. The rotation tests turn a unit vector by a quaternion
 * and compare where it lands. The transform tests build small object trees in a World of their
 * own, change poses, and read world or local values back. Vector comparisons go through one
 * tolerance helper, because sines and cosines of right angles leave small rounding errors.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace {

// The tolerance is absolute and applies to each component on its own, so it suits the small
// coordinates used here.
void expectNear(hr::Vec3 a, hr::Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAnglesAreYawAfterPitchAfterRoll) {
    // Yaw 90 turns forward (+Z) to +X in the left-handed frame.
    expectNear(hr::Quat::euler(0, 90, 0) * hr::Vec3::forward(), hr::Vec3::right());
    // Pitch 90 turns forward to down.
    expectNear(hr::Quat::euler(90, 0, 0) * hr::Vec3::forward(), hr::Vec3::down());
    // Roll happens first: roll 90 then yaw 90 takes +X (right) to up, then yaw leaves up alone.
    expectNear(hr::Quat::euler(0, 90, 90) * hr::Vec3::right(), hr::Vec3::up());
}

TEST(Math, EulerAnglesRoundTrip) {
    // Pitch 300 is the same turn as -60, and pitch 80 comes close to 90, where yaw and roll turn
    // about the same axis.
    const hr::Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {300, 45, 350}, {80, 190, 5}};
    for (hr::Vec3 e : cases) {
        // One rotation has several angle triples, so the rotations are compared and not the
        // numbers.
        hr::Vec3 back = hr::Quat::euler(e).eulerAngles();
        EXPECT_LT(hr::angleBetween(hr::Quat::euler(back), hr::Quat::euler(e)), 0.01f)
            << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Math, LookRotationPointsForwardAtTheTarget) {
    // A rotated forward vector keeps length 1, so the target direction must have length 1 too.
    hr::Vec3 dir = hr::Vec3{3, 1, -2}.normalized();
    expectNear(hr::Quat::lookRotation(dir) * hr::Vec3::forward(), dir);
}

TEST(Math, DeltaAngleTakesTheShortWay) {
    // 10 - 350 is -340, and a full turn more gives 20; the sign tells the direction.
    EXPECT_FLOAT_EQ(hr::mathf::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(hr::mathf::deltaAngle(10, 350), -20);
}

TEST(Transform, WorldAndLocalPosesComposeThroughParents) {
    hr::World world;
    auto& parent = world.create("p");
    auto& child = world.create("c", parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(hr::Quat::euler(0, 90, 0));
    child.transform().setLocalPosition({0, 0, 2});
    // The parent's yaw turns the local (0, 0, 2) into (2, 0, 0), and its position adds 10.
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), hr::Vec3::right());
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 2});
    expectNear(child.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 0});
    // Re-parenting keeps the world pose by default.
    child.transform().setParent(nullptr);
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().localPosition(), {12, 0, 0});
}

TEST(Transform, RotateAroundAndLookAt) {
    hr::World world;
    auto& o = world.create("o");
    o.transform().setPosition({1, 0, 0});
    o.transform().rotateAround({0, 0, 0}, hr::Vec3::up(), 90);
    // Yaw 90 takes +Z to +X, and so +X to -Z.
    expectNear(o.transform().position(), {0, 0, -1});
    o.transform().lookAt({0, 0, 5});
    expectNear(o.transform().forward(), hr::Vec3::forward());
}

TEST(Transform, ParentingUnderOwnDescendantIsRefused) {
    hr::World world;
    auto& a = world.create("a");
    auto& b = world.create("b", a);
    // Accepting this would close a loop, a under b under a; both links must stay as they were.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
}

// World poses are kept between questions: every change up the chain, and a move to another
// parent that keeps the local pose, must still show at once.
TEST(Transform, KeptWorldPosesFollowEveryChangeUpTheChain) {
    hr::World world;
    auto& top = world.create("top");
    auto& mid = world.create("mid", top);
    auto& leaf = world.create("leaf", mid);
    auto& other = world.create("other");
    leaf.transform().setLocalPosition({0, 0, 1});
    // This early read matters: it gives the transform a world pose to keep, which the later
    // changes must make stale.
    expectNear(leaf.transform().position(), {0, 0, 1});
    top.transform().setPosition({5, 0, 0});
    expectNear(leaf.transform().position(), {5, 0, 1});
    mid.transform().setLocalRotation(hr::Quat::euler(0, 90, 0));
    // The turn takes the leaf's offset (0, 0, 1) to (1, 0, 0), so 5 + 1 = 6; the scale below
    // doubles the offset, giving 7.
    expectNear(leaf.transform().position(), {6, 0, 0});
    mid.transform().setLocalScale({2, 2, 2});
    expectNear(leaf.transform().position(), {7, 0, 0});
    other.transform().setPosition({0, 10, 0});
    // With false the local (0, 0, 1) is kept, so the leaf jumps to the new parent's position plus
    // that offset, without mid's turn or scale.
    leaf.transform().setParent(&other.transform(), false);
    expectNear(leaf.transform().position(), {0, 10, 1});
    other.transform().setPosition({0, 20, 0});
    expectNear(leaf.transform().position(), {0, 20, 1});
    expectNear(mid.transform().position(), {5, 0, 0});  // the old chain is unchanged
}

}  // namespace
