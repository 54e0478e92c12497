// What the tow level adds beside its controller: RESET refused wherever it would open a way round
// the level's rules, the level's keys, and result panels that say what happened.

#include <ostream>

#include "run/level_keys.h"
#include "run/truck_reset.h"
#include "support/playtest_run.h"
#include "tow/tow_level_fixture.h"
#include "tow/tow_result_story.h"

namespace {

struct TowFeel : test::TowLevelFixture {
    // TruckReset sits on the menu's own object, so build() must have run before this is called.
    TruckReset& reset() { return *menu->gameObject().getComponent<TruckReset>(); }
    // One frame sees the key down and the next sees it up, so pressing the same key again counts
    // as a new press.
    void press(hr::Key k) {
        world.input().pressKey(k);
        world.frame(kFrame);
        world.input().releaseKey(k);
        world.frame(kFrame);
    }
    // A missing object or one without a Text gives a marker string, so the comparison fails
    // readably instead of crashing.
    std::string text(const std::string& path) {
        hr::GameObject* o = find(path);
        auto* t = o ? o->getComponent<hr::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
};

TEST_F(TowFeel, ResetBackAtTheLastGateWithThePenaltyAndRefusedBeforeStartDuringTheHookUpAndAfterTheEnd) {
    // Level 1 is odd, so it has the parking zone needed further down.
    build(1, 0, 60);
    EXPECT_FALSE(reset().ResetTruck()) << "the countdown has not started";
    game->InstExit();
    run(0.25);
    enter("Level_1/CheckPoints/P1");  // at (100, 0, 20)
    run(0.25);
    // Moves the vehicle well away from the gate, so that the position checks can only pass if the
    // reset put it back.
    game->transform().setPosition({140, 1, 7});
    ASSERT_TRUE(reset().ResetTruck());
    EXPECT_NEAR(game->transform().position().x, 100, 1e-3f);
    EXPECT_NEAR(game->transform().position().z, 20, 1e-3f);
    EXPECT_GT(dot(game->transform().forward(), hr::Vec3{0, 0, 1}), 0.99f) << "facing P2";
    // 60 seconds less a penalty of 5; only half a second has been run, so no countdown tick is in
    // the sum yet.
    EXPECT_EQ(game->LevelTime, 55);
    EXPECT_TRUE(find("TopBar/Penalty")->activeSelf());

    // Held still for the hook-up scene: no reset lets the vehicle out of it.
    reveal(1, "Bus_Park");
    // The zone wants more than 2 s: 140 steps of the usual 0.02 s make 2.8 s. stay() returns early
    // once the zone has fired and gone.
    stay("Level_1/CheckPoints/Bus_Park", 140);
    ASSERT_TRUE(game->hookedUp());
    EXPECT_FALSE(reset().ResetTruck());
    body->setIsKinematic(false);  // what the hitch does once the car hangs on

    // The lift gate hands over to the lift stage: no reset from there.
    reveal(1, "P3");
    ASSERT_NE(find("Level_1/CheckPoints/P3"), nullptr);
    // The fixture tags P3 as an ordinary gate; the new tag makes it the one that hands over.
    find("Level_1/CheckPoints/P3")->setTag("CheckPoint2");
    enter("Level_1/CheckPoints/P3");
    EXPECT_FALSE(reset().ResetTruck());
    // The refused attempts are not counted, only the one that succeeded.
    EXPECT_EQ(reset().resets(), 1);
}

// Each end of a tow level, begun: no reset after it.
struct EndCase {
    const char* name;
    void (*begin)(test::TowLevelFixture&);
};
// GoogleTest picks this up by overload and prints the case name when a test fails, not the raw
// bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

struct TowEnds : test::TowLevelFixture, ::testing::WithParamInterface<EndCase> {};

void beginWater(test::TowLevelFixture& f) { f.enter("Level_0/Water_0"); }
void beginFinish(test::TowLevelFixture& f) {
    // The end point starts hidden because only the first marker of a level is active, so it is
    // shown before the vehicle reaches it.
    f.reveal(0, "EndPoint");
    f.enter("Level_0/CheckPoints/EndPoint");
}
void beginLoadLost(test::TowLevelFixture& f) { f.game->ended("load"); }
// Raises only the static flag, which reaching the end point sets too, to show that the flag alone
// is enough to refuse a reset.
void beginFinishMarker(test::TowLevelFixture&) { GamePlay::StopCo = true; }
// With the 0.25 s already run this makes 3.45 s, past the end of the 2 second countdown the test
// builds with.
void beginTimeUp(test::TowLevelFixture& f) { f.run(3.2); }

TEST_P(TowEnds, NoResetOnceTheEndHasBegun) {
    build(0, 0, 2);
    game->InstExit();
    run(0.25);
    // Apart from TimeUp, no begin function runs a frame, so the refusal has to hold from the event
    // itself and not from a later update.
    GetParam().begin(*this);
    EXPECT_FALSE(menu->gameObject().getComponent<TruckReset>()->ResetTruck());
}

INSTANTIATE_TEST_SUITE_P(Tow, TowEnds,
                         ::testing::Values(EndCase{"Water", beginWater}, EndCase{"Finish", beginFinish},
                                           EndCase{"LoadLost", beginLoadLost},
                                           EndCase{"FinishMarker", beginFinishMarker}, EndCase{"TimeUp", beginTimeUp}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TowFeel, CIsTheCamButtonButNotUnderThePausePanel) {
    build(0);
    game->InstExit();
    press(hr::Key::C);
    EXPECT_EQ(game->cam, 1);
    press(hr::Key::Escape);
    // Had the key worked here, the camera would have gone on from 1 to 2.
    press(hr::Key::C);
    EXPECT_EQ(game->cam, 1) << "C does nothing under the pause panel";
}

TEST_F(TowFeel, EscapePausesAndResumesButNotOverTheMissionCardOrAResultPanel) {
    build(0);
    press(hr::Key::Escape);
    EXPECT_FALSE(shown(menu->Paused)) << "the mission card has its own button";
    game->InstExit();
    press(hr::Key::Escape);
    EXPECT_TRUE(shown(menu->Paused));
    // Paused time is slowed almost to a stop but is not zero.
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 0.0001f);
    press(hr::Key::R);
    EXPECT_EQ(reset().resets(), 0) << "R does nothing under the pause panel";
    press(hr::Key::Escape);
    EXPECT_FALSE(shown(menu->Paused));
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 1.0f);
    press(hr::Key::R);
    // The same key now counts, so the zero above was the pause panel's doing.
    EXPECT_EQ(reset().resets(), 1);

    world.input().loseFocus();
    world.frame(kFrame);
    EXPECT_TRUE(shown(menu->Paused)) << "losing focus pauses";
    // Puts the time scale back to normal, so that the failure below can run its course.
    menu->ResumeGame();

    enter("Level_0/Water_0");
    // The fail panel opens 2.5 s after the water, so 3 s is enough to reach it.
    run(3);
    ASSERT_TRUE(shown(game->GameOverPanel));
    press(hr::Key::Escape);
    world.input().loseFocus();
    world.frame(kFrame);
    EXPECT_FALSE(shown(menu->Paused)) << "the fail panel has its own buttons";
}

TEST_F(TowFeel, TheResultPanelsTellTheMissionTheTimeLeftAndWhyALevelFailed) {
    // MissionCheck 0 matches neither half of level 1's unlock, so the completion skips its extra 3
    // s wait and the panel is due after 1.5 s, within the 2 s run below.
    build(1, 0, 60);
    game->InstExit();
    // Lets the countdown move off its starting value before the level ends.
    run(2.1);
    reveal(1, "EndPoint");
    enter("Level_1/CheckPoints/EndPoint");
    run(2);
    ASSERT_TRUE(shown(game->LevelCompletePanel));
    EXPECT_EQ(text("LevelCompletePanel/Card/Hint"), "CAR TOWED IN");
    // The countdown as it stands on screen when the level ends (it shows a second before it ticks).
    EXPECT_EQ(text("TopBar/TimerText"), std::to_string(game->LevelTime + 1));
    EXPECT_EQ(text("LevelCompletePanel/Card/TimeLeft"), "TIME LEFT " + text("TopBar/TimerText") + " s");
    // Rules out a match between two countdowns that merely stand at zero.
    EXPECT_NE(game->LevelTime, 0);
    EXPECT_EQ(towMissionDoneText(4), "LOCATION REACHED");

    const struct {
        const char* reason;
        const char* says;
    } fails[] = {{"water", "THE TOW TRUCK WENT INTO THE WATER"}, {"time", "TIME IS UP"}, {"load", "THE LOAD FELL OFF"}};
    for (const auto& f : fails) {
        // Clearing the world destroys its objects, while the two vectors hold plain pointers that
        // build() appends to. They are emptied so that their indices match the new level again.
        world.clear();
        levels.clear();
        cars.clear();
        build(2);
        game->InstExit();
        game->ended(f.reason);
        game->GameOverPanel->setActive(true);  // as each end's own sequence opens it
        EXPECT_EQ(text("GameOverPanel/Card/Reason"), f.says) << f.reason;
    }
}

TEST(TowPlaytest, EscapeAndFocusLossPauseAndResetBringsTheCarInTowAlongButNotOutOfTheWater) {
    const test::Played r = test::play("tow_pause_reset.hrs");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto timer = r.values("text TimerText");
    // The script prints each query twice; the sizes are asserted before the values are indexed.
    ASSERT_EQ(timer.size(), 2u);
    EXPECT_EQ(timer[0], timer[1]) << "the countdown held while paused";
    const auto time = r.values("level time");
    ASSERT_EQ(time.size(), 2u);
    // The drop between the prints: 50 then 45 is the bare penalty of 5, and 44 has one tick in it
    // as well.
    const int penalty = std::stoi(time[0]) - std::stoi(time[1]);
    EXPECT_GE(penalty, 5);
    EXPECT_LE(penalty, 6);  // a countdown tick may fall between the two prints
    const auto gap = r.values("truck car-gap");
    ASSERT_EQ(gap.size(), 2u);
    EXPECT_GT(std::stoi(gap[0]), 0) << "a car was in tow";
    // The gap is compared as whole numbers, so a small movement on the hitch may shift it by one.
    EXPECT_NEAR(std::stoi(gap[1]), std::stoi(gap[0]), 1) << "and came along on its hitch";
}

}  // namespace
