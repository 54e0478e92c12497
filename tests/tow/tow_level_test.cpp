#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "tow_level_fixture.h"

namespace {

using TowLevel = test::TowLevelFixture;

TEST_F(TowLevel, AnOddLevelShowsItsCarToPullAndAnEvenOneDoesNot) {
    hr::LogCapture logs;
    build(3);
    EXPECT_EQ(game->LevelCheck, 3);
    for (int j = 0; j < 7; ++j) EXPECT_EQ(cars[size_t(j)]->activeSelf(), j == 1) << "car " << j;
    EXPECT_EQ(game->InsText->text, "PULL THE CAR\nFOLLOW CHECKPOINT \nGO TO FINAL POINT ");
    EXPECT_FALSE(shown(game->join1));
    EXPECT_TRUE(shown(game->join2));
    EXPECT_TRUE(shown(game->InstructionPanel));
    // Levels 0 to 3 were hidden and 3 shown again; those above stay as the scene has them.
    for (int k = 0; k < 14; ++k) EXPECT_EQ(levels[size_t(k)]->activeSelf(), k == 3) << k;
    EXPECT_NEAR(game->transform().position().x, starts[3]->transform().position().x, 1e-4);
    EXPECT_EQ(counter(), "0 / 5");  // three gates, the parking zone and the end point
    EXPECT_EQ(game->target.get(), find("Level_3/CheckPoints/P1"));
    EXPECT_TRUE(logs.contains("chechpointCount 5"));
    EXPECT_EQ(GamePlay::ins.get(), game);

    world.clear();
    cars.clear();
    levels.clear();
    build(4);
    for (hr::GameObject* car : cars) EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(game->InsText->text, "GO TO LOCATION\nFOLLOW CHECKPOINT ");
    EXPECT_TRUE(shown(game->join1)) << "an even level leaves the hook-up gear as the scene has it";
    EXPECT_FALSE(shown(game->join2));
    EXPECT_EQ(counter(), "0 / 4");
}

TEST_F(TowLevel, GatesCountInOrderAndACheckPoint2StopsTheArrowWithoutRetargeting) {
    hr::LogCapture logs;
    build(0);
    enter("Level_0/CheckPoints/P1");
    EXPECT_EQ(counter(), "1 / 4");
    // The vehicle's second collider reaches the gate in the same step: it is passed already.
    enter("Level_0/CheckPoints/P1");
    EXPECT_EQ(counter(), "1 / 4");
    EXPECT_EQ(game->i, 1);
    hr::GameObject* p2 = find("Level_0/CheckPoints/P2");
    ASSERT_NE(p2, nullptr) << "the next gate appears";
    EXPECT_EQ(game->target.get(), p2);
    world.frame(kFrame);
    EXPECT_EQ(find("Level_0/CheckPoints/P1"), nullptr);

    p2->setTag("CheckPoint2");
    enter("Level_0/CheckPoints/P2");
    EXPECT_FALSE(game->ArrowOn);
    EXPECT_FALSE(shown(game->Arrow));
    EXPECT_EQ(game->target.get(), p2) << "the arrow keeps its target";
    EXPECT_EQ(game->i, 2);
    EXPECT_NE(find("Level_0/CheckPoints/P3"), nullptr);
    EXPECT_EQ(counter(), "2 / 4");
    world.frame(kFrame);
    enter("Level_0/CheckPoints/P3");
    EXPECT_EQ(game->target.get(), find("Level_0/CheckPoints/EndPoint")) << "the end point is the last marker";
    EXPECT_FALSE(logs.contains("AllCollected"));
}

// The parking zone adds each physics step's length and fires on the first step that takes it past
// 2 s. With 1/64 s steps the sum is exact: 128 steps make 2.0, which must not fire. With the usual
// 0.02 s steps the float sum after 100 steps is 1.9999987, so the 101st step (2.02) fires.
struct ParkCase {
    const char* name;
    float step;
    int quietSteps;
};
void PrintTo(const ParkCase& c, std::ostream* os) { *os << c.name; }
class TowParking : public test::TowLevelFixture, public ::testing::WithParamInterface<ParkCase> {};

TEST_P(TowParking, TheZoneWaitsOutTwoSecondsAcrossVisitsAndFiresOnTheStepAfter) {
    hr::Time::setFixedDeltaTime(GetParam().step);
    hr::LogCapture logs;
    build(1);
    enter("Level_1/CheckPoints/P1");
    world.frame(kFrame);
    enter("Level_1/CheckPoints/P2");
    world.frame(kFrame);
    const std::string zone = "Level_1/CheckPoints/Bus_Park";
    ASSERT_NE(find(zone), nullptr);
    // Half the time, out of the zone for a while (the time is kept), then the rest.
    const int first = GetParam().quietSteps / 2;
    stay(zone, first);
    run(1.0);
    stay(zone, GetParam().quietSteps - first);
    float sum = 0;
    for (int k = 0; k < GetParam().quietSteps; ++k) sum += GetParam().step;
    EXPECT_EQ(game->time, sum) << "one step length added per physics step";
    EXPECT_FALSE(game->time > 2.0f);
    EXPECT_NE(find(zone), nullptr) << "not fired yet";
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(counter(), "2 / 5");

    stay(zone, 1);
    EXPECT_EQ(find(zone), nullptr) << "fired and gone";
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->constraints(), uint32_t(hr::kFreezeAll));
    EXPECT_NEAR(game->transform().position().z, hookUps[1]->transform().position().z, 1e-4) << "at the hook-up spot";
    EXPECT_EQ(counter(), "3 / 5");
    EXPECT_FALSE(shown(game->Arrow));
    EXPECT_EQ(game->i, 3);
    EXPECT_NE(find("Level_1/CheckPoints/P3"), nullptr) << "the gate after the zone appears";

    // The hook-up scene: 2 s later the assembly and its camera, 1.5 s after that the fork.
    hr::Animator* arm = game->join1->getComponent<hr::Animator>();
    hr::Animator* fork = game->join1->transform().child(0)->gameObject().getComponent<hr::Animator>();
    run(1.9);
    EXPECT_FALSE(shown(game->join1));
    run(0.2);
    EXPECT_TRUE(shown(game->join1));
    EXPECT_TRUE(shown(game->CameraView));
    EXPECT_TRUE(arm->enabled());
    EXPECT_FALSE(fork->enabled());
    run(1.5);
    EXPECT_TRUE(fork->enabled());
    EXPECT_TRUE(body->isKinematic()) << "the controller itself never lets the vehicle go";
}

INSTANTIATE_TEST_SUITE_P(Steps, TowParking,
                         ::testing::Values(ParkCase{"ExactBinarySteps", 1.0f / 64, 128},
                                           ParkCase{"UsualSteps", 0.02f, 100}),
                         [](const ::testing::TestParamInfo<ParkCase>& i) { return std::string(i.param.name); });

// The end point and the completion each apply half of an unlock: the end point raises
// "MissionCheck" from Level + 1 to Level + 2, the completion from Level to Level + 1 (then waits
// 3 s before its panel).
struct UnlockCase {
    const char* name;
    int level, missionBefore, missionAfterEndPoint, missionAfter;
    double panelAt;
    bool nextShown;
};
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }
class TowUnlock : public test::TowLevelFixture, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(TowUnlock, TheEndPointAndTheCompletionUnlockAndShowThePanelOnTime) {
    const UnlockCase& c = GetParam();
    hr::LogCapture logs;
    build(c.level, c.missionBefore);
    hr::Settings::setInt(keys::TotalCoins, 500);
    game->InstExit();
    run(0.5);
    reveal(c.level, "EndPoint");
    enter("Level_" + std::to_string(c.level) + "/CheckPoints/EndPoint");
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), c.missionAfterEndPoint);
    EXPECT_EQ(game->endReason(), "completed");
    EXPECT_TRUE(GamePlay::StopCo);
    EXPECT_TRUE(shown(game->CameraView));
    EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0);
    run(c.panelAt - 0.05);
    EXPECT_FALSE(shown(game->LevelCompletePanel));
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), c.missionAfter);
    run(0.1);
    EXPECT_TRUE(shown(game->LevelCompletePanel));
    EXPECT_EQ(shown(game->NextBtn), c.nextShown);
    EXPECT_EQ(logs.contains(std::to_string(c.missionAfter) + " is the next mission "),
              c.missionAfter != c.missionAfterEndPoint);
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 1.0f);
    run(1.0);
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 0.0001f);
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 500) << "the tow mode pays no coins";
}

INSTANTIATE_TEST_SUITE_P(Levels, TowUnlock,
                         ::testing::Values(UnlockCase{"ReplayBelowTheFrontier", 5, 6, 7, 7, 1.5, true},
                                           UnlockCase{"TheFrontierLevel", 5, 5, 5, 6, 4.5, true},
                                           UnlockCase{"TheLastLevel", 13, 13, 13, 14, 4.5, false}),
                         [](const ::testing::TestParamInfo<UnlockCase>& i) { return std::string(i.param.name); });

TEST_F(TowLevel, FourCameraChangesGoRoundToTheChaseCameraAndOnToTheFirstAgain) {
    build(0);
    const hr::Ref<hr::GameObject>* cams[] = {&game->TorvoCamera, &game->Camera1, &game->Camera2};
    auto only = [&](int k) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(shown(*cams[c]), c == k) << "camera " << c;
    };
    only(0);
    const int expected[] = {1, 2, 0, 1};
    for (int n : expected) {
        game->CameraChange();
        only(n);
        EXPECT_EQ(game->cam, n);
    }
    // Steer and Tilt only swap their two buttons.
    game->Steer();
    EXPECT_FALSE(shown(game->ster));
    EXPECT_TRUE(shown(game->tillt));
    game->Tilt();
    EXPECT_TRUE(shown(game->ster));
    EXPECT_FALSE(shown(game->tillt));
}

TEST_F(TowLevel, WaterAfterTheEndPointStillRunsTheFailureBesideTheCompletion) {
    build(2, 2);  // the frontier level: the completion waits 3 s more before its panel (at 4.5 s)
    game->InstExit();
    reveal(2, "EndPoint");
    enter("Level_2/CheckPoints/EndPoint");
    run(0.2);
    enter("Level_2/Water_0");
    EXPECT_FALSE(game->fail);
    EXPECT_EQ(game->endReason(), "completed") << "the first end event names the run";
    hr::Collision splash;
    splash.collider = &collider("Level_2/Water_0");
    game->onCollisionEnter(splash);  // water is tested once: no second failure
    EXPECT_EQ(game->runningSequenceCount(), 2) << "Complete and one Failed";
    run(2.45);
    EXPECT_FALSE(shown(game->GameOverPanel));
    run(0.1);
    EXPECT_TRUE(shown(game->GameOverPanel)) << "2.5 s after the water";
    EXPECT_FALSE(shown(game->LevelCompletePanel));
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 3) << "the completion has unlocked";
    run(1.9);
    // The failure held the game 1 s after its panel, before the completion's panel was due.
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 0.0001f);
    EXPECT_FALSE(shown(game->LevelCompletePanel));
}

TEST_F(TowLevel, WaterByCollisionFailsTheLevelAndTheCountdownFailsWhenItRunsOut) {
    build(6, 0, 3);
    game->InstExit();
    hr::Collision splash;
    splash.collider = &collider("Level_6/Water_0");
    game->onCollisionEnter(splash);
    EXPECT_EQ(game->endReason(), "water");
    run(0.6);
    EXPECT_TRUE(body->isKinematic()) << "frozen 0.5 s after";
    run(1.8);
    EXPECT_FALSE(shown(game->GameOverPanel));
    run(0.2);
    EXPECT_TRUE(shown(game->GameOverPanel));

    world.clear();
    levels.clear();
    cars.clear();
    build(6, 0, 3);
    game->InstExit();
    run(1.05);
    EXPECT_EQ(game->TimerText->text, "3");
    run(2.0);
    EXPECT_EQ(game->TimerText->text, "1");
    EXPECT_EQ(game->endReason(), "time");
    run(2.6);
    EXPECT_TRUE(shown(game->GameOverPanel));
    EXPECT_TRUE(game->fail) << "only water clears fail";
}

TEST_F(TowLevel, ThePauseAndResultButtonsPauseRetryGoHomeAndOnToTheNextTowLevel) {
    build(6);
    hr::Settings::setFloat(keys::Sound, 0.7f);
    menu->PauseGame();
    EXPECT_TRUE(menu->Paused->activeSelf());
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 0.0001f);
    EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0);
    menu->ResumeGame();
    EXPECT_FALSE(menu->Paused->activeSelf());
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0.7f);

    // Each button leaves the scene (the level is built again for the next one).
    // (plain functions, not member pointers: the sanitizer build's vptr check misreads those)
    struct Leave {
        void (*op)(TowLevelMenu&);
        int levelLoads, menuLoads, level;
    };
    const Leave ways[] = {{[](TowLevelMenu& m) { m.RetryGame(); }, 1, 0, 6},
                          {[](TowLevelMenu& m) { m.Next(); }, 2, 0, 7},
                          {[](TowLevelMenu& m) { m.Home(); }, 2, 1, 6}};
    for (const Leave& w : ways) {
        world.clear();
        levels.clear();
        cars.clear();
        build(6);
        w.op(*menu);
        world.frame(kFrame);
        EXPECT_EQ(levelLoads, w.levelLoads);
        EXPECT_EQ(menuLoads, w.menuLoads) << "home is the tow menu";
        EXPECT_EQ(hr::Settings::getInt(keys::Level), w.level);
    }
}

}  // namespace
