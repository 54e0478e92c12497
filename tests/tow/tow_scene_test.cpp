// The real tow level scene with real physics: the autopilot completes all fourteen levels, a level
// is lost by water and by the countdown, the hook-up hitches the waiting car, and the level drives
// the tow vehicle the tow menu chose.

#include "content/tow/tow_scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "content/scenes.h"
#include "content/tow/tow_briefing.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/hitch_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/ui/text.h"
#include "platform/vehicles/mobile_controls.h"
#include "shell/keys.h"
#include "support/game_world.h"
#include "support/playtest_run.h"
#include "tow/game_play.h"
#include "tow/tow_hook_up.h"

namespace {

// Runs the real Gameplay scene frame by frame at 60 Hz and judges it by what GamePlay reports,
// above all its endReason(). Scene tests write their choices to the settings before the load,
// since the scene is built from them, and then set the vehicle down where something should happen
// instead of driving a route. The briefing texts are also checked straight from the level data,
// without a scene. The autoplay tests play the whole mode through test::runGame and read its exit
// status, printed output and, in one case, the settings it saved.
struct TowScene : ::testing::Test {
    hr::World world;
    void SetUp() override { test::freshGameWorld(world); }
    // Writes only the level, so other settings a test made beforehand still count. GamePlay::ins
    // is asked for after one frame has run, and InstExit() closes the instructions so that play
    // begins. A test that starts a second level must go on with the newly returned reference.
    GamePlay& start(int level) {
        hr::Settings::setInt(keys::Level, level);
        EXPECT_TRUE(world.loadSceneNow("Gameplay"));
        world.frame(1.0 / 60);  // set-up
        EXPECT_TRUE(GamePlay::ins);
        GamePlay::ins->InstExit();
        return *GamePlay::ins;
    }
    // Asks `done` before each frame, so a condition that already holds costs no frame. The limit
    // is in game seconds (3 means about 180 frames) and running out of it is silent: the caller
    // has to check the outcome itself.
    void runUntil(const std::function<bool()>& done, double limit) {
        for (double t = 0; t < limit && !done(); t += 1.0 / 60) world.frame(1.0 / 60);
    }
    // The reason stays empty while the level is being played, and both a loss and a win fill it.
    void runUntilEnded(GamePlay& game, double limit) {
        runUntil([&] { return !game.endReason().empty(); }, limit);
    }
};

TEST_F(TowScene, DrivingIntoAPondFailsTheLevel) {
    GamePlay& game = start(4);
    hr::GameObject* pond = world.find("Level_4/Water_0");
    ASSERT_NE(pond, nullptr);
    game.transform().setPosition(pond->transform().position() + hr::Vec3{0, 0.6f, 0});
    runUntilEnded(game, 3);
    EXPECT_EQ(game.endReason(), "water");
    // The reason is there before the panel is, so the panel gets 2.6 s more to come up.
    world.runFor(2.6);
    EXPECT_TRUE(game.GameOverPanel->activeSelf());
}

TEST_F(TowScene, TwoLevelsHaveADarkZoneThatFadesTheSceneWhileTheTowVehicleIsInside) {
    for (int level : {0, 2}) {
        GamePlay& game = start(level);
        world.runFor(0.3);
        auto* sun = world.find("Sun")->getComponent<hr::Light>();
        // Taken before the vehicle enters, so the limits below are relative to each level's own
        // light: a sun of 1.0 has to sink below 0.6, a fog density of 0.01 has to rise above 0.02.
        const float bright = sun->intensity, fog = hr::RenderSettings::fogDensity();
        hr::GameObject* zone = world.find("Level_" + std::to_string(level) + "/DarkZone_0");
        ASSERT_NE(zone, nullptr) << level;
        const hr::Vec3 outside = game.transform().position();
        game.transform().setPosition(zone->transform().position() + hr::Vec3{0, 1.5f, 0});
        world.runFor(4);
        EXPECT_LT(sun->intensity, bright * 0.6f) << level;
        EXPECT_GT(hr::RenderSettings::fogDensity(), fog * 2) << level;
        game.transform().setPosition(outside);
        // The way out is checked far more tightly than the way in, to within 0.02 of the first
        // intensity instead of merely below 60 % of it, and gets 25 s where the way in gets 4.
        world.runFor(25);
        EXPECT_NEAR(sun->intensity, bright, 0.02f) << level;
        EXPECT_NEAR(hr::RenderSettings::fogDensity(), fog, 0.0005f) << level;
    }
}

TEST_F(TowScene, TheBriefingTypesOutOnTheInstructionPanel) {
    // Loads the scene by hand, because start() would close the instructions this test wants to
    // read.
    hr::Settings::setInt(keys::Level, 1);
    ASSERT_TRUE(world.loadSceneNow("Gameplay"));
    world.runFor(1);
    ASSERT_TRUE(GamePlay::ins);
    hr::Transform* area = GamePlay::ins->InstructionPanel->transform().find("Card")->find("BriefingText");
    ASSERT_NE(area, nullptr);
    const std::string& typed = area->gameObject().getComponent<hr::Text>()->text;
    const std::string full = content::towBriefings(*content::loadTowLevels())[1];
    EXPECT_FALSE(typed.empty());
    // rfind from position 0 can match only at the very start, so this asks whether the typed text
    // is a prefix of the full one. An empty text would pass it too, which is why emptiness is
    // ruled out first.
    EXPECT_EQ(full.rfind(typed, 0), 0u) << typed;
    EXPECT_NE(full.find("HOOK UP"), std::string::npos) << "level 1 pulls a car";
}

TEST(TowBriefings, EachLevelsBriefingNamesItsTask) {
    auto levels = content::loadTowLevels();
    ASSERT_TRUE(levels);
    const auto briefings = content::towBriefings(*levels);
    // Fatal on a mismatch, as the loop uses the same index for both lists.
    ASSERT_EQ(briefings.size(), levels->levels.size());
    for (size_t k = 0; k < briefings.size(); ++k) {
        const content::TowLevel& t = levels->levels[k];
        const std::string& b = briefings[k];
        SCOPED_TRACE(b);
        // Each line compares two truth values, so it works both ways: the phrase must be there
        // when the level has the task and must be missing when it has not.
        EXPECT_EQ(b.find("TOW IT") != std::string::npos, t.pullsCar()) << "level " << k;
        EXPECT_EQ(b.find("LIFT") != std::string::npos, t.stages.lift) << "level " << k;
        EXPECT_EQ(b.find("FINISH MARKER") != std::string::npos, t.stages.cubeFinish) << "level " << k;
        EXPECT_EQ(b.find("MUST STAY ON") != std::string::npos, t.stages.load) << "level " << k;
    }
}

TEST_F(TowScene, TheCountdownRunningOutFailsTheLevel) {
    GamePlay& game = start(0);
    // Cuts the countdown after the scene has set its own; the 4 s limit leaves the 2 s clock ample
    // room to run out.
    game.LevelTime = 2;
    runUntilEnded(game, 4);
    EXPECT_EQ(game.endReason(), "time");
}

/// Puts the vehicle straight into the parking zone, as if the gates before it were passed, and
/// runs until the hook-up scene has begun.
void parkForHookUp(TowScene& t, GamePlay& game) {
    hr::GameObject* zone = nullptr;
    // Stops at the first gate with the parking tag and keeps its index.
    for (size_t k = 0; k < game.CheckPoint.size() && !zone; ++k)
        if (game.CheckPoint[k] && game.CheckPoint[k]->compareTag("Bus_Park")) {
            zone = game.CheckPoint[k].get();
            // `i` is the index of the gate that is due, and GamePlay moves it on as gates are
            // taken. Without this the zone would be reached out of turn.
            game.i = int(k);
        }
    ASSERT_NE(zone, nullptr);
    // Gates further along the route can still be switched off, and the vehicle could not enter
    // such a zone.
    zone->setActive(true);
    game.transform().setPosition(zone->transform().position() + hr::Vec3{0, 0.6f, 0});
    game.transform().setRotation(zone->transform().rotation());
    t.runUntil([&] { return game.hookedUp(); }, 4);
    ASSERT_TRUE(game.hookedUp());
}

TEST_F(TowScene, TheHookUpHitchesTheWaitingCarAndLetsTheVehicleDriveOffWithIt) {
    GamePlay& game = start(3);
    // The car waiting on level 3; the hook-up must end up holding this same object.
    hr::GameObject* car = game.JoinCars[1].get();
    ASSERT_TRUE(car && car->activeInHierarchy());
    parkForHookUp(*this, game);
    // A fatal assertion inside the helper leaves only the helper, so the test has to stop itself
    // here or it would go on with a vehicle that was not parked.
    if (HasFatalFailure()) return;
    auto* body = game.gameObject().getComponent<hr::Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    auto* controls = game.gameObject().getComponent<hr::MobileControls>();
    ASSERT_NE(controls, nullptr);
    world.frame(1.0 / 60);
    EXPECT_FALSE(controls->enabled()) << "no wheel or pedals while the vehicle is held for the hook-up";
    TowHookUp* hookUp = game.join1->transform().child(0)->gameObject().getComponent<TowHookUp>();
    ASSERT_NE(hookUp, nullptr);
    // The clock starts a frame after the parking was seen, so the measured time comes out slightly
    // short; the 0.05 s tolerance below is three frames at 60 Hz.
    double t0 = hr::Time::time();
    bool sawView = false;
    runUntil(
        [&] {
            // Latched, because the camera is on only during the hook-up and is off again when the
            // test looks at it afterwards.
            sawView = sawView || game.CameraView->activeSelf();
            return hookUp->hitched();
        },
        8);
    // 2 s before the arm, 1.5 s before the fork, whose lift takes 1 s.
    EXPECT_NEAR(hr::Time::time() - t0, 4.5, 0.05);
    EXPECT_TRUE(sawView) << "the hook-up is watched from its own camera";
    ASSERT_TRUE(hookUp->hitched());
    EXPECT_EQ(hookUp->car(), car);
    EXPECT_FALSE(body->isKinematic()) << "let go once the car hangs on the lift";
    world.frame(1.0 / 60);
    EXPECT_TRUE(controls->enabled()) << "and the controls are back";
    EXPECT_FALSE(game.CameraView->activeSelf());
    // The joint sits on the car, not on the tow vehicle, and gets a frame before it is asked
    // whether it has engaged.
    auto* hitch = car->getComponent<hr::HitchJoint>();
    ASSERT_NE(hitch, nullptr);
    world.frame(1.0 / 60);
    EXPECT_TRUE(hitch->engaged());

    const hr::Vec3 carFrom = car->transform().position();
    // Measured once the car hangs on the lift: the drive must keep this distance to within 0.5, so
    // a car left behind or torn loose shows up even if it moved.
    const float gap = (game.transform().position() - carFrom).length();
    world.input().setAxisOverride("Vertical", 1.0f);
    world.runFor(4.0);
    // An empty override gives the axis back, so the throttle does not stay pressed.
    world.input().setAxisOverride("Vertical", std::nullopt);
    EXPECT_GT((car->transform().position() - carFrom).length(), 10.0f) << "the car came along";
    EXPECT_NEAR((game.transform().position() - car->transform().position()).length(), gap, 0.5f);
    EXPECT_TRUE(game.endReason().empty());
}

TEST_F(TowScene, AHookUpThatEndsAfterTheCountdownFailedTheLevelLeavesTheVehicleFrozen) {
    GamePlay& game = start(3);
    parkForHookUp(*this, game);
    if (HasFatalFailure()) return;
    // The countdown runs out while the arm is still on its way (the hook-up takes 4.5 s; the
    // failure holds the game 3.5 s after it began).
    world.runFor(2.0);
    // Fails the level directly instead of waiting for the clock. Counted from the parking, the
    // failure begins at about 2 s and holds the game until about 5.5 s, while the hook-up ends at
    // about 4.5 s, so its end falls inside the held time.
    game.OnGameOver();
    TowHookUp* hookUp = game.join1->transform().child(0)->gameObject().getComponent<TowHookUp>();
    ASSERT_NE(hookUp, nullptr);
    // The hook-up has to run to its end despite the failure, because that end is the moment which
    // lets the vehicle go on a level still being played.
    runUntil([&] { return hookUp->hitched(); }, 8);
    ASSERT_TRUE(hookUp->hitched());
    ASSERT_EQ(game.endReason(), "time");
    auto* body = game.gameObject().getComponent<hr::Rigidbody>();
    EXPECT_TRUE(body->isKinematic()) << "the failed level holds its vehicle";
    const hr::Vec3 from = game.transform().position();
    // Full throttle for 2 s would show at once if the body had been released.
    world.input().setAxisOverride("Vertical", 1.0f);
    world.runFor(2.0);
    world.input().setAxisOverride("Vertical", std::nullopt);
    EXPECT_LT((game.transform().position() - from).length(), 0.05f) << "nothing moves until the panel holds the game";
}

// `driven` is the index expected once the lock and the range have been applied to `carNo`;
// `missionCheck` is the progress that decides the lock.
struct VehicleCase {
    const char* name;
    int carNo, missionCheck, driven;
};
// Found by googletest through overload lookup, so a failing case is printed by its name and not as
// raw bytes.
void PrintTo(const VehicleCase& c, std::ostream* os) { *os << c.name; }
class TowVehicleChoice : public TowScene, public ::testing::WithParamInterface<VehicleCase> {};

TEST_P(TowVehicleChoice, TheLevelDrivesTheChosenVehicleButNeverALockedOne) {
    hr::Settings::setInt(keys::CarNo, GetParam().carNo);
    hr::Settings::setInt(keys::MissionCheck, GetParam().missionCheck);
    // Asks the choosing function on its own first, then the loaded scene, so a failure tells
    // whether the choice or the scene is at fault.
    EXPECT_EQ(content::towVehicleToDrive(), GetParam().driven);
    GamePlay& game = start(2);
    EXPECT_EQ(game.gameObject().name(), "TowVehicle_" + std::to_string(GetParam().driven));
}

// The two middle cases sit on either side of the lock: vehicle 1 is driven at progress 7 but falls
// back to 0 at progress 6. Number 5 falls back to 0 as well, whatever the progress.
INSTANTIATE_TEST_SUITE_P(Choices, TowVehicleChoice,
                         ::testing::Values(VehicleCase{"First", 0, 9, 0}, VehicleCase{"SecondUnlocked", 1, 7, 1},
                                           VehicleCase{"SecondLocked", 1, 6, 0}, VehicleCase{"Unknown", 5, 9, 0}),
                         [](const ::testing::TestParamInfo<VehicleCase>& i) { return std::string(i.param.name); });

TEST(TowAutoplay, TheAutopilotCompletesEveryTowLevelPullingTheCarsOfTheOddOnes) {
    test::DataDir dir;
    const test::Played run =
        test::runGame("--headless --ads off --seed 7 --autoplay --keep-progress --mode tow --all-levels", dir);
    const std::string& out = run.out;
    EXPECT_EQ(run.status, 0) << out;
    // The colon after the number keeps the levels apart: "level 1: " does not match inside "level
    // 11: ".
    for (int level = 0; level < 14; ++level)
        EXPECT_NE(out.find("level " + std::to_string(level) + ": completed, "), std::string::npos) << out;
    // A double negation: this passes when " +0 coins" does appear in the output.
    EXPECT_EQ(out.find(" +0 coins") == std::string::npos, false) << "the tow mode pays no coins";
    // Opens the file the finished run left behind, to check what was saved and not only what was
    // printed: progress 14 means all fourteen levels were passed.
    ASSERT_TRUE(hr::Settings::open(dir.path() + "/settings.db"));
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 14);
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 0);
    hr::Settings::close();
}

// The tow levels played after an earlier run's progress (every level open, its records) used to take
// another course than on a fresh folder; an autoplay run now starts from a fresh progress whatever
// the folder holds, and only --keep-progress plays on from it.
TEST(TowAutoplay, ARunOnAFolderAnEarlierRunFilledPlaysAsOnAFreshOne) {
    // "state hash " is 11 characters long, so 27 takes the label and the 16 characters after it. A
    // run that printed no hash gives "none".
    auto hashOf = [](const test::Played& run) {
        size_t at = run.out.find("state hash ");
        return at == std::string::npos ? std::string("none") : run.out.substr(at, 27);
    };
    const std::string args = "--headless --ads off --seed 3 --autoplay --mode tow --all-levels";
    test::DataDir dir;
    // The folder is still empty here, so keeping the progress changes nothing for this run, but it
    // fills the folder for the two that follow.
    const test::Played first = test::runGame(args + " --keep-progress", dir, true);
    const std::string fresh = hashOf(first);
    ASSERT_EQ(first.status, 0);
    // Without this check two runs that both lack a hash would compare equal.
    ASSERT_NE(fresh, "none");
    EXPECT_EQ(hashOf(test::runGame(args, dir, true)), fresh);
    // Has to come last: it needs the progress that the earlier runs left in the folder.
    EXPECT_NE(hashOf(test::runGame(args + " --keep-progress", dir, true)), fresh)
        << "played on from the saved progress, the run takes another course";
}

// With ads on, each result panel shows an interstitial that stays up until closed; the lift levels
// are worked from buttons it covers, so the autopilot has to close it as a player does.
TEST(TowAutoplay, WithAdsOnTheLiftLevelsStillCompleteAfterAnInterstitial) {
    test::DataDir dir;
    // Unlike the other runs here, this one does not switch the ads off.
    const test::Played run = test::runGame("--headless --seed 1 --autoplay --mode tow --all-levels", dir);
    const std::string& out = run.out;
    EXPECT_EQ(run.status, 0) << out;
    for (int level : {8, 10, 12})
        EXPECT_NE(out.find("level " + std::to_string(level) + ": completed, "), std::string::npos) << out;
}

}  // namespace
