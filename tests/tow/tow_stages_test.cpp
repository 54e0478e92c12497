// The tow levels' extra tasks in the real tow scene: where the shipped levels put them, the lift
// stage worked through its buttons and slider to the finish at the dock, and the crate on the bed.

#include "content/tow/tow_stages.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/scenes.h"
#include "content/tow/tow_levels.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"
#include "shell/keys.h"
#include "support/game_world.h"
#include "support/test_names.h"
#include "tow/game_play.h"
#include "tow/third_script.h"

namespace {

// Checks the extra tasks of the tow levels at three depths: the shipped level data, the parser's
// rules on small made-up levels, and the tasks played in the real scene. The scene tests load a
// level with a chosen progress, set the vehicle down on markers and press the real on-screen
// buttons, then follow the objects and GamePlay's counter and endReason(). Time moves in frames of
// this length throughout, so waits and limits are game seconds and not real ones.
constexpr double kFrame = 1.0 / 60;

TEST(TowStages, EveryTaskIsOnTwoLevelsOrMoreAndTheLaterLevelsCombineMore) {
    auto levels = content::loadTowLevels();
    ASSERT_TRUE(levels);
    int cube = 0, load = 0, lift = 0, early = 0, late = 0;
    for (const content::TowLevel& l : levels->levels) {
        const content::TowStages& s = l.stages;
        // The `||` gives at most 1, so a level counts once here whichever of the two ways it ends.
        cube += s.cubeFinish || s.lift;  // the lift stage ends at a finish marker too
        load += s.load;
        lift += s.lift;
        (l.path.index < 7 ? early : late) += int(s.cubeFinish) + int(s.load) + int(s.lift);
        // A level with a car to pull is left to that one job; the parser refuses the mix, as the
        // next test shows.
        if (l.pullsCar()) {
            EXPECT_FALSE(s.load || s.lift) << l.path.index;
        }
    }
    EXPECT_GE(cube, 2);
    EXPECT_GE(load, 2);
    EXPECT_GE(lift, 2);
    // These sums count tasks and not levels: a late level with both load and lift adds 2. Levels 0
    // to 6 are early, the rest late.
    EXPECT_GT(late, early);
}

TEST(TowStages, ALevelThatPullsACarTakesNoLoadAndNoLiftStage) {
    // Fourteen small levels; `odd` and `even` add to levels 1 and 2.
    auto text = [](const char* odd, const char* even) {
        // Builds the smallest level file these cases need. Odd levels have a "park" entry and so
        // pull a car, even ones do not; that is why a rule about pulled cars is tried on level 1
        // and the others on level 2.
        std::string levels;
        for (int k = 0; k < 14; ++k) {
            levels += std::string(k ? "," : "") + R"({"route": [[0,0],[10,0],[20,0],[30,0],[40,0],[50,0]])" +
                      (k % 2 ? R"(, "checkpoints": [1,3,4], "park": 2)" : R"(, "checkpoints": [1,2,3])") +
                      (k == 1 ? odd : "") + (k == 2 ? even : "") + "}";
        }
        return std::string(R"({"terrain": {}, "levels": [)") + levels + "]}";
    };
    // Load and lift together are allowed on a level without a car. This also proves the bare text
    // valid, so the refusals below come from what was added to it.
    ASSERT_TRUE(content::parseTowLevels(text("", R"(, "lift": true, "load": true)")));
    hr::LogCapture log;
    EXPECT_FALSE(content::parseTowLevels(text(R"(, "load": true)", "")));
    EXPECT_TRUE(log.contains("level 1 pulls a car: it takes no load and no lift stage"));
    // The lift stage brings its own finish marker, so asking for another one is refused instead of
    // being ignored.
    EXPECT_FALSE(content::parseTowLevels(text("", R"(, "lift": true, "cubeFinish": true)")));
    EXPECT_TRUE(log.contains("level 2 ends at the lift stage: it has no finish marker of its own"));
}

struct TowStageScene : ::testing::Test {
    hr::World world;
    void SetUp() override { test::freshGameWorld(world); }
    // The progress matters to how a win is shown: with a progress beyond the level, the complete
    // panel comes up at once.
    GamePlay& start(int level, int missionCheck) {
        hr::Settings::setInt(keys::Level, level);
        hr::Settings::setInt(keys::MissionCheck, missionCheck);
        EXPECT_TRUE(world.loadSceneNow("Gameplay"));
        world.frame(kFrame);
        EXPECT_TRUE(GamePlay::ins);
        GamePlay::ins->InstExit();
        return *GamePlay::ins;
    }
    // Asks once more after the last frame, so a condition that comes true just at the limit still
    // counts. The result is returned for the caller to assert on.
    bool runUntil(const std::function<bool()>& done, double limit) {
        for (double t = 0; t < limit && !done(); t += kFrame) world.frame(kFrame);
        return done();
    }
    // Throws for a missing object, so calls can be chained on the result; googletest reports the
    // exception as a failure of that test and names the path.
    hr::GameObject& obj(const std::string& path) {
        hr::GameObject* o = world.findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void tap(const std::string& path) {
        hr::Vec2 at = hr::ui::screenCenter(obj(path));
        // Expects nothing to lie over the button. Otherwise the press would land on whatever
        // covers it and the test would fail later, far from the cause.
        ASSERT_EQ(hr::ui::clickBlocker(world, obj(path)), "") << path;
        world.input().setPointer(at);
        // Press and release each get a frame of their own, so the UI sees the button go down and
        // then come up, as with a real tap.
        world.input().pressMouse(0);
        world.frame(kFrame);
        world.input().releaseMouse(0);
        world.frame(kFrame);
    }
    /// Puts the vehicle down on `marker`, as if driven there.
    void driveTo(GamePlay& game, const std::string& marker) {
        hr::GameObject& m = obj(marker);
        // A marker that is not yet due is switched off and could not notice the vehicle.
        m.setActive(true);
        game.transform().setPosition(m.transform().position() + hr::Vec3{0, 1.0f, 0});
        game.transform().setRotation(m.transform().rotation());
        // Speed left over from before the move would carry the vehicle off the marker again.
        game.gameObject().getComponent<hr::Rigidbody>()->setVelocity({0, 0, 0});
    }
};

TEST_F(TowStageScene, TheLiftStageIsWorkedWithItsButtonsAndSliderAndEndsWhenThePalletReachesTheDock) {
    // Progress 9 lies beyond level 8, so the win at the end unlocks nothing new.
    GamePlay& game = start(8, 9);
    auto* third = game.gameObject().getComponent<ThirdScript>();
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(third->target);
    EXPECT_EQ(third->target->name(), "Cylinder");
    EXPECT_EQ(obj("Level_8/CheckPoints")
                  .transform()
                  .child(obj("Level_8/CheckPoints").transform().childCount() - 2)
                  ->gameObject()
                  .tag(),
              "CheckPoint2");
    EXPECT_FALSE(obj("Buton1").activeSelf());
    EXPECT_FALSE(obj("LiftControls").activeSelf());
    hr::Slider& slider = *obj("SliderGame").getComponent<hr::Slider>();
    EXPECT_EQ(slider.value(), content::kLiftSliderMin);

    // The last gate hands the way over to the lift's own arrow, which goes in the very frame of
    // the arrival.
    game.Arrow->setActive(false);
    // Stands in for passing the last gate: the lift spot is switched on by hand, and the lift's
    // arrow has to follow within a frame.
    obj("Level_8/ThirdCheck").setActive(true);
    world.frame(kFrame);
    ASSERT_TRUE(obj("LiftArrow").activeSelf());
    const int passed = game.counter;
    driveTo(game, "Level_8/ThirdCheck");
    // `flag` falls when ThirdScript takes the arrival, so it marks the exact frame to look at the
    // arrow.
    ASSERT_TRUE(runUntil([&] { return !third->flag; }, 1));
    EXPECT_FALSE(obj("LiftArrow").activeSelf()) << "gone with the arrival";
    // The counter is read a frame later than the arrow, which must already be gone in the frame of
    // the arrival.
    world.frame(kFrame);
    EXPECT_EQ(game.counter, passed + 1) << "the lift spot is the route's last point on the counter";
    for (const char* shown : {"Buton1", "Buton2", "ButonHand", "CameraOn", "LiftControls"})
        EXPECT_TRUE(obj(shown).activeSelf()) << shown;
    EXPECT_FALSE(obj("JoyStick").activeSelf());
    EXPECT_FALSE(obj("Button1Hand").activeSelf());

    // The height at the bottom; the later heights are judged as a rise from here, so the test does
    // not depend on where the level puts the lift.
    const float down = obj("LiftPlatform").transform().position().y;
    tap("Buton1");
    EXPECT_TRUE(obj("Button1Hand").activeSelf());  // the hint moves on to STOP
    EXPECT_FALSE(obj("ButonHand").activeSelf());
    world.runFor(0.5, kFrame);
    tap("Buton2");  // STOP holds the pallet part-way
    // Half a second of lifting must leave the slider strictly between its ends, or the check that
    // STOP holds it would prove nothing.
    const float held = slider.value();
    EXPECT_GT(held, content::kLiftSliderMin);
    EXPECT_LT(held, content::kLiftSliderMax);
    world.runFor(0.5, kFrame);
    // Compared exactly: after STOP the slider may not creep even slightly.
    EXPECT_EQ(slider.value(), held);
    EXPECT_GT(obj("LiftPlatform").transform().position().y, down + 0.2f);
    EXPECT_TRUE(game.endReason().empty());

    // The second tap lifts on from the held height, and the level ends by itself when the pallet
    // arrives, with no further press.
    tap("Buton1");
    ASSERT_TRUE(runUntil([&] { return !game.endReason().empty(); }, 3));
    EXPECT_EQ(game.endReason(), "completed");
    EXPECT_TRUE(GamePlay::StopCo);
    EXPECT_TRUE(game.LevelCompletePanel->activeSelf());  // at once: the level was unlocked already
    EXPECT_GT(obj("LiftPlatform").transform().position().y, down + 0.8f * content::kLiftTravel);
}

TEST_F(TowStageScene, ThroughEveryGateToTheFinishMarkerTheCounterEndsFull) {
    GamePlay& game = start(2, 3);
    ASSERT_NE(world.findPath("Level_2/CubeFinish"), nullptr);
    // Stops while the last entry of CheckPoint is still open, because this level is finished at
    // CubeFinish. The bound of 20 only keeps a chain that does not advance from looping on.
    for (int k = 0; k < 20 && game.i < game.TotalCheckPoints - 1; ++k) {
        // Copied, since `i` moves on as soon as the gate is taken and the wait below compares
        // against the old value.
        const int at = game.i;
        ASSERT_TRUE(game.CheckPoint[size_t(at)]) << at;
        driveTo(game, "Level_2/CheckPoints/" + game.CheckPoint[size_t(at)]->name());
        ASSERT_TRUE(runUntil([&] { return game.i > at; }, 1)) << at;
    }
    driveTo(game, "Level_2/CubeFinish");
    ASSERT_TRUE(runUntil([&] { return !game.endReason().empty(); }, 1));
    world.frame(kFrame);
    EXPECT_EQ(game.endReason(), "completed");
    // Full only if the finish marker is counted as a point of the route as well; with 5 points the
    // text must read "5 / 5".
    EXPECT_EQ(game.counter, game.count);
    EXPECT_EQ(game.CheckText->text, std::to_string(game.count) + " / " + std::to_string(game.count));
}

TEST_F(TowStageScene, TheCrateRidesOnTheBedAndFailsTheLevelWhenItSlidesOff) {
    GamePlay& game = start(4, 4);
    world.runFor(2.0, kFrame);  // settled on the bed, vehicle standing
    hr::GameObject& crate = obj("Crate");
    // A generous bound: it tells a crate lying on the bed from one that has dropped off while
    // settling.
    EXPECT_LT(hr::distance(crate.transform().position(), game.transform().position()), 4.0f);
    EXPECT_TRUE(game.endReason().empty());
    EXPECT_FALSE(obj("nextcarefull").activeSelf());

    // Knocked off sideways.
    crate.transform().setPosition(crate.transform().position() + game.transform().right() * 4.0f);
    // The warning and the reason come first and the failure panel follows, which is why the panel
    // gets a longer wait of its own below.
    ASSERT_TRUE(runUntil([&] { return obj("nextcarefull").activeSelf(); }, 1));
    EXPECT_EQ(game.endReason(), "load");
    EXPECT_FALSE(obj("JoyStick").activeSelf());
    ASSERT_TRUE(runUntil([&] { return game.GameOverPanel->activeSelf(); }, 2.2));
}

}  // namespace

namespace {

// The vehicle is held still at the end point and at the lift: the crate stays on, so a won level
// never shows the load's failure panel as well.
TEST_F(TowStageScene, HoldingTheVehicleAtAFinishKeepsTheCrateOnTheBed) {
    struct Case {
        int level;
        const char* spot;
    };
    // One level that ends at its end point and one whose vehicle is held at the lift; progress 13
    // lies beyond both.
    for (const Case& c : {Case{4, "Level_4/EndPoint"}, Case{10, "Level_10/ThirdCheck"}}) {
        SCOPED_TRACE(c.level);
        GamePlay& game = start(c.level, 13);
        world.runFor(2.0, kFrame);
        hr::GameObject& crate = obj("Crate");
        // Kept in the vehicle's own frame, so that transformPoint can put the crate on the same
        // spot of the bed after the vehicle has been moved and turned.
        const hr::Vec3 onBed = game.transform().inverseTransformPoint(crate.transform().position());
        // Carried there with the crate, as a careful drive would bring it.
        hr::GameObject& spot = obj(c.spot);
        spot.setActive(true);
        game.transform().setPosition(spot.transform().position() + hr::Vec3{0, 1.0f, 0});
        game.transform().setRotation(spot.transform().rotation());
        crate.transform().setPosition(game.transform().transformPoint(onBed));
        crate.transform().setRotation(game.transform().rotation());
        // This reference turns empty when the object is destroyed, which shows that the marker was
        // reached without searching for it by name.
        hr::Ref<hr::GameObject> reached = &spot;
        world.runFor(1.0, kFrame);
        EXPECT_FALSE(reached);  // taken on arrival
        world.runFor(3.0, kFrame);
        EXPECT_FALSE(obj("nextcarefull").activeSelf());
        // Does not ask for "completed", because on level 10 the lift still has to be worked after
        // the arrival.
        EXPECT_NE(game.endReason(), "load");
    }
}

}  // namespace
