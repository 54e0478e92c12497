// The tow level's finish marker (LevelComplete), the load that must stay in its zone (drop) and the
// way to the lift stage (ThirdScript), each on real bodies passing real triggers.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ads/ads_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/rigidbody.h"
#include "shell/keys.h"
#include "support/test_names.h"
#include "tow/drop.h"
#include "tow/game_play.h"
#include "tow/level_complete.h"
#include "tow/third_script.h"

namespace {

// Sends simple bodies through trigger boxes in a bare physics scene to test LevelComplete, drop
// and ThirdScript one at a time, without the tow level around them. Plain objects stand in for
// panels and buttons, and fake ad networks count the interstitials. Each test first waits for the
// event itself, such as a marker disappearing, and measures delays from there. The step of 1/64 s
// is exact in binary, so 64 frames make one second without drift and a delay can be pinned down to
// two frames.
constexpr double kStep = 1.0 / 64.0;

struct TowTriggers : ::testing::Test {
    hr::LogCapture log;
    test::PhysicsScene s;
    hr::adnet::FakeAdNetworks fake;

    void SetUp() override {
        hr::Settings::deleteAll();
        // The ads are built on the fake networks and one of each interstitial kind is delivered up
        // front, so a request to show one does not fail for lack of an ad.
        fake.clearCalls();
        adstest::buildAds(s.world, fake);
        fake.deliver(adstest::kHigh);
        fake.deliver(adstest::kInter);
        // These values are static and outlive a test: a finish leaves StopCo set, the sound at 0
        // and the time scale near zero, which would bring the next test almost to a halt.
        GamePlay::StopCo = false;
        hr::Time::setTimeScale(1);
        hr::AudioListener::setVolume(1);
    }

    /// A body gliding along +X at 5 m/s without gravity, from `x`.
    hr::GameObject& glider(const char* name, float x, const char* tag = "Untagged", float z = 0) {
        hr::GameObject& g = s.box(name, {x, 0, z});
        g.setTag(tag);
        auto* rb = g.getComponent<hr::Rigidbody>();
        // Without gravity the body keeps to a straight line at a steady speed and needs no floor.
        rb->setUseGravity(false);
        // 5 m/s is about 0.08 m a step, so a body cannot jump over a marker in a single frame.
        rb->setVelocity({5, 0, 0});
        return g;
    }
    hr::GameObject& marker(const char* name, float x, const char* tag) {
        hr::GameObject& t = s.trigger(name, {x, 0, 0}, {1, 4, 4});
        t.setTag(tag);
        return t;
    }
    // For objects of which a test only asks whether they are active: created within build(), then
    // switched on or off.
    hr::GameObject& plain(const char* name, bool active) {
        hr::GameObject* o = nullptr;
        s.world.build([&](hr::World& w) { o = &w.create(name); });
        o->setActive(active);
        return *o;
    }
    /// Frames until `done` holds (at most `seconds`); false when it never did.
    bool runUntil(const std::function<bool()>& done, double seconds = 5) {
        // Five seconds make 320 frames. The condition is asked before each one and once more at
        // the end.
        for (int k = 0; k < int(seconds / kStep); ++k) {
            if (done()) return true;
            s.world.frame(kStep);
        }
        return done();
    }
    void run(double seconds) { s.world.runFor(seconds, kStep); }
    // Adds up both kinds, since the tests care that one ad was shown and not which network served
    // it.
    int interstitials() { return fake.count(adstest::kShowHigh) + fake.count(adstest::kShowInter); }
};

// --- LevelComplete -------------------------------------------------------------------------------

struct FinishCase {
    // `afterwards` is the progress expected once the marker was reached; a `panelAt` of 0 means
    // that the panel is up in the same frame.
    const char* name;
    int missionCheck;
    int afterwards;
    double panelAt;  // seconds after the marker
};
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

struct FinishMarker : TowTriggers, ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishMarker, ShowsThePanelAtOnceOrAfterTheUnlockNewsThenAnInterstitialASecondLater) {
    const FinishCase& c = GetParam();
    hr::Settings::setInt(keys::Level, 5);
    hr::Settings::setInt(keys::MissionCheck, c.missionCheck);
    hr::GameObject& vehicle = glider("Vehicle", 0);
    auto& finish = vehicle.addComponent<LevelComplete>();
    finish.CompletePanel = &plain("CompletePanel", false);
    finish.NextBtn = &plain("NextBtn", true);
    marker("Cube", 3, LevelComplete::kFinishTag);
    // The marker is removed on arrival, so its disappearance is time zero for every delay below.
    ASSERT_TRUE(runUntil([&] { return !s.world.findPath("Cube"); }));

    EXPECT_TRUE(GamePlay::StopCo);
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f);
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), c.afterwards);
    // The news of an unlocked mission is logged only when the progress actually moves, here from 5
    // to 6.
    EXPECT_EQ(log.count("6 is the next mission "), c.missionCheck == 5 ? 1 : 0);
    EXPECT_TRUE(finish.NextBtn->activeSelf());  // only the last level hides Next
    if (c.panelAt > 0) {
        // Closes in on the delay from both sides: with 3 s the panel must still be hidden after
        // about 2.97 s and be up two frames later.
        run(c.panelAt - 2 * kStep);
        EXPECT_FALSE(finish.CompletePanel->activeSelf());
        run(2 * kStep);
    }
    EXPECT_TRUE(finish.CompletePanel->activeSelf());
    // The second before the ad counts from the panel, not from the marker, so it holds for the
    // delayed case as well.
    run(1.0 - 2 * kStep);
    EXPECT_EQ(interstitials(), 0);
    EXPECT_EQ(hr::Time::timeScale(), 1.0f);
    run(2 * kStep);
    EXPECT_EQ(interstitials(), 1);
    // The game slows down together with the ad; two frames earlier it still ran at full speed.
    EXPECT_EQ(hr::Time::timeScale(), 0.0001f);
    // The vehicle is not held by this finish.
    auto* rb = vehicle.getComponent<hr::Rigidbody>();
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(rb->constraints(), uint32_t(hr::kFreezeNone));
}

// The level is 5 in each case. A progress of 7 or 3 stays as it is and the panel comes at once;
// only the equal 5 goes up to 6, and then the panel waits 3 s.
INSTANTIATE_TEST_SUITE_P(MissionCheck, FinishMarker,
                         ::testing::Values(FinishCase{"above the level", 7, 7, 0},
                                           FinishCase{"below the level", 3, 3, 0},
                                           FinishCase{"equal to the level", 5, 6, 3}),
                         [](const auto& info) { return test::caseName(info.param.name); });

TEST_F(TowTriggers, EveryEnteringColliderIsLoggedAndOnlyTheFinishMarkerFinishesTheLastLevelWithoutNext) {
    hr::Settings::setInt(keys::Level, 13);
    // Progress 14 differs from level 13, so nothing is unlocked and the panel does not wait.
    hr::Settings::setInt(keys::MissionCheck, 14);
    hr::GameObject& vehicle = glider("Vehicle", 0);
    auto& finish = vehicle.addComponent<LevelComplete>();
    finish.CompletePanel = &plain("CompletePanel", false);
    finish.NextBtn = &plain("NextBtn", true);
    // Placed ahead of the finish marker, so the vehicle meets it first and its effect can be
    // checked while the finish is still to come.
    marker("Checkpoint", 2, "CheckPoints");
    marker("Cube", 4, LevelComplete::kFinishTag);
    ASSERT_TRUE(runUntil([&] { return log.count("in trigger check") == 1; }));
    EXPECT_TRUE(s.world.findPath("Checkpoint"));  // not a marker: left alone
    EXPECT_FALSE(GamePlay::StopCo);
    ASSERT_TRUE(runUntil([&] { return !s.world.findPath("Cube"); }));
    EXPECT_EQ(log.count("in trigger check"), 2);
    EXPECT_FALSE(finish.NextBtn->activeSelf());
    EXPECT_TRUE(finish.CompletePanel->activeSelf());
    // The panel is up already; the sequence still running is the one that brings the interstitial
    // a second later.
    EXPECT_EQ(finish.runningSequenceCount(), 1);
}

// --- drop ----------------------------------------------------------------------------------------

struct LoadZone : TowTriggers {
    // Null until build() has run, so each test calls that first.
    drop* zone = nullptr;
    void build() {
        hr::GameObject& z = s.trigger("Zone", {0, 0, 0}, {3, 4, 6});
        zone = &z.addComponent<drop>();
        // Starts switched on, unlike the two panels, because losing the load has to switch it off.
        zone->alllevels = &plain("alllevels", true);
        zone->failpanel = &plain("failpanel", false);
        zone->nextcarefull = &plain("nextcarefull", false);
    }
};

TEST_F(LoadZone, ALoadThatSlidesOutWarnsAtOnceAndFailsTwoSecondsLaterAtTimeScaleOneThousandth) {
    build();
    // Starts inside the zone and glides out of it; leaving is what counts as the loss.
    glider("Crate", 0, "droping");
    ASSERT_TRUE(runUntil([&] { return zone->nextcarefull->activeSelf(); }));
    EXPECT_FALSE(zone->alllevels->activeSelf());
    EXPECT_FALSE(zone->failpanel->activeSelf());
    // Two frames short of the 2 s, the panel and the ad must both still be missing.
    run(2.0 - 2 * kStep);
    EXPECT_FALSE(zone->failpanel->activeSelf());
    EXPECT_EQ(interstitials(), 0);
    run(2 * kStep);
    EXPECT_TRUE(zone->failpanel->activeSelf());
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 0.001f) << "the lost load holds the game at a thousandth";
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_FALSE(GamePlay::StopCo);  // the countdown is not this zone's business
}

TEST_F(LoadZone, EachLoadThatLeavesStartsItsOwnLossAndOtherBodiesOrRemovedLoadsStartNone) {
    build();
    // Side by side across the zone, apart from one another.
    glider("Crate", 0, "droping", -2.2f);
    // Starts 0.6 m behind the crate and so leaves about 0.12 s after it, which keeps the two
    // losses apart in time.
    glider("Barrel", -0.6f, "droping", -0.8f);
    // Starts ahead of both loads, so it has already left when they do; had it started a loss, the
    // count of two below would come too early.
    glider("Vehicle", 0.3f, "Untagged", 0.6f);
    hr::GameObject& kept = glider("Kept", -0.8f, "droping", 2.0f);
    kept.getComponent<hr::Rigidbody>()->setVelocity({0, 0, 0});
    // Gives the zone time to notice the standing load before it is taken away.
    run(0.2);
    hr::destroy(kept);  // taken away inside the zone: not lost
    ASSERT_TRUE(runUntil([&] { return zone->runningSequenceCount() == 2; }, 2));
    // The first loss slows the game to a crawl; back at full speed the second one follows.
    ASSERT_TRUE(runUntil([&] { return zone->failpanel->activeSelf(); }, 3));
    // The first loss is done and the second is still waiting, slowed down with the rest of the
    // game.
    EXPECT_EQ(zone->runningSequenceCount(), 1);
    // Hidden again by hand, so that seeing it once more can only be the work of the second loss.
    // That one is about 0.12 s behind, and half a second at full speed is enough for it.
    zone->failpanel->setActive(false);
    hr::Time::setTimeScale(1);
    run(0.5);
    EXPECT_TRUE(zone->failpanel->activeSelf());
    EXPECT_EQ(zone->runningSequenceCount(), 0);
}

// --- ThirdScript ---------------------------------------------------------------------------------

TEST_F(TowTriggers, ReachingTheLiftSpotSwapsTheJoystickForTheLiftControlsAndHoldsTheVehicleUnfrozenKinematically) {
    // The stage is not given this object: ThirdScript has to find it by its name, which the check
    // on `target` confirms.
    hr::GameObject& cylinder = plain("Cylinder", true);
    cylinder.transform().setPosition({10, 0, 10});
    hr::GameObject& vehicle = glider("Vehicle", 0);
    auto& stage = vehicle.addComponent<ThirdScript>();
    stage.arrow = &plain("arrow", true);
    stage.Buton1 = &plain("Buton1", false);
    stage.Buton2 = &plain("Buton2", false);
    stage.ButonHand = &plain("ButonHand", false);
    stage.CameraOn = &plain("CameraOn", false);
    stage.JoyStick = &plain("JoyStick", true);
    marker("Spot", 4, ThirdScript::kSpotTag);
    s.world.frame(kStep);
    ASSERT_EQ(stage.target.get(), &cylinder);
    hr::Vec3 ahead = stage.arrow->transform().forward();
    // The arrow stands at the origin and the target at (10, 0, 10), so the unit direction is 10 /
    // 14.142 = 0.7071 on both axes.
    EXPECT_NEAR(ahead.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(ahead.z, 0.7071f, 1e-3f);

    // The spot is removed on arrival, and the whole swap of the controls must be complete by then.
    ASSERT_TRUE(runUntil([&] { return !s.world.findPath("Spot"); }));
    EXPECT_FALSE(stage.flag);
    EXPECT_FALSE(stage.arrow->activeSelf());
    for (auto* shown : {&stage.Buton1, &stage.Buton2, &stage.ButonHand, &stage.CameraOn})
        EXPECT_TRUE((*shown)->activeSelf());
    EXPECT_FALSE(stage.JoyStick->activeSelf());
    auto* rb = vehicle.getComponent<hr::Rigidbody>();
    // The vehicle is held by frozen axes while its body stays dynamic, unlike the hook-up, which
    // makes the body kinematic.
    EXPECT_EQ(rb->constraints(), uint32_t(hr::kFreezeAll));
    EXPECT_FALSE(rb->isKinematic());
    // The vehicle stays put and the arrow no longer turns.
    const hr::Vec3 at = vehicle.transform().position();
    // Moves the target to the other side: an arrow that still followed it would turn to x =
    // -0.7071, so an unchanged x shows that the aiming has stopped.
    cylinder.transform().setPosition({-10, 0, 10});
    run(0.5);
    EXPECT_LT(hr::distance(vehicle.transform().position(), at), 1e-3f);
    EXPECT_NEAR(stage.arrow->transform().forward().x, ahead.x, 1e-5f);
    EXPECT_GE(log.count("in trigger check"), 1);
}

}  // namespace
