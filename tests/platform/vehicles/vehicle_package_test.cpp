/*
 * Runs a truck in a simulated world and checks the chase camera, the on-screen driving controls
 * and the debug panel by what they do to positions, input axes and drawn text. Input goes in
 * through the world's pointer, touches, keys or acceleration, and takes effect once a frame has
 * run, so a step follows each change before the result is read. The control type and the panel's
 * visibility are set through static functions rather than on one truck, so the tests that change
 * them also put them back.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/vehicles/chase_camera.h"
#include "platform/vehicles/mobile_controls.h"
#include "platform/vehicles/player_vehicle.h"
#include "platform/vehicles/truck_fixture.h"

using namespace hr;

namespace {
struct WithCamera : test::TruckDrive {
    ChaseCamera* chase = nullptr;
    WithCamera() {
        // The base constructor has already spawned the truck on flat ground, so this second build
        // adds the camera to a world that has something to follow.
        s.world.build([&](World& w) {
            GameObject& g = w.create("Main Camera");
            g.addComponent<Camera>();
            chase = &g.addComponent<ChaseCamera>();
        });
    }
    // Measuring in the truck's own frame keeps the checks independent of where it has driven or
    // which way it faces. Behind the truck is negative z.
    Vec3 cameraInTruckFrame() { return body().inverseTransformPoint(chase->transform().position()); }
};
}  // namespace

TEST(ChaseCamera, FollowsTheActiveTruckFromBehindAndWalksThroughItsViews) {
    WithCamera t;
    EXPECT_EQ(PlayerVehicle::active(), t.truck.rig.player);
    EXPECT_EQ(ChaseCamera::active(), t.chase);
    EXPECT_EQ(ChaseCamera::activePlayerCamera(), t.chase->gameObject().getComponent<Camera>());
    t.run(1);
    Vec3 local = t.cameraInTruckFrame();
    EXPECT_LT(local.z, -5.0f) << "behind";
    EXPECT_GT(local.y, 1.5f) << "above";
    // It looks at the truck.
    Vec3 toTruck = (t.body().position() - t.chase->transform().position()).normalized();
    EXPECT_GT(dot(toTruck, t.chase->transform().forward()), 0.9f);

    const ChaseMode order[] = {ChaseMode::Far, ChaseMode::High, ChaseMode::Bonnet, ChaseMode::Near};
    for (ChaseMode m : order) {
        // Each call moves the active camera on by exactly one view. The assertion stops the walk
        // if there is no camera to switch, since the modes after it would mean nothing.
        ASSERT_TRUE(ChaseCamera::nextModeOfActive());
        EXPECT_EQ(t.chase->mode, m);
    }
    t.chase->mode = ChaseMode::Bonnet;
    // The mode was written directly, so the camera is snapped to the new view; a quarter of a
    // second must then be enough to stand within 0.05 of its offset.
    t.chase->snap();
    t.run(0.25);
    local = t.cameraInTruckFrame();
    EXPECT_NEAR(local.z, ChaseCamera::view(ChaseMode::Bonnet).offset.z, 0.05f);
}

TEST(ChaseCamera, ATreeOrAWallBehindTheTruckBringsTheCameraInShortOfItAndItGoesBackOnceClear) {
    WithCamera t;
    t.run(1);
    // The undisturbed distance behind the truck, kept as the baseline for the check after the
    // trunk is gone.
    const float free = -t.cameraInTruckFrame().z;
    // A trunk right behind the truck, where the near view would stand, and a wall across the view.
    GameObject* trunk = nullptr;
    t.s.world.build([&](World& w) {
        trunk = &w.create("Trunk");
        // The trunk's axis stands 5.5 behind the truck and its radius is 0.6, so its near face is
        // at z = -4.9. The camera has to end up between that face and z = -1.
        trunk->transform().setPosition(t.body().transformPoint({0, 0, -5.5f}));
        trunk->addComponent<CapsuleCollider>(0.6f, 8.0f, 1);
    });
    t.chase->snap();
    t.run(0.5);
    Vec3 local = t.cameraInTruckFrame();
    EXPECT_GT(local.z, -5.5f + 0.6f) << "in front of the trunk, not inside or behind it";
    EXPECT_LT(local.z, -1.0f) << "still behind the truck";
    hr::destroy(*trunk);
    t.run(2);
    EXPECT_NEAR(-t.cameraInTruckFrame().z, free, 0.3f) << "back where it was once the view is clear";
}

TEST(ChaseCamera, EasesAfterTheTruckAndKeepsUpWithIt) {
    WithCamera t;
    t.run(0.5);
    t.throttle(1);
    t.run(6);
    Vec3 local = t.cameraInTruckFrame();
    // A wide band, because an easing camera trails further behind a truck at speed: it may neither
    // run into the truck nor lose it.
    EXPECT_LT(local.z, -4.0f);
    EXPECT_GT(local.z, -20.0f);
}

TEST(ChaseCamera, WithoutAVehicleOrCameraThereIsNothingToSwitch) {
    World world;
    // The lookup is static, so it must also come back empty when earlier tests had cameras in
    // worlds that are gone by now.
    EXPECT_EQ(ChaseCamera::active(), nullptr);
    EXPECT_EQ(ChaseCamera::activePlayerCamera(), nullptr);
    EXPECT_FALSE(ChaseCamera::nextModeOfActive());
}

namespace {
/// Presses the pointer at top-left pixel coordinates and runs a frame.
void touch(test::TruckDrive& t, Vec2 topLeft) {
    // The layout counts y from the top and the pointer from the bottom, so y is flipped: 100 on a
    // 720-high screen becomes 620. The press stays held until lift().
    t.s.world.input().setPointer({topLeft.x, float(t.s.world.screenHeight()) - topLeft.y});
    t.s.world.input().pressMouse(0);
    t.s.world.frame(1.0 / 64);
}
void lift(test::TruckDrive& t) {
    t.s.world.input().releaseMouse(0);
    t.s.world.frame(1.0 / 64);
}
}  // namespace

TEST(MobileControls, TheControlTypeDecidesWhatSteers) {
    test::TruckDrive t;
    t.run(0.25);
    const auto l = MobileControls::layout(1280, 720);
    Input& in = t.s.world.input();

    MobileControls::setType(2);  // touch buttons: they steer in and straighten as the keys do
    touch(t, l.left.center());
    // One frame of 1/64 s moves the axis by a 64th of its rise per second instead of jumping to
    // -1; the half second after it completes the ramp.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -Input::kKeyAxisRise / 64, 1e-5f);
    t.run(0.5);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -1);
    lift(t);
    t.run(0.125);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0) << "straight again within an eighth of a second";

    MobileControls::setType(0);  // steering wheel: drag to the right edge of the wheel
    touch(t, l.wheel.center());
    // The pointer is still down from touch(), so this is a drag. Half the wheel's width from its
    // centre already means full lock.
    in.setPointer({l.wheel.x + l.wheel.width, 720 - l.wheel.center().y});
    t.s.world.frame(1.0 / 64);
    EXPECT_FLOAT_EQ(t.truck.rig.controls->steering(), 1);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1);
    lift(t);

    MobileControls::setType(1);  // tilt
    in.setAcceleration({-0.25f, -0.9f, 0});
    t.s.world.frame(1.0 / 64);
    // The axis is twice the sideways part: -0.25 gives -0.5.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.5f, 1e-5f);
    // Held level again, so no tilt steering is left over for what follows.
    in.setAcceleration({0, -1, 0});
    t.s.world.frame(1.0 / 64);

    MobileControls::setType(7);  // not a type: ignored
    EXPECT_EQ(MobileControls::type(), MobileControlType::Tilt);
    // Back to the steering wheel, because the two-thumb test below drags the wheel without
    // choosing a type itself.
    MobileControls::setType(0);
}

TEST(MobileControls, GasPedalDrivesAndTheKeyboardStillWorks) {
    test::TruckDrive t;
    t.run(0.25);
    const auto l = MobileControls::layout(1280, 720);
    touch(t, l.gas.center());
    // The press from touch() is still held, so the pedal stays down for all three seconds.
    t.run(3);
    EXPECT_GT(t.kmh(), 20.0f);
    lift(t);
    // The keyboard's right arrow steers while the pedal is not touched.
    t.s.world.input().pressKey(Key::RightArrow);
    t.run(1);
    EXPECT_GT(Input::getAxis("Horizontal"), 0.9f);
    t.s.world.input().releaseKey(Key::RightArrow);
}

TEST(MobileControls, TwoThumbsSteerAndPressGasAtOnceAndTheWheelStaysWithItsThumb) {
    test::TruckDrive t;
    t.run(0.25);
    const float h = float(t.s.world.screenHeight());
    const auto l = MobileControls::layout(1280, 720);
    Input& in = t.s.world.input();
    auto at = [&](Vec2 topLeft) { return Vec2{topLeft.x, h - topLeft.y}; };
    // Each finger has its own number, which ties later moves and lifts to the control it landed
    // on.
    in.touchDown(1, at(l.wheel.center()));
    in.touchDown(2, at(l.gas.center()));
    t.s.world.frame(1.0 / 64);
    in.touchMove(1, at({l.wheel.x + l.wheel.width, l.wheel.center().y}));
    t.run(3);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1);
    EXPECT_GT(t.kmh(), 15.0f);
    // A third finger landing on the wheel does not take it from the first.
    in.touchDown(3, at({l.wheel.x, l.wheel.center().y}));
    t.s.world.frame(1.0 / 64);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1);
    // The steering thumb lifts: the wheel lets go; the gas stays pressed.
    in.touchUp(1);
    // Lifted in the same frame as the first, so no finger remains on the wheel and it has to
    // return to 0.
    in.touchUp(3);
    t.s.world.frame(1.0 / 64);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1);
    in.touchUp(2);
    t.s.world.frame(1.0 / 64);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0);
}

TEST(MobileControls, MirroredForRightHandDriveAndSizedForThumbsOnEveryScreen) {
    struct Screen {
        float w, h;
    };
    for (Screen s : {Screen{1280, 720}, Screen{960, 720}, Screen{1680, 720}, Screen{2560, 1440}}) {
        const float k = MobileControls::uiScale(s.w, s.h);
        for (bool mirrored : {false, true}) {
            const auto l = MobileControls::layout(s.w, s.h, mirrored);
            for (Rect r : {l.wheel, l.left, l.right, l.gas, l.brake}) {
                // The smallest side grows with the screen's scale: at 1280x720 the scale is 1, so
                // no control is narrower or lower than 96 pixels.
                EXPECT_GE(std::min(r.width, r.height), 96 * k);
                EXPECT_GE(r.x, 0);
                EXPECT_LE(r.x + r.width, s.w);
                EXPECT_LE(r.y + r.height, s.h);
            }
            EXPECT_FLOAT_EQ(l.gas.y, l.brake.y) << "pedal tops level";
            EXPECT_FLOAT_EQ(l.gas.height, l.brake.height);
            EXPECT_LT(l.left.x, l.right.x);
            // Comparing with !mirrored covers both layouts in one line: wheel left and gas right
            // normally, swapped when mirrored. The left button stays left of the right one in
            // both.
            EXPECT_EQ(l.wheel.center().x < s.w / 2, !mirrored) << s.w;
            EXPECT_EQ(l.gas.center().x > s.w / 2, !mirrored) << s.w;
        }
    }
    EXPECT_FLOAT_EQ(MobileControls::uiScale(1280, 720), 1);
}

TEST(DevPanel, HiddenOnPackageTrucksUntilTheDebugSwitchShowsIt) {
    test::TruckDrive t;
    PlayerVehicle::setDevPanelShown(false);
    t.run(0.25);
    EXPECT_EQ(t.s.world.gui().findText("SPEED:"), nullptr);
    // The key goes down for one frame and up in the next, and the panel must still be there after
    // the release: it toggles and is not shown only while held.
    t.s.world.input().pressKey(PlayerVehicle::kDevPanelKey);
    t.s.world.frame(1.0 / 64);
    t.s.world.input().releaseKey(PlayerVehicle::kDevPanelKey);
    t.s.world.frame(1.0 / 64);
    EXPECT_TRUE(PlayerVehicle::devPanelShown());
    EXPECT_NE(t.s.world.gui().findText("SPEED:"), nullptr);
    PlayerVehicle::setDevPanelShown(false);
    t.s.world.frame(1.0 / 64);
    EXPECT_EQ(t.s.world.gui().findText("SPEED:"), nullptr);
}
