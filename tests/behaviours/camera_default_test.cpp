/*
 * Checks the orbit camera's starting pose, smoothing, limits and input handling. Each test makes
 * an Orbit, feeds mouse or touch input into its world, advances frames of 1/64 second and reads
 * back the camera's pose or its yaw, pitch and distance. Axis overrides and pressed buttons stay
 * in force from frame to frame, so the number of frames run decides how far a drag or a wheel turn
 * goes.
 */
#include "behaviours/camera_default.h"

#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/core/world.h"

using namespace hr;

namespace {

struct Orbit {
    World world;
    GameObject* target = nullptr;
    CameraDefault* cam = nullptr;

    explicit Orbit(float editorDistance = 0, bool withTarget = true) {
        world.build([&](World& w) {
            target = &w.create("Truck");
            // Away from the origin, so an orbit round the world's centre instead of the target
            // would fail the offset checks.
            target->transform().setPosition({2, 1, 4});
            GameObject& c = w.create("Main Camera");
            c.transform().setPosition({0, 30, 0});
            cam = &c.addComponent<CameraDefault>();
            cam->Distance = editorDistance;
            if (withTarget) cam->TargetLookAt = target;
        });
    }
    void run(double seconds) {
        // Rounds to whole frames: 0.1 seconds is 6.4 frames and runs 6, half a second runs 32.
        for (int i = 0, n = int(seconds * 64 + 0.5); i < n; ++i) world.frame(1.0 / 64);
    }
    Input& input() { return world.input(); }
    Vec3 camPos() const { return cam->transform().position(); }
};

}  // namespace

TEST(CameraDefault, StartsAtTheNearestDistanceBehindTheTargetTenDegreesUpAndLooksAtIt) {
    Orbit o;
    o.run(2);
    // The editor distance of 0 is raised to the lower limit of 3.
    EXPECT_FLOAT_EQ(o.cam->Distance, 3.0f);
    Vec3 offset = o.camPos() - o.target->transform().position();
    EXPECT_NEAR(offset.length(), 3.0f, 1e-3f);
    EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
    EXPECT_LT(offset.z, 0.0f) << "behind it";
    // The height over the distance is the sine of the elevation: at 10 degrees and 3 units the
    // camera sits about 0.52 above the target.
    EXPECT_NEAR(std::asin(offset.y / 3.0f) * kRad2Deg, 10.0f, 1e-2f);
    Vec3 look = o.cam->transform().forward();
    EXPECT_NEAR(dot(look, (offset * -1.0f).normalized()), 1.0f, 1e-4f);
}

TEST(CameraDefault, EachAxisFollowsAJumpOfTheTargetWithItsOwnSmoothingTime) {
    // The critically damped spring from rest covers 1 - (1 + x) / (1 + x + 0.48 x² + 0.235 x³) of
    // the gap in one step, with x = 2 / smoothing time × step: x and z follow in 0.05 s, y in 0.1 s.
    auto share = [](double smoothTime, double dt) {
        // For one frame of 1/64 second, 0.05 gives x = 0.625 and a share of about 0.13; 0.1 gives
        // x = 0.3125 and about 0.04. Of the 4 unit jump that is roughly 0.52 and 0.16 units.
        const double x = 2 / smoothTime * dt;
        return 1 - (1 + x) / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    };
    Orbit o;
    // The formula holds only for a spring at rest, so leftover speed from the opening move must
    // die out first.
    o.run(3);  // settled
    const Vec3 before = o.camPos();
    o.target->transform().setPosition(o.target->transform().position() + Vec3{4, 4, 4});
    o.world.frame(1.0 / 64);
    const Vec3 moved = o.camPos() - before;
    EXPECT_NEAR(moved.x / 4, share(0.05, 1.0 / 64), 1e-4);
    EXPECT_NEAR(moved.y / 4, share(0.1, 1.0 / 64), 1e-4);
    EXPECT_NEAR(moved.z / 4, share(0.05, 1.0 / 64), 1e-4);
}

TEST(CameraDefault, AnEditorDistanceIsKeptWithinItsLimitsAndResetReturnsToIt) {
    Orbit far(25);
    far.run(0.1);
    EXPECT_FLOAT_EQ(far.cam->Distance, 10.0f);
    Orbit mid(6);
    mid.run(0.1);
    mid.input().pressMouse(0);
    mid.input().setAxisOverride("Mouse X", 1);
    // A full notch outwards each frame soon passes the upper limit, so the wanted distance is held
    // at 10.
    mid.input().setAxisOverride("Mouse ScrollWheel", -1);
    mid.run(0.5);
    EXPECT_NE(mid.cam->orbitYaw(), 0.0f);
    EXPECT_FLOAT_EQ(mid.cam->wantedDistance(), 10.0f);
    mid.cam->Reset();
    // Checked without running a frame: Reset sets the distance itself at once and doesn't leave it
    // to the smoothing.
    EXPECT_FLOAT_EQ(mid.cam->Distance, 6.0f);
    EXPECT_FLOAT_EQ(mid.cam->wantedDistance(), 6.0f);
    EXPECT_EQ(mid.cam->orbitYaw(), 0.0f);
    EXPECT_EQ(mid.cam->orbitPitch(), 10.0f);
}

TEST(CameraDefault, DragsOnlyWhileTheLeftButtonIsHeldAndElevationStaysWithinItsLimits) {
    Orbit o(5);
    o.run(0.1);
    o.input().setAxisOverride("Mouse X", 1);
    o.input().setAxisOverride("Mouse Y", -1);  // pulling down raises the view
    o.run(0.5);
    EXPECT_EQ(o.cam->orbitYaw(), 0.0f) << "no button, no drag";
    EXPECT_EQ(o.cam->orbitPitch(), 10.0f);

    o.input().pressMouse(0);
    o.world.frame(1.0 / 64);
    // One frame with the axis at 1 turns 5 degrees, and the pitch rises by the same amount from
    // its starting 10.
    EXPECT_FLOAT_EQ(o.cam->orbitYaw(), 5.0f);
    EXPECT_FLOAT_EQ(o.cam->orbitPitch(), 15.0f);
    float highest = 0, lowest = 0;
    // Far more frames than needed: at 5 degrees each, 15 to 80 takes 13 frames, and the way down
    // from 80 to -40 takes 24.
    for (int i = 0; i < 400; ++i) {
        o.world.frame(1.0 / 64);
        highest = std::max(highest, o.cam->orbitPitch());
    }
    EXPECT_EQ(highest, 80.0f);
    o.input().setAxisOverride("Mouse Y", 1);
    for (int i = 0; i < 400; ++i) {
        o.world.frame(1.0 / 64);
        lowest = std::min(lowest, o.cam->orbitPitch());
    }
    EXPECT_EQ(lowest, -40.0f);
}

TEST(CameraDefault, ClampAngleWrapsWholeTurnsBeforeLimiting) {
    EXPECT_EQ(CameraDefault::ClampAngle(400, -40, 80), 40.0f);
    EXPECT_EQ(CameraDefault::ClampAngle(-390, -40, 80), -30.0f);
    // 300 is less than a whole turn, so it isn't read as -60 but simply cut to the upper limit.
    EXPECT_EQ(CameraDefault::ClampAngle(300, -40, 80), 80.0f);
    EXPECT_EQ(CameraDefault::ClampAngle(-360, -40, 80), -40.0f) << "-360 is already in range";
    EXPECT_EQ(CameraDefault::ClampAngle(-370, -40, 80), -10.0f);
}

TEST(CameraDefault, TheWheelMovesOnlyBeyondAHundredthAndATenthAsksForHalfAUnitCloser) {
    Orbit o(6);
    o.run(0.5);
    // Exactly a hundredth, either way, still counts as no movement.
    for (float tiny : {0.01f, -0.01f, 0.005f}) {
        o.input().setAxisOverride("Mouse ScrollWheel", tiny);
        o.world.frame(1.0 / 64);
        EXPECT_FLOAT_EQ(o.cam->wantedDistance(), 6.0f) << tiny;
    }
    o.input().setAxisOverride("Mouse ScrollWheel", 0.1f);
    o.world.frame(1.0 / 64);
    // Clearing the override keeps this to one frame of wheel input; left in place, it would ask
    // for another half unit every frame.
    o.input().setAxisOverride("Mouse ScrollWheel", std::nullopt);
    EXPECT_NEAR(o.cam->wantedDistance(), 5.5f, 1e-5f);
    o.run(1);
    EXPECT_NEAR(o.cam->Distance, 5.5f, 1e-3f) << "the distance follows";
    EXPECT_NEAR((o.camPos() - o.target->transform().position()).length(), 5.5f, 1e-2f);
}

TEST(CameraDefault, WithoutATargetTheCameraKeepsItsPose) {
    Orbit o(5, false);
    o.input().pressMouse(0);
    o.input().setAxisOverride("Mouse X", 1);
    o.run(1);
    EXPECT_EQ(o.camPos(), (Vec3{0, 30, 0}));
    // The drag isn't stored up either, so a target given later wouldn't start with a turned orbit.
    EXPECT_EQ(o.cam->orbitYaw(), 0.0f);
}

namespace {
// An on-screen control claims the finger on it each frame, as the steering wheel does.
struct ClaimFinger : Component {
    // Must match the finger number the test puts down.
    int finger = 1;
    void onUpdate() override { Input::claimPointer(finger); }
};
}  // namespace

// Runs the same drag twice, with and without a claiming control, so the unclaimed run proves that
// the movement would otherwise turn the camera.
TEST(CameraDefault, AFingerDraggingAnOnScreenControlDoesNotTurnTheOrbit) {
    for (bool claimed : {false, true}) {
        Orbit o(5);
        if (claimed) o.world.build([](World& w) { w.create("Wheel").addComponent<ClaimFinger>(); });
        o.run(0.1);
        o.input().touchDown(1, {400, 300});
        o.world.frame(1.0 / 64);
        // Ten moves of 20 pixels, 200 to the right in all, with a frame after each so the camera
        // sees every one.
        for (int k = 1; k <= 10; ++k) {
            o.input().touchMove(1, {400.0f + 20.0f * float(k), 300});
            o.world.frame(1.0 / 64);
        }
        if (claimed)
            EXPECT_EQ(o.cam->orbitYaw(), 0.0f) << "the wheel's drag is the wheel's";
        else
            EXPECT_GT(o.cam->orbitYaw(), 5.0f) << "a finger on open ground walks round the truck";
    }
}
