/*
 * Plays single levels in the fixture's small scene and checks the rules of the truck's controller,
 * from set-up to reward. A test seeds stored settings first, because build() runs the first frame
 * and the controller sets itself up there; InstExit() then starts the countdown. Events are handed
 * straight to the truck's callbacks, and run() advances time in frames of 1/64 s, a fraction
 * binary floating point holds exactly. Results are read from endReason(), the HUD and the stored
 * settings.
 */
#include <climits>

#include "cargo_level_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/ui/selectable.h"

namespace {

using test::CargoLevelFixture;
using CargoLevel = CargoLevelFixture;

// Level numbers and layout numbers differ: level 0 plays layout 2, level 4 plays layout 0 and
// level 13 plays layout 9. Paths and indexes in the tests below, such as Level_2 or Cargo[9], use
// the layout number.
TEST(CargoLevelMapping, LevelNumbersMapToTheirLayoutsAndAnythingElsePlaysLayoutZero) {
    const int expected[14] = {2, 3, 6, 7, 0, 1, 4, 5, 10, 11, 12, 13, 8, 9};
    for (int level = 0; level < 14; ++level) {
        EXPECT_EQ(ArenaGamePlay::layoutForLevel(level), expected[level]) << level;
        // Even layouts are pick-up levels and odd ones deliveries, so a mapping that broke parity
        // would give a level the wrong kind of task.
        EXPECT_EQ(ArenaGamePlay::layoutForLevel(level) % 2, level % 2) << "kind keeps parity";
    }
    for (int odd : {-1, 14, 99}) EXPECT_EQ(ArenaGamePlay::layoutForLevel(odd), 0);
}

TEST_F(CargoLevel, PickupSetUpPlacesTheTruckAndShowsOnlyItsLayout) {
    hr::LogCapture logs;
    // StopCo is static and outlives a level, so set-up has to clear it or the next countdown would
    // stay stopped.
    ArenaGamePlay::StopCo = true;  // as the end of the previous level leaves it
    build(4);                      // layout 0, a pick-up level
    EXPECT_FALSE(ArenaGamePlay::StopCo) << "a new level's countdown may run";
    EXPECT_EQ(game->LevelCheck, 0);
    EXPECT_TRUE(levels[0]->activeSelf());
    // The fixture creates all layouts inactive, so this shows that set-up activates one layout and
    // no other.
    for (int k = 1; k < 14; ++k) EXPECT_FALSE(levels[size_t(k)]->activeSelf()) << k;
    EXPECT_NEAR(game->transform().position().x, starts[0]->transform().position().x, 1e-4);
    EXPECT_EQ(text(hud.InsText), "FOLLOW CHECKPOINT\nGO TO FINAL POINT\nAND PICK THE CARGO");
    EXPECT_EQ(text(hud.CheckText), "0 / 3");
    EXPECT_EQ(game->CargoNum, 0);
    EXPECT_FALSE(game->Cargo[0]->activeSelf());
    EXPECT_EQ(game->target.get(), world.find("Level_0/CheckPoints/P1"));
    EXPECT_TRUE(logs.contains("chechpointCount 3"));
    EXPECT_EQ(ArenaGamePlay::ins.get(), game);
}

TEST_F(CargoLevel, SetUpPlaysAtTheStoredVolumeAndReleasesTime) {
    sound = 0.4f;
    // The time scale is also global. Without the reset in set-up, a level entered from an end
    // panel would run at a ten-thousandth of normal speed.
    hr::Time::setTimeScale(0.0001f);  // as the panel of the previous level left it
    build(0);
    EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0.4f);
    EXPECT_EQ(hr::Time::timeScale(), 1.0f);
}

// Deliveries start loaded: the cargo with the layout's index is already active on the truck, while
// a pick-up level keeps it hidden until arrival.
TEST_F(CargoLevel, DeliverySetUpPutsTheCargoOnTheTruck) {
    build(13);  // layout 9
    EXPECT_EQ(game->LevelCheck, 9);
    EXPECT_TRUE(game->Cargo[9]->activeSelf());
    EXPECT_EQ(text(hud.InsText), "FOLLOW CHECKPOINT\nGO TO FINAL POINT\nDONOT DROP THE CARGO");
    // Layouts below the one played are hidden, those above are left as the scene has them.
    for (int k = 0; k < 9; ++k) EXPECT_FALSE(levels[size_t(k)]->activeSelf());
}

// The label is written before the count drops, so second n shows 61 - n: 60 after one second, 2
// after 59 and 1 after 60. That last tick brings the count to zero and ends the level, so the
// label never has to show 0.
TEST_F(CargoLevel, CountdownShowsTheValueBeforeEachTickAndFailsWhenItRunsOut) {
    build(0, 3, 60);
    game->InstExit();
    EXPECT_FALSE(hud.InstructionPanel->activeSelf());
    run(1.0);
    EXPECT_EQ(text(hud.TimerText), "60");
    run(58.0);
    EXPECT_EQ(text(hud.TimerText), "2");
    // The flag is true while the level is still open and turns false once it has ended.
    EXPECT_TRUE(game->fail);
    run(1.0);
    EXPECT_EQ(text(hud.TimerText), "1");
    EXPECT_FALSE(game->fail);
    EXPECT_EQ(game->endReason(), "time");
    run(3.5);
    EXPECT_TRUE(hud.LevelFailPanel->activeSelf());
}

// No frame runs between closing the instructions and the checks, so the end must come from within
// InstExit() itself and not from a first tick one second later.
TEST_F(CargoLevel, ACountdownOfZeroFailsAsSoonAsTheInstructionsClose) {
    build(0, 3, 0);
    game->InstExit();
    EXPECT_FALSE(game->fail);
    EXPECT_EQ(game->endReason(), "time");
}

TEST_F(CargoLevel, CheckpointsCountInOrderAndTheLastOneIsLogged) {
    hr::LogCapture logs;
    build(0);
    enter("Level_2/CheckPoints/P1");
    // The passed gate still exists until the frame ends, so a repeated event can reach it and must
    // not count twice.
    enter("Level_2/CheckPoints/P1");  // a second collider of the truck in the same step
    EXPECT_EQ(text(hud.CheckText), "1 / 3");
    EXPECT_EQ(game->i, 1);
    // find() skips inactive objects, and the fixture creates the later gates inactive, so a
    // non-null result proves the gate was switched on.
    hr::GameObject* p2 = world.find("Level_2/CheckPoints/P2");
    ASSERT_NE(p2, nullptr) << "the next gate appears";
    EXPECT_EQ(game->target.get(), p2);
    world.frame(kFrame);
    EXPECT_EQ(world.findPath("Level_2/CheckPoints/P1"), nullptr) << "a passed gate is gone";
    enter("Level_2/CheckPoints/P2");
    world.frame(kFrame);
    enter("Level_2/CheckPoints/P3");
    world.frame(kFrame);
    EXPECT_EQ(text(hud.CheckText), "3 / 3");
    EXPECT_TRUE(logs.contains("AllCollected"));
    // The reference tests false once its object is destroyed, so the arrow code must check it
    // before use after the last gate.
    EXPECT_FALSE(game->target) << "the arrow's last target no longer exists";
}

// The parameter picks how the water is met: true for a solid collision, false for a trigger. Both
// must end the level in the same way.
struct WaterFailure : CargoLevelFixture, ::testing::WithParamInterface<bool> {};

TEST_P(WaterFailure, FailsTheLevelAndShowsThePanelAfterThreeAndAHalfSeconds) {
    build(0);
    game->InstExit();
    if (GetParam()) {
        hr::Collision c;
        c.collider = &collider("Level_2/Water_0");
        game->onCollisionEnter(c);
    } else {
        enter("Level_2/Water_0");
    }
    EXPECT_EQ(game->endReason(), "water");
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f);
    // Stops one frame short of the delay, after 223 of 224 frames, so that the next single frame
    // pins the moment the panel opens.
    run(3.5 - kFrame);
    EXPECT_FALSE(hud.LevelFailPanel->activeSelf());
    run(kFrame);
    EXPECT_TRUE(hud.LevelFailPanel->activeSelf());
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 0.0001f);
    auto* body = game->gameObject().getComponent<hr::Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->constraints(), uint32_t(hr::kFreezeAll));
}
INSTANTIATE_TEST_SUITE_P(Water, WaterFailure, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "ByCollision" : "ByTrigger"; });

// Measured from arrival: the next level is unlocked at once, the cargo is on the truck by 0.5 s,
// the level counts as completed by 1.5 s, and the panel opens at 0.5 + 1.0 + 2.5 = 4 s.
TEST_F(CargoLevel, PickupArrivalUnlocksAtOnceAndCompletesFourSecondsLater) {
    build(0);
    game->InstExit();
    run(5);
    game->onTriggerStay(collider("Level_2/FinalPoint"));
    game->onTriggerStay(collider("Level_2/FinalPoint"));  // still inside on the next step: one arrival
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 1) << "unlocked before the completion";
    EXPECT_TRUE(game->fail);
    run(0.5);
    EXPECT_TRUE(game->Cargo[2]->activeSelf());
    EXPECT_FALSE(game->CargoLevel[2]->activeSelf());
    auto* body = game->gameObject().getComponent<hr::Rigidbody>();
    EXPECT_TRUE(body->isKinematic()) << "the truck is held while the cargo is loaded";
    EXPECT_EQ(body->constraints(), uint32_t(hr::kFreezeAll));
    run(1.0);
    EXPECT_FALSE(game->fail);
    EXPECT_EQ(game->endReason(), "completed");
    run(2.5 - kFrame);
    EXPECT_FALSE(hud.LevelCompletePanel->activeSelf());
    run(kFrame);
    EXPECT_TRUE(hud.LevelCompletePanel->activeSelf());
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 200);
    // The completion must not raise the unlock a second time after the arrival has already done
    // so.
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 1);
}

// Unloading fills the bar by 5 a second and leaving the zone does not reset it, so two visits of
// one second together finish the job.
TEST_F(CargoLevel, UnloadingAddsUpAcrossTwoVisits) {
    build(1, 2);  // layout 3, a delivery level
    game->InstExit();
    stay("Level_3/FinalPoint", 1.0);
    EXPECT_NEAR(hud.SliderGame->value(), 5.0f, 1e-3);
    EXPECT_TRUE(game->fail);
    run(3.0);  // out of the zone: the bar keeps its value
    EXPECT_NEAR(hud.SliderGame->value(), 5.0f, 1e-3);
    stay("Level_3/FinalPoint", 1.0);
    EXPECT_EQ(game->endReason(), "completed");
    // No gate was entered here, so the 1 comes from the final zone itself.
    EXPECT_EQ(text(hud.CheckText), "1 / 2");
    EXPECT_FALSE(game->ArrowOn);
    world.frame(kFrame);
    EXPECT_EQ(world.findPath("Level_3/FinalPoint"), nullptr);
}

TEST_F(CargoLevel, TheFirstEndEventWinsAndACargoDropIsReportedOnce) {
    build(1);
    game->InstExit();
    hr::GameObject& ground = world.create("Ground");
    auto& detector = ground.addComponent<ArenaLevelFail>();
    hr::GameObject& load = world.create("Load");
    load.setTag("droping");
    auto& loadCollider = load.addComponent<hr::BoxCollider>();
    hr::Collision hit;
    hit.collider = &loadCollider;
    detector.onCollisionEnter(hit);
    EXPECT_FALSE(detector.flag);
    EXPECT_EQ(game->endReason(), "cargo");
    enter("Level_3/Water_0");
    // Two seconds in the zone would complete an open level, so 2.5 s shows that a lost level can
    // no longer be won.
    stay("Level_3/FinalPoint", 2.5);
    EXPECT_EQ(game->endReason(), "cargo");
    run(4);
    EXPECT_TRUE(hud.LevelFailPanel->activeSelf());
    EXPECT_FALSE(hud.LevelCompletePanel->activeSelf());
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 0);
}

// Rewards are 200 * (level + 1), so level 13 pays 2800. The unlock count goes to 14, one past the
// last level, and Next is disabled because there is no level 14 to play.
TEST_F(CargoLevel, LastLevelPaysItsRewardUnlocksPastTheEndAndDisablesNext) {
    hr::Settings::setInt(keys::MissionCheck, 13);
    build(13);
    game->OnGameComplete();
    run(2.5);
    EXPECT_TRUE(hud.LevelCompletePanel->activeSelf());
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 2800);
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 14);
    EXPECT_FALSE(hud.NextBtn->getComponent<hr::Button>()->interactable);
}

// Adding 2800 to INT_MAX - 1000 would overflow an int, so the balance stops at INT_MAX and the
// gain is 1000.
TEST_F(CargoLevel, APayAtTheTopOfTheCoinCountStaysAtTheTopAndStillUnlocks) {
    hr::Settings::setInt(keys::TotalCoins, INT_MAX - 1000);  // the last level pays 2800
    hr::Settings::setInt(keys::MissionCheck, 13);
    build(13);
    game->OnGameComplete();
    run(2.5);
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), INT_MAX);
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 14);
    run(1.0);
    ASSERT_TRUE(hud.LevelCompletePanel->activeSelf());
    EXPECT_EQ(text(world.findPath("LevelCompletePanel/Card/Coins")->getComponent<hr::Text>()), "+1000 COINS")
        << "the card says what the balance really rose by";
}

// Level 2 pays 200 * 3 = 600 on top of the 50 held. Finishing it would unlock only level 3, and
// the stored 6 must not be lowered to that.
TEST_F(CargoLevel, ReplayingAnEarlierLevelPaysAgainButUnlocksNothing) {
    hr::Settings::setInt(keys::MissionCheck, 6);
    hr::Settings::setInt(keys::TotalCoins, 50);
    build(2);
    game->OnGameComplete();
    run(2.5);
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 50 + 600);
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 6);
    EXPECT_TRUE(hud.NextBtn->getComponent<hr::Button>()->interactable);
}

TEST_F(CargoLevel, PausingHoldsTheCompletionUntilResumed) {
    build(0);
    game->OnGameComplete();
    run(0.5);
    pause->PauesGame();
    EXPECT_TRUE(pause->Paused->activeSelf());
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f);
    // At a time scale of 0.0001, 20 s add only 0.002 s of game time, so the sequence still has
    // about 2 s of its 2.5 s left after resuming.
    run(20);
    EXPECT_FALSE(hud.LevelCompletePanel->activeSelf());
    pause->ResumeGame();
    EXPECT_EQ(hr::AudioListener::volume(), 1.0f) << "resume restores the volume the sequence had cut";
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 1.0f);
    run(2.0);
    EXPECT_TRUE(hud.LevelCompletePanel->activeSelf());
}

}  // namespace
