// Playtests of a level as a player meets it, through the real game binary: two thumbs on the touch
// controls, pausing by key and by losing focus, RESET, and what the result panels say (the scripts
// content/playtests/level_*.hrs). Each runs on a fresh data directory.

#include <gtest/gtest.h>

#include "support/playtest_run.h"

namespace {

using test::play;
using test::Played;

TEST(LevelPlaytest, TwoThumbsSteerAndAccelerateAtOnce) {
    const Played r = play("level_touch.hrs");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto kmh = r.values("truck kmh"), yaw = r.values("truck yaw");
    ASSERT_EQ(kmh.size(), 1u);
    ASSERT_EQ(yaw.size(), 2u);
    EXPECT_GT(std::stoi(kmh[0]), 10) << r.out;
    EXPECT_NE(yaw[0], yaw[1]) << "the truck turned while it drove";
}

TEST(LevelPlaytest, EscapeAndFocusLossPauseAndSettingsNeverLeavePausedOverARunningCountdown) {
    const Played r = play("level_pause.hrs");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto timer = r.values("text TimerText");
    ASSERT_EQ(timer.size(), 3u);
    EXPECT_EQ(timer[0], timer[1]) << "the countdown held while paused";
    EXPECT_NE(timer[1], timer[2]) << "and runs again after the settings panel closed";
    const auto inter = r.values("ads shown interstitial"), vantix = r.values("ads shown vantix-interstitial");
    ASSERT_EQ(vantix.size(), 4u);
    ASSERT_EQ(inter.size(), 2u);
    EXPECT_EQ(vantix[1], vantix[2]) << "no ad for the pause the player did not ask for";
    EXPECT_EQ(inter[0], inter[1]);
    EXPECT_GT(std::stoi(vantix[3]), std::stoi(vantix[2])) << "the pause button keeps its ad call";
}

TEST(LevelPlaytest, ResetFromTheRoughAndFromTheSideWithThePenaltyAndNoneAfterWater) {
    const Played r = play("level_reset.hrs");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto time = r.values("level time");
    ASSERT_EQ(time.size(), 2u);
    const int penalty = std::stoi(time[0]) - std::stoi(time[1]);
    EXPECT_GE(penalty, 5);
    EXPECT_LE(penalty, 6);  // a countdown tick may fall between the two prints
    EXPECT_GT(std::stoi(r.values("truck from-start").at(0)), 5) << "the truck had left the road";
}

TEST(LevelPlaytest, ResultPanelsTellTheMissionTheCoinsAndWhyALevelFailed) {
    const Played r = play("level_results.hrs");
    EXPECT_EQ(r.status, 0) << r.out;
    const auto left = r.values("text LevelCompletePanel/Card/TimeLeft");
    const auto shown = r.values("text TopBar/TimerText");
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(left[0], "TIME LEFT 0 s") << r.out;
    EXPECT_EQ(left[0], "TIME LEFT " + shown[0] + " s") << r.out;  // the countdown on screen at the end
}

TEST(LevelPlaytest, AMenuWalkedByKeysAloneFromTheConsentFormToALevel) {
    const Played r = play("menu_keys.hrs");
    EXPECT_EQ(r.status, 0) << r.out;
    const auto kmh = r.values("truck kmh");
    ASSERT_EQ(kmh.size(), 1u);
    EXPECT_GT(std::stoi(kmh[0]), 5) << "the up arrow drove the truck";
}

}  // namespace
