/*
 * Drives the default truck through simulated time and checks its handling against loose physical
 * bounds. Each test builds its own TruckDrive, sets throttle, steering or brake, which stay in
 * force until changed, and then advances the world. Most let the truck settle on its suspension
 * before driving, so the landing does not disturb the measurement. The last test hashes the final
 * state of two identical drives to require exact repeatability.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicles/truck_fixture.h"

using namespace hr;

TEST(TruckDrive, StandsOnItsWheelsAndRestsInNeutral) {
    test::TruckDrive t;
    t.run(3);
    for (WheelCollider* w : t.truck.rig.wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->compression(), 0.5f, 0.08f);
    }
    EXPECT_NEAR(t.body().position().y, 0.38f, 0.03f);
    EXPECT_LT(t.car().speed, 0.01f);
    // Gear 1 is neutral, so first gear is 2 and third is 4.
    EXPECT_EQ(t.car().transmission.gear, 1);
}

TEST(TruckDrive, FullThrottleReaches50KmhAndShiftsUpThroughTheGears) {
    test::TruckDrive t;
    t.run(0.5);
    t.throttle(1);
    std::set<int> gears;
    float seconds = 0;
    // Gears are sampled only every quarter second, so one held for less could be missed. The 30
    // second limit ends the loop if the truck never gets there; the checks below then fail.
    while (t.kmh() < 50 && seconds < 30) {
        t.run(0.25);
        seconds += 0.25f;
        gears.insert(t.car().transmission.gear);
    }
    EXPECT_GE(t.kmh(), 50.0f) << "after " << seconds << " s";
    EXPECT_LT(seconds, 20.0f);
    // The set is ordered, so its last element is the highest gear seen.
    EXPECT_GE(*gears.rbegin(), 4) << "third gear or higher";
    EXPECT_TRUE(gears.count(2) && gears.count(3)) << "first and second on the way";
    EXPECT_LT(std::fabs(t.body().position().x), 1.0f) << "straight ahead";
}

TEST(TruckDrive, BrakesToAStopFrom50Kmh) {
    test::TruckDrive t;
    t.run(0.5);
    t.throttle(1);
    while (t.kmh() < 50) t.run(0.25);
    t.throttle(0);
    t.brake(true);
    // Taken before any frame runs with the brake on, so the distance covers the whole stop.
    const float z0 = t.body().position().z;
    float seconds = 0;
    while (t.car().speed > 0.05f && seconds < 10) {
        t.run(0.25);
        seconds += 0.25f;
    }
    EXPECT_LT(t.car().speed, 0.05f);
    EXPECT_LT(seconds, 6.0f);
    const float distance = t.body().position().z - z0;
    EXPECT_GT(distance, 8.0f);   // 13.9 m/s at 1 g would need 9.8 m
    EXPECT_LT(distance, 45.0f);  // and at 0.25 g 39 m
}

TEST(TruckDrive, FullLockAtWalkingPaceTurnsATightCircle) {
    test::TruckDrive t;
    t.run(0.5);
    t.steer(1);
    t.throttle(0.35f);
    t.run(6);
    // Radius from speed over yaw rate, in the steady turn.
    Rigidbody& rb = *t.truck.rig.body;
    // Angular velocity is in degrees per second; the radius formula needs radians. At 5 m/s and 1
    // rad/s the radius is 5 m.
    float yawRate = std::fabs(rb.angularVelocity().y) * kDeg2Rad;
    // Stops the test before a truck that hardly turns makes the division below meaningless.
    ASSERT_GT(yawRate, 0.1f);
    float radius = t.car().speed / yawRate;
    // Full lock at this speed is about 35°: 3 m of wheelbase gives a 4.3 m radius on rails; tyres
    // that slip a little make it wider.
    EXPECT_GT(radius, 3.5f);
    EXPECT_LT(radius, 12.0f);
    EXPECT_GT(rb.angularVelocity().y, 0) << "positive steering turns right";
}

TEST(TruckDrive, KeepsItsRideHeightAt120Kmh) {
    TruckSettings light;
    light.drag = 0.02f;  // less air resistance, so 120 km/h comes within a test's time
    test::TruckDrive t(true, light);
    t.run(0.5);
    t.throttle(1);
    float seconds = 0;
    while (t.kmh() < 120 && seconds < 40) {
        t.run(0.25);
        seconds += 0.25f;
    }
    ASSERT_GE(t.kmh(), 120.0f);
    float lowest = 10, highest = -10;
    // Three seconds in single frames of 1/64 s, so that a short dip or hop is seen; sampling once
    // per longer run could miss it.
    for (int i = 0; i < 3 * 64; ++i) {
        t.s.world.frame(1.0 / 64);
        lowest = std::min(lowest, t.body().position().y);
        highest = std::max(highest, t.body().position().y);
    }
    EXPECT_GT(t.kmh(), 120.0f);
    // The two limits lie 0.08 either side of the 0.38 ride height that the standing test expects.
    EXPECT_GT(lowest, 0.3f) << "sank";
    EXPECT_LT(highest, 0.46f) << "bounced";
    for (WheelCollider* w : t.truck.rig.wheels) EXPECT_TRUE(w->isGrounded());
    EXPECT_LT(std::fabs(t.body().position().x), 2.0f) << "straight ahead";
}

TEST(TruckDrive, CrossesARollingHeightfieldWithoutFallingThrough) {
    // 129 samples a side over 256 units put neighbouring samples 2 units apart.
    auto data = std::make_shared<TerrainData>(129, Vec3{256, 6, 256});
    for (int z = 0; z < 129; ++z)
        for (int x = 0; x < 129; ++x)
            data->setHeight(x, z, 0.5f + 0.2f * std::sin(float(z) * 0.35f) * std::cos(float(x) * 0.2f));
    test::TruckDrive t(false, {}, {0, 3 + 0.5f * 6 + 1.5f, -100});
    // The truck already exists, but no frame has run yet, so it cannot fall before the terrain is
    // there.
    t.s.world.build([&](World& w) {
        GameObject& g = w.create("Terrain");
        // Centres the terrain on the origin. World x and z therefore need 128 added before a
        // height lookup: the start at z = -100 is 28 in terrain coordinates.
        g.transform().setPosition({-128, 0, -128});
        g.addComponent<TerrainCollider>(data);
    });
    t.run(1);
    t.throttle(1);
    float clearance = 100;
    for (int i = 0; i < 12 * 64; ++i) {
        t.s.world.frame(1.0 / 64);
        Vec3 p = t.body().position();
        float ground = data->interpolatedHeight(p.x + 128, p.z + 128);
        // Keeps the smallest gap of the whole drive, including the landing, so falling through for
        // even one frame fails the test.
        clearance = std::min(clearance, p.y - ground);
    }
    EXPECT_GT(t.body().position().z, -60.0f) << "it got somewhere";
    EXPECT_GT(clearance, 0.05f) << "the wheel centres stayed above the ground";
    EXPECT_GT(t.body().up().y, 0.8f) << "upright";
}

TEST(TruckDrive, HoldsStillOnASlopeWithTheBrake) {
    test::PhysicsScene* scene = nullptr;
    Quat tilt = Quat::euler(-8, 0, 0);  // rising ahead
    // The start offset is rotated with the slope, so the truck begins 0.9 above the surface,
    // measured along its normal and already parallel to it.
    test::TruckDrive t(false, {}, tilt * Vec3{0, 0.4f + 0.5f, 0}, tilt);
    scene = &t.s;
    scene->world.build([&](World& w) {
        GameObject& slope = w.create("Slope");
        slope.transform().setRotation(tilt);
        // Half the box's thickness of 1 along the tilted normal puts its top face through the
        // origin.
        slope.transform().setPosition(tilt * Vec3{0, -0.5f, 0});
        slope.addComponent<BoxCollider>(Vec3{60, 1, 300});
    });
    t.brake(true);
    t.run(3);
    Vec3 held = t.body().position();
    // The first three seconds let the suspension settle; only creep in the next five counts
    // against the brake.
    t.run(5);
    EXPECT_LT(distance(t.body().position(), held), 0.05f);
    t.brake(false);
    t.run(3);
    // The slope rises towards +z, so rolling back lowers z. This also shows that the brake was
    // what held the truck.
    EXPECT_LT(t.body().position().z, held.z - 0.5f) << "it rolls back once released";
}

TEST(TruckDrive, DrivingThroughATriggerReportsEnterAndExitOnce) {
    test::TruckDrive t;
    GameObject& gate = t.s.trigger("Gate", {0, 1.5f, 25}, {8, 3, 1});
    auto& onGate = gate.addComponent<test::PhysicsProbe>();
    auto& onTruck = t.truck.rig.root->addComponent<test::PhysicsProbe>();
    t.run(0.5);
    t.throttle(1);
    t.run(8);
    // Ten units past the gate at z = 25, the whole truck has left it. Without this, a missing exit
    // could just mean that the truck was still inside.
    ASSERT_GT(t.body().position().z, 35.0f);
    EXPECT_EQ(onTruck.withoutStays(), (std::vector<std::string>{"enter:Gate", "exit:Gate"}));
    EXPECT_EQ(onGate.withoutStays().size(), 2u);
}

TEST(TruckDrive, FreezingTheTruckStopsItWhereItIs) {
    test::TruckDrive t;
    t.run(0.5);
    t.throttle(1);
    t.run(4);
    Rigidbody& rb = *t.truck.rig.body;
    rb.setIsKinematic(true);
    // The throttle stays at full, so only the freeze can keep the truck in place.
    rb.setConstraints(kFreezeAll);
    Vec3 held = t.body().position();
    Quat heldRot = t.body().rotation();
    t.run(3);
    // Compared exactly, without a tolerance: a frozen body must not drift at all.
    EXPECT_EQ(t.body().position(), held);
    EXPECT_EQ(t.body().rotation(), heldRot);
    EXPECT_EQ(rb.velocity(), Vec3{});
}

namespace {
// Takes the previous hash as h, so several values can be chained and their order matters.
uint64_t hashOf(const void* data, size_t n, uint64_t h) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
    return h;
}

uint64_t scriptedDrive() {
    test::TruckDrive t;
    t.run(0.5);
    t.throttle(1);
    t.run(3);
    t.steer(-0.6f);
    t.run(2);
    t.steer(0.8f);
    t.throttle(0.5f);
    t.run(2);
    t.steer(0);
    t.brake(true);
    t.run(2);
    uint64_t h = 1469598103934665603ull;
    // Hashes the raw bytes of a copy, so values that compare equal but differ in bits, such as 0.0
    // and -0.0, give different hashes.
    auto add = [&](auto v) { h = hashOf(&v, sizeof v, h); };
    add(t.body().position());
    add(t.body().rotation());
    add(t.truck.rig.body->velocity());
    add(t.truck.rig.body->angularVelocity());
    for (WheelCollider* w : t.truck.rig.wheels) add(w->rpm());
    add(t.car().transmission.gear);
    return h;
}
}  // namespace

// Both runs build a new world in the same process, so state left over from the first drive would
// also show up as a difference.
TEST(TruckDrive, TheSameDriveEndsInTheSameStateBitForBit) {
    uint64_t a = scriptedDrive();
    uint64_t b = scriptedDrive();
    EXPECT_EQ(a, b);
}
