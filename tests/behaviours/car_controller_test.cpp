#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "behaviours/drive_rig.h"
#include "behaviours/trailer_controller.h"
#include "platform/physics/fixed_joint.h"

using namespace hr;

// An entry's share falls as its speed rises: with magnitudes 100 and 300, the first gets 1000 ×
// 300 / 400 = 750 and the second 250. Entries that are not driven get zero and do not count, so
// the 50 in the fifth case changes nothing.
TEST(TorqueSplit, FavoursTheSlowerSideAndSplitsEvenlyWhenOneStands) {
    struct {
        std::vector<bool> driven;
        std::vector<float> rpms;
        std::vector<float> expected;
    } cases[] = {
        {{true, true}, {100, 300}, {750, 250}},
        {{true, true}, {-100, 300}, {750, 250}},  // direction does not matter
        {{true, true}, {0.5f, 300}, {500, 500}},  // one entry below 1 rpm
        {{false, true}, {100, 300}, {0, 1000}},   // a single driven entry gets all
        {{true, false, true}, {100, 50, 100}, {500, 0, 500}},
        {{false, false}, {100, 300}, {0, 0}},
    };
    for (auto& c : cases) {
        std::vector<float> out = CarController::TorqueSplit(1000, c.driven, c.rpms);
        ASSERT_EQ(out.size(), c.expected.size());
        for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-3f);
    }
}

TEST(CarController, SteeringAngleShrinksWithSpeed) {
    struct {
        float speed, angle;
    } cases[] = {{0, 42}, {20, 17.5f}};
    for (auto& c : cases) {
        test::DriveRig rig(true);
        rig.cc->axleInfos[0].steerCoeff = 0.5f;
        rig.input().setAxisOverride("Horizontal", 1);
        rig.step();  // the inputs are read at the end of the step
        // Set after the first step, so the second one works with both the steering input and this
        // speed. At 20 m/s the wheels must show 17.5 × 0.5 = 8.75 degrees.
        rig.rb->setVelocity({0, 0, c.speed});
        rig.step();
        EXPECT_NEAR(rig.wheels[0]->steerAngle, c.angle * 0.5f, 1e-3f) << c.speed;
        EXPECT_NEAR(rig.wheels[1]->steerAngle, c.angle * 0.5f, 1e-3f) << c.speed;
        EXPECT_EQ(rig.wheels[2]->steerAngle, 0.0f);
    }
}

TEST(CarController, SpinningWheelGetsMinus200NewtonMetres) {
    test::DriveRig rig(true);
    rig.step(2);
    // An airborne wheel spun up by hand: 0.35 m at 300 rad/s is far beyond 1.5 × 0 + 3 m/s.
    rig.cc->setEnabled(false);
    rig.wheels[2]->motorTorque = 2000;
    rig.step(5);
    // 100 rpm on a 0.35 m radius is about 3.7 m/s, already more than the 3 m/s allowed at
    // standstill, so beyond this check the slip rule has to fire.
    ASSERT_GT(rig.wheels[2]->rpm(), 100.0f);
    rig.cc->setEnabled(true);
    rig.step();
    EXPECT_TRUE(rig.cc->axleInfos[1].leftWheel.slip);
    EXPECT_TRUE(rig.cc->wheelSlip);
    EXPECT_EQ(rig.wheels[2]->motorTorque, -200.0f);
    EXPECT_NE(rig.wheels[0]->motorTorque, -200.0f);
}

TEST(CarController, ThrottleAgainstTheRollBrakesEveryWheelAndLightsUpWithoutAbs) {
    test::DriveRig rig(true);
    GameObject& lamps = rig.s.world.create("Lamps", *rig.car);
    rig.cc->lights.rearLeft = &lamps.addComponent<Light>(LightType::Point);
    rig.cc->lights.rearRight = &lamps.addComponent<Light>(LightType::Point);
    // Anti-lock lets go of wheels that stand still in the air, so it is off here to leave the full
    // brake torque visible.
    rig.cc->abs = false;
    rig.cc->transmission.gear = 3;
    rig.step();
    EXPECT_EQ(rig.cc->lights.rearLeft->intensity, 4.0f);
    rig.input().setAxisOverride("Vertical", -1);
    rig.rb->setVelocity({0, 0, 5});
    rig.step(2);
    for (WheelCollider* w : rig.wheels) EXPECT_EQ(w->brakeTorque, 30000 * 0.25f);
    EXPECT_TRUE(rig.cc->brake);
    EXPECT_EQ(rig.cc->lights.rearLeft->intensity, 8.0f);
    EXPECT_EQ(rig.cc->lights.rearRight->intensity, 8.0f);
}

TEST(CarController, AntiLockReleasesWheelsTurningSlowerThanTheRuleAllows) {
    test::DriveRig rig(true);
    rig.step();
    rig.input().pressKey(Key::Space);
    rig.rb->setVelocity({0, 0, 10});  // wheels in the air stand still: 0 rpm < 2 × 10
    rig.step(2);
    for (WheelCollider* w : rig.wheels) EXPECT_EQ(w->brakeTorque, 0.0f);
    rig.rb->setVelocity({0, 0, 0.4f});  // at 0.5 m/s or less the rule is off
    rig.step(2);
    for (WheelCollider* w : rig.wheels) EXPECT_EQ(w->brakeTorque, 7500.0f);
}

TEST(CarController, ThrottleAgainstTheRollBrakesOnlyBeyondAFifthOfTravelAndAFifthOfAMetrePerSecond) {
    // Anti-lock off, so every wheel shows a quarter of the 30000 N·m brake when the rule fires.
    struct {
        float throttle;  // "Vertical", against a forward roll when negative
        float speed;     // m/s forward
        bool brakes;
    } cases[] = {
        {-0.25f, 5, true},                       // a light touch of reverse already brakes
        {-0.15f, 5, false},                      // within a fifth of travel: no
        {-1, 0.3f, true},   {-1, 0.15f, false},  // nearly stopped: reverse takes over instead
        {0.5f, 5, false},                        // throttle with the roll
    };
    for (const auto& c : cases) {
        test::DriveRig rig(true);
        rig.cc->abs = false;
        rig.cc->transmission.gear = 3;
        rig.step();
        rig.input().setAxisOverride("Vertical", c.throttle);
        rig.rb->setVelocity({0, 0, c.speed});
        rig.step(2);
        EXPECT_EQ(rig.cc->brake, c.brakes) << c.throttle << " at " << c.speed;
        for (WheelCollider* w : rig.wheels)
            EXPECT_EQ(w->brakeTorque, c.brakes ? 7500.0f : 0.0f) << c.throttle << " at " << c.speed;
    }
}

TEST(CarController, AntiLockGivesEachWheelItsOwnLimitWhileTheWheelsTurn) {
    // Wheels spun up on the road, then lifted clear of it to coast, the body then moving so fast
    // that the wheels' rpm lies between 2 and 5 times its speed: the left wheels keep a quarter of
    // the brake, the right ones (whose limit is 5 times the speed) are let go.
    test::DriveRig rig(false);
    rig.step(25);  // settles on its wheels
    rig.input().setAxisOverride("Vertical", 1);
    rig.step(100);
    rig.input().setAxisOverride("Vertical", std::nullopt);
    rig.rb->setUseGravity(false);
    rig.car->transform().setPosition(rig.car->transform().position() + Vec3{0, 50, 0});
    rig.rb->setVelocity({0, 0, 0});
    rig.step(2);
    float slowest = 1e9f, fastest = 0;
    for (WheelCollider* w : rig.wheels) {
        slowest = std::min(slowest, std::fabs(w->rpm()));
        fastest = std::max(fastest, std::fabs(w->rpm()));
    }
    ASSERT_GT(slowest, 20.0f) << "the wheels turn";
    const float speed = (slowest + fastest) / 2 / 3.5f;
    rig.rb->setVelocity({0, 0, speed});
    rig.step();
    for (WheelCollider* w : rig.wheels) {
        ASSERT_GT(std::fabs(w->rpm()), 2 * speed);
        ASSERT_LT(std::fabs(w->rpm()), 5 * speed);
    }
    rig.input().pressKey(Key::Space);
    rig.step();
    EXPECT_EQ(rig.wheels[0]->brakeTorque, 7500.0f) << "front left";
    EXPECT_EQ(rig.wheels[2]->brakeTorque, 7500.0f) << "rear left";
    EXPECT_EQ(rig.wheels[1]->brakeTorque, 0.0f) << "front right";
    EXPECT_EQ(rig.wheels[3]->brakeTorque, 0.0f) << "rear right";
}

TEST(CarController, HoldingReverseBrakesTheForwardRollThenDrivesBackwards) {
    test::DriveRig rig(false);
    rig.step(25);  // settles on its wheels
    rig.input().setAxisOverride("Vertical", 1);
    rig.step(150);
    ASSERT_GT(rig.cc->velocity, 2.0f) << "under way forwards";
    rig.input().setAxisOverride("Vertical", -1);
    bool braked = false;
    for (int k = 0; k < 250 && rig.cc->velocity > 0; ++k) {
        rig.step();
        braked = braked || rig.cc->brake;
    }
    EXPECT_TRUE(braked) << "reverse against the roll brakes first";
    const float stoppedAt = rig.car->transform().position().z;
    rig.step(150);
    EXPECT_EQ(rig.cc->transmission.gear, 0) << "reverse";
    EXPECT_LT(rig.cc->velocity, -1.0f) << "and then drives backwards";
    EXPECT_EQ(rig.cc->direction, -1);
    EXPECT_LT(rig.car->transform().position().z, stoppedAt - 1.0f) << "back past where it stopped";
}

TEST(CarController, WheelModelsTakeThePhysicsWheelPoses) {
    test::DriveRig rig(false);
    // The model is not a child of the car, so it reaches the wheel only if the controller moves it
    // there.
    GameObject& model = rig.s.world.create("Model");
    rig.cc->axleInfos[0].leftWheel.visual = &model;
    rig.step(10);
    Vec3 p;
    Quat q;
    rig.wheels[0]->getWorldPose(p, q);
    EXPECT_LT(distance(model.transform().position(), p), 1e-4f);
}

// Nothing here sets tractor, so the controller has to find the car itself. axleNo comes out as 4
// for two axles of two wheels. The brake key takes each trailer wheel from no brake torque to
// 25000.
TEST(TrailerController, BrakesItsWheelsWithTheTractor) {
    test::DriveRig rig(false);
    GameObject* trailer = nullptr;
    TrailerController* tc = nullptr;
    WheelCollider* tw[4] = {};
    rig.s.world.build([&](World& w) {
        trailer = &w.create("Trailer");
        trailer->transform().setPosition({0, 0.8f, -5});
        trailer->addComponent<Rigidbody>().setMass(600);
        trailer->addComponent<BoxCollider>(Vec3{1.6f, 0.4f, 3});
        trailer->addComponent<FixedJoint>(rig.rb);
        tc = &trailer->addComponent<TrailerController>();
        tc->trailerAxleInfos.resize(2);
        for (int i = 0; i < 4; ++i) {
            GameObject& g = w.create("TWheel" + std::to_string(i), *trailer);
            g.transform().setLocalPosition({i % 2 ? 0.8f : -0.8f, -0.3f, i < 2 ? 0.8f : -0.8f});
            tw[i] = &g.addComponent<WheelCollider>();
        }
        for (int a = 0; a < 2; ++a) {
            tc->trailerAxleInfos[size_t(a)].leftWheel.collider = tw[2 * a];
            tc->trailerAxleInfos[size_t(a)].rightWheel.collider = tw[2 * a + 1];
        }
    });
    rig.step(2);
    EXPECT_EQ(tc->axleNo, 4.0f);
    EXPECT_EQ(tc->tractor.get(), rig.car);
    for (WheelCollider* w : tw) {
        EXPECT_EQ(w->brakeTorque, 0.0f);
        EXPECT_EQ(w->motorTorque, 5.0f);
    }
    rig.input().pressKey(Key::Space);
    rig.step(2);
    for (WheelCollider* w : tw) EXPECT_EQ(w->brakeTorque, 25000.0f);
}

namespace {
// Finds a label by its exact rectangle and returns the first match or null. The pointer leads into
// the gui's command list, so read it before running another frame.
const GuiCommand* labelAt(const Gui& gui, Rect r) {
    for (const GuiCommand& c : gui.commands())
        if (c.kind == GuiCommand::Kind::Label && c.rect == r) return &c;
    return nullptr;
}
}  // namespace

TEST(CarController, PanelShowsGearSpeedAndAxlesAndItsSwitchesWork) {
    test::DriveRig rig(true);
    rig.step();
    // Speed and gear are set after the physics step, and the 0.001 s frame is too short to bring
    // on another 0.02 s step that could replace them. The panel thus draws 10 m/s as 36 km/h and
    // gear 1 as N.
    rig.cc->speed = 10;
    rig.cc->transmission.gear = 1;
    rig.s.world.frame(0.001);
    const Gui& gui = rig.s.world.gui();
    ASSERT_NE(gui.findText("SPEED:\t36km/h"), nullptr);
    EXPECT_EQ(gui.findText("SPEED:")->rect, (Rect{1280 - 200, 720 - 50, 60, 50}));
    const GuiCommand* gear = labelAt(gui, {1280 - 100, 720 - 100, 60, 50});
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->text, "N");
    EXPECT_EQ(gear->style.fontSize, 35);
    EXPECT_TRUE(gear->style.bold);
    ASSERT_NE(labelAt(gui, {90, 230 + 220 - 188, 100, 18}), nullptr);
    EXPECT_EQ(labelAt(gui, {90, 230 + 220 - 188, 100, 18})->text, "AXLE 2");
    EXPECT_NE(gui.findText("Red background - wheel slip"), nullptr);

    // A press on the AWD switch (top-left pixels 15..30, 20..35) turns it off.
    auto click = [&](float x, float yTop) {
        // Pointer y counts from the bottom edge, panel positions from the top. Press and release
        // each get their own frame so that both are noticed.
        rig.input().setPointer({x, 720 - yTop});
        rig.input().pressMouse(0);
        rig.s.world.frame(0.001);
        rig.input().releaseMouse(0);
        rig.s.world.frame(0.001);
    };
    ASSERT_TRUE(rig.cc->awd);
    click(20, 25);
    EXPECT_FALSE(rig.cc->awd);
    // Axle 1's "Powered" switch (25..40, 80..95) switches it off; then axle 2, the last driven
    // one, stays on.
    click(30, 85);
    EXPECT_FALSE(rig.cc->axleInfos[0].motor);
    rig.step();  // motorAxleCount follows at the next physics step
    // Axle 2's switch sits 220 pixels below axle 1's. Without the step before it, the count would
    // still include axle 1 and this would not be the last driven axle.
    click(30, 85 + 220);
    EXPECT_TRUE(rig.cc->axleInfos[1].motor);
}
