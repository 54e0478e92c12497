/*
 * Runs the wheel components in small worlds and reads the resulting angles and active states. The
 * first two tests need only transforms and a few frames, while the others build a physics scene
 * with rigid bodies and wheel colliders and let it run before checking. Steering input passes from
 * a slider or an amount to the wheels, and wheel contact decides whether a camera is shown. Angles
 * are read in local or world space on purpose, since the components differ in which one they set.
 */
#include "behaviours/wheel_visuals.h"

#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"
#include "platform/ui/slider.h"

using namespace hr;

TEST(WheelRotation, TurnsAtItsSpeedWhateverTheFrameRate) {
    // The turn over one second must be the same at both rates, which fails if the step per frame
    // is fixed instead of scaled by the frame's length.
    for (int fps : {30, 60}) {
        World world;
        GameObject& wheel = world.create("Wheel");
        wheel.addComponent<WheelRotation>();
        // The starting rotation is taken after this frame, so the count below covers exactly one
        // second: 30 frames of 1/30 or 60 of 1/60.
        world.frame(1.0 / fps);  // start
        Quat before = wheel.transform().rotation();
        for (int i = 0; i < fps; ++i) world.frame(1.0 / fps);
        // Multiplying by the inverse on the left leaves the turn in the wheel's own axes, whatever
        // rotation it started from.
        Quat turned = before.inverse() * wheel.transform().rotation();
        EXPECT_NEAR(angleBetween(Quat::identity(), turned), 100.0f, 0.05f) << fps;
        // A turn of 100 degrees about x has a quaternion x part of sin(50 degrees), about 0.766.
        // The absolute value is taken because q and -q are the same rotation, so the direction of
        // turning is not checked here.
        EXPECT_NEAR(std::fabs(turned.x), std::sin(50.0f * kDeg2Rad), 1e-3f) << "about its own x axis";
    }
}

TEST(SteeringWheelRotation, RollsTheWheelAgainstTheAmountAndYawsTheFrontWheelsInWorldTerms) {
    World world;
    GameObject& truck = world.create("Truck");
    // The truck's yaw tells world from local angles: a front wheel set to a local yaw of 20 would
    // read 110 in world terms.
    truck.transform().setEulerAngles({0, 90, 0});  // the vehicle faces +X
    GameObject& steering = world.create("SteeringWheel", truck);
    GameObject& fl = world.create("FL", truck);
    GameObject& fr = world.create("FR", truck);
    auto& swr = steering.addComponent<SteeringWheelRotation>();
    swr.steeringWheelRotationAmount = 40;
    swr.frontLeftWheel = &fl;
    swr.frontRightWheel = &fr;
    world.frame(1.0 / 60);
    world.frame(1.0 / 60);
    // A roll of -40 degrees reads as 320, since Euler angles come back in the range from 0 to 360.
    EXPECT_NEAR(steering.transform().eulerAngles().z, 320.0f, 1e-3f);
    EXPECT_NEAR(fl.transform().eulerAngles().y, 20.0f, 1e-3f);  // world yaw: half the amount
    EXPECT_NEAR(fr.transform().eulerAngles().y, 20.0f, 1e-3f);
}

TEST(CarMovenment, SliderSteersBothFrontWheelsAndTheirModels) {
    test::PhysicsScene s;
    Slider* slider = nullptr;
    GameObject *fl = nullptr, *fr = nullptr;
    WheelCollider *pfl = nullptr, *pfr = nullptr;
    s.world.build([&](World& w) {
        GameObject& car = w.create("Car");
        // This scene makes no ground, so gravity is turned off to keep the car from falling during
        // the run.
        car.addComponent<Rigidbody>().setUseGravity(false);
        pfl = &w.create("PhysFL", car).addComponent<WheelCollider>();
        pfr = &w.create("PhysFR", car).addComponent<WheelCollider>();
        fl = &w.create("WheelFL", car);
        fr = &w.create("WheelFR", car);
        slider = &w.create("Slider").addComponent<Slider>();
        // The range has to include the 30 set later and also allows steering to the negative side.
        slider->minValue = -45;
        slider->maxValue = 45;
        auto& cm = car.addComponent<CarMovenment>();
        cm.mainSlider = slider;
        cm.WheelFL = fl;
        cm.WheelFR = fr;
        cm.FL = pfl;
        cm.FR = pfr;
    });
    slider->setValue(30);
    s.run(0.25);
    EXPECT_EQ(pfl->steerAngle, 30.0f);
    EXPECT_EQ(pfr->steerAngle, 30.0f);
    // The colliders take the slider's value exactly, but the models are allowed one degree of
    // difference. The angle is local, so it is measured against the car and not the world.
    for (GameObject* m : {fl, fr}) EXPECT_NEAR(m->transform().localEulerAngles().y, 30.0f, 1.0f);
}

TEST(CheckWheel, ShowsTheCameraOnlyAirborneAboveItsHeightAndHidesItWhenBothWheelsAreDown) {
    test::PhysicsScene s;
    s.ground();
    WheelCollider *down = nullptr, *up = nullptr;
    GameObject* camera = nullptr;
    GameObject* watcher = nullptr;
    CheckWheel* check = nullptr;
    s.world.build([&](World& w) {
        GameObject& parked = w.create("Parked");  // a box on one wheel, resting on the ground
        parked.transform().setPosition({0, 0.6f, 0});
        // Kinematic bodies stay where they are put, so one wheel keeps touching the ground and the
        // other stays 30 up for the whole script.
        parked.addComponent<Rigidbody>().setIsKinematic(true);
        down = &w.create("Down", parked).addComponent<WheelCollider>();
        GameObject& flying = w.create("Flying");
        flying.transform().setPosition({10, 30, 0});
        flying.addComponent<Rigidbody>().setIsKinematic(true);
        up = &w.create("Up", flying).addComponent<WheelCollider>();
        camera = &w.create("Camera");
        camera->setActive(false);
        watcher = &w.create("Watcher");
        watcher->transform().setPosition({0, 5, 0});
        check = &watcher->addComponent<CheckWheel>();
        check->Camera = camera;
        // The watcher starts at height 5, equal to pos, so the camera must stay hidden until the
        // script moves it higher.
        check->pos = 5;
    });
    s.run(0.25);  // the wheels find the ground (the watcher at pos shows nothing meanwhile)
    ASSERT_FALSE(camera->activeSelf());
    // The steps build on one another: each starts with the camera as the step before left it, so
    // the order matters. The fourth, at height 2, still expects a shown camera because one
    // grounded wheel does not hide it.
    struct Step {
        WheelCollider *lf, *rf;
        float height;
        bool cameraAfter;
    } script[] = {
        {down, up, 9, false},   // one wheel down: no change
        {up, up, 5, false},     // airborne, but exactly at pos: no change
        {up, up, 5.01f, true},  // airborne above: shown
        {down, up, 2, true},    // one wheel down again: still shown
        {down, down, 2, false}  // both down: hidden
    };
    for (const Step& st : script) {
        check->WheelLF = st.lf;
        check->WheelRf = st.rf;
        watcher->transform().setPosition({0, st.height, 0});
        s.run(0.25);
        EXPECT_EQ(camera->activeSelf(), st.cameraAfter) << st.height;
    }
    // The last step gave the same grounded collider to both sides, so both flags must have been
    // refreshed to true.
    EXPECT_TRUE(check->isGroundedLF);
    EXPECT_TRUE(check->isGroundedRF);
}
