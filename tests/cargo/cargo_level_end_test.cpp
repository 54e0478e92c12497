// How a cargo level ends: what the completion and the failure do to the truck, the arrow, the
// sound, the countdown and the ads on the way to their panel, and which end wins when two meet.

#include "cargo/level_end.h"
#include "cargo_level_fixture.h"
#include "platform/audio/audio_listener.h"

namespace {

using test::CargoLevelFixture;
using CargoLevelEnd = CargoLevelFixture;

bool frozen(ArenaGamePlay& game) {
    auto* body = game.gameObject().getComponent<hr::Rigidbody>();
    return body->isKinematic() && body->constraints() == uint32_t(hr::kFreezeAll);
}

// Both end sequences: the moment the end starts, and the panel with everything held still.
struct EndCase {
    const char* name;
    int level;
    void (*end)(CargoLevelFixture&);
    double panelAfter;  ///< seconds from the end event to the panel
    bool completes;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

const EndCase kEnds[] = {
    {"Completion", 0, [](CargoLevelFixture& f) { f.game->OnGameComplete(); }, 2.5, true},
    {"UnloadingCompletion", 1, [](CargoLevelFixture& f) { f.stay("Level_3/FinalPoint", 2.0); }, 2.5, true},
    {"WaterFailure", 0, [](CargoLevelFixture& f) { f.enter("Level_2/Water_0"); }, 3.5, false},
    {"CountdownFailure", 0, [](CargoLevelFixture& f) { f.run(5.0); }, 3.5, false},
};

struct EndSequence : CargoLevelFixture, ::testing::WithParamInterface<EndCase> {};

TEST_P(EndSequence, CutsTheSoundAtOnceAndEndsFrozenUnderTheBigBannerAndAHeldClock) {
    const EndCase& c = GetParam();
    withAds();
    build(c.level, 3, 5);
    game->InstExit();
    run(1.0);
    c.end(*this);
    ASSERT_FALSE(game->fail) << "the level has ended";
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f) << "the sound is cut as the end starts";
    run(c.panelAfter);
    hr::GameObject* panel = c.completes ? hud.LevelCompletePanel : hud.LevelFailPanel;
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_TRUE(frozen(*game));
    EXPECT_TRUE(bigBannerShown()) << "the big banner stays up over the panel";
    EXPECT_EQ(fake.count(adstest::kShowHigh), 1) << "one interstitial on the way to the panel";
    EXPECT_EQ(hr::AudioListener::volume(), 0.0f);
    EXPECT_FLOAT_EQ(hr::Time::timeScale(), 0.0001f) << "the scene stands still under its panel";
    if (c.completes) {
        EXPECT_FALSE(game->Arrow->activeSelf()) << "no arrow over a finished level";
    }
}
INSTANTIATE_TEST_SUITE_P(EveryEnd, EndSequence, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& i) { return std::string(i.param.name); });

TEST_F(CargoLevelEnd, TheCountdownStopsWhenTheFailureStarts) {
    build(0, 3, 30);
    game->InstExit();
    run(2.0);
    const std::string shown = text(hud.TimerText);
    enter("Level_2/Water_0");
    run(3.0);  // the failure's panel comes at 3.5 s: the countdown would have ticked three times
    EXPECT_EQ(text(hud.TimerText), shown);
    EXPECT_EQ(game->LevelTime, 28);
}

// The arrival stops the countdown at once: a pick-up reached in the level's last second and a half,
// while the cargo is loaded, still completes it.
TEST_F(CargoLevelEnd, APickupReachedInTheLastSecondStillCompletes) {
    build(0, 3, 10);
    game->InstExit();
    run(9.0);
    ASSERT_TRUE(game->fail);
    game->onTriggerStay(collider("Level_2/FinalPoint"));
    run(4.0);
    EXPECT_EQ(game->endReason(), "completed");
    EXPECT_TRUE(hud.LevelCompletePanel->activeSelf());
    EXPECT_FALSE(hud.LevelFailPanel->activeSelf());
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 200);
}

// A pick-up's pay comes 1.5 s after its arrival: leaving the level in between (HOME from the pause
// card, quitting) forfeits it, as it always has, while the unlock stays; only a killed game finds
// it owed at its next start.
TEST_F(CargoLevelEnd, LeavingBetweenAPickupsArrivalAndItsCompletionForfeitsThePay) {
    build(0);
    game->InstExit();
    game->onTriggerStay(collider("Level_2/FinalPoint"));
    run(0.5);
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 1);
    world.clear();
    EXPECT_FALSE(level_end::settleOwed());
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 0);
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 1);
}

// The arrival does not ask whether the level already ended: reaching the pick-up zone while the
// failure runs still unlocks the next level, and the completion it then asks for is ignored.
TEST_F(CargoLevelEnd, APickupReachedAfterAFailureBeganStillUnlocksButDoesNotComplete) {
    build(0);
    game->InstExit();
    enter("Level_2/Water_0");
    game->onTriggerStay(collider("Level_2/FinalPoint"));
    EXPECT_EQ(hr::Settings::getInt(keys::MissionCheck), 1);
    run(4.0);
    EXPECT_EQ(game->endReason(), "water");
    EXPECT_TRUE(hud.LevelFailPanel->activeSelf());
    EXPECT_FALSE(hud.LevelCompletePanel->activeSelf());
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 0);
}

TEST_F(CargoLevelEnd, WaterAfterAFinishedUnloadChangesNothing) {
    build(1);
    game->InstExit();
    stay("Level_3/FinalPoint", 2.0);
    ASSERT_EQ(game->endReason(), "completed");
    enter("Level_3/Water_0");
    hr::Collision splash;
    splash.collider = &collider("Level_3/Water_0");
    game->onCollisionEnter(splash);
    EXPECT_EQ(game->endReason(), "completed");
    run(4.0);
    EXPECT_TRUE(hud.LevelCompletePanel->activeSelf());
    EXPECT_FALSE(hud.LevelFailPanel->activeSelf());
    EXPECT_EQ(hr::Settings::getInt(keys::TotalCoins), 400);
}

}  // namespace
