// The countdowns follow the difficulty curve: a player on the keyboard (the autopilot at the keys
// pace) finishes every level with at least 40 % of the countdown left on level 0, falling evenly to
// 10 % on level 13, in the cargo mode and in the tow mode, each level on its own and all 14 in one
// run.
// scripts/countdowns recomputes the table when the levels or the vehicles change.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cargo/arena_game_play.h"
#include "content/cargo/cargo_levels.h"
#include "content/tow/tow_levels.h"
#include "run/level_records.h"
#include "shell/keys.h"
#include "support/playtest_run.h"

namespace {

struct Run {
    const char* mode;
    int level;
};
void PrintTo(const Run& r, std::ostream* os) { *os << r.mode << " level " << r.level; }

/// The autoplay report of `levels` ("--level N" or "--all-levels") at `pace`.
std::string playAt(const std::string& pace, const std::string& mode, const std::string& levels) {
    test::DataDir dir;
    return test::runGame("--headless --ads off --seed 7 --autoplay --pace " + pace + " --mode " + mode + " " + levels,
                         dir)
        .out;
}

// The levels an autoplay report completed, with their seconds left ("level N: completed, T s left"),
// read without std::regex (GCC 12 warns inside it in the sanitizer build).
std::vector<std::pair<int, int>> completedLevels(const std::string& report) {
    std::vector<std::pair<int, int>> out;
    std::istringstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        int level = -1, left = -1;
        if (std::sscanf(line.c_str(), "level %d: completed, %d s left", &level, &left) == 2)
            out.push_back({level, left});
    }
    return out;
}

int countdownOf(const Run& run) {
    if (std::string(run.mode) == "tow") {
        auto tow = content::loadTowLevels();
        return tow ? tow->levels.at(size_t(run.level)).path.time : -1;
    }
    auto cargo = content::loadCargoLevels();
    return cargo ? cargo->layouts.at(size_t(ArenaGamePlay::layoutForLevel(run.level))).time : -1;
}

struct CountdownCurve : ::testing::TestWithParam<Run> {};

TEST_P(CountdownCurve, LeavesAnOrdinaryPlayerTheCurvesShareOfTheCountdown) {
    const int level = GetParam().level;
    const int countdown = countdownOf(GetParam());
    ASSERT_GT(countdown, 0);

    std::string out = playAt("keys", GetParam().mode, "--level " + std::to_string(level));
    const auto completed = completedLevels(out);
    ASSERT_EQ(completed.size(), 1u) << "level " << level << ": " << out;
    const int left = completed[0].second;
    EXPECT_GE(double(left) / countdown, level_records::curveShare(level))
        << GetParam().mode << " level " << level << ": " << left << " s of " << countdown
        << " left; run scripts/countdowns --mode " << GetParam().mode;
}

std::vector<Run> everyLevelOfBothModes() {
    std::vector<Run> out;
    for (const char* mode : {"cargo", "tow"})
        for (int level = 0; level < keys::kCargoLevels; ++level) out.push_back({mode, level});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CountdownCurve, ::testing::ValuesIn(everyLevelOfBothModes()),
                         [](const ::testing::TestParamInfo<Run>& info) {
                             return std::string(info.param.mode) + "Level" + std::to_string(info.param.level);
                         });

TEST(CountdownCurve, AKeyboardPlayerCompletesAllFourteenLevelsOfEachModeInOneRunInsideTheCurveAndInView) {
    for (const char* mode : {"cargo", "tow"}) {
        const std::string out = playAt("keys", mode, "--all-levels");
        const auto completed = completedLevels(out);
        ASSERT_EQ(completed.size(), size_t(keys::kCargoLevels)) << mode;
        // Nor does the camera ever stand inside a tree, a post, a building or the ground.
        EXPECT_NE(out.find("camera: inside the scenery in 0 frames"), std::string::npos) << mode << ": " << out;
        for (auto [level, left] : completed) {
            const struct Run run { mode, level };
            EXPECT_GE(double(left) / countdownOf(run), level_records::curveShare(level)) << mode << " level " << level;
        }
    }
}

TEST(CountdownCurve, NoPaceEverStopsTheTruckAgainstARoadsidePropInEitherMode) {
    for (const char* pace : {"bot", "human", "keys"})
        for (const char* mode : {"cargo", "tow"}) {
            const std::string out = playAt(pace, mode, "--all-levels");
            EXPECT_EQ(completedLevels(out).size(), size_t(keys::kCargoLevels)) << pace << " " << mode;
            EXPECT_NE(out.find("props: stopped against a roadside prop 0 times"), std::string::npos)
                << pace << " " << mode << ": " << out;
        }
}

TEST(CountdownCurve, TheHumanPaceIsSlowerThanTheBotOnEveryLevel) {
    // The pace must stand for a real difference: the quick bot keeps more time than the human pace.
    test::DataDir dir;
    ASSERT_TRUE(dir.ok());
    auto run = [&](const std::string& pace) {
        return test::runGame("--headless --ads off --seed 7 --autoplay --all-levels --pace " + pace, dir).out;
    };
    std::string bot = run("bot"), human = run("human");
    std::vector<int> botLeft(keys::kCargoLevels, -1), humanLeft(keys::kCargoLevels, -1);
    for (auto [level, left] : completedLevels(bot))
        if (level >= 0 && level < keys::kCargoLevels) botLeft[size_t(level)] = left;
    for (auto [level, left] : completedLevels(human))
        if (level >= 0 && level < keys::kCargoLevels) humanLeft[size_t(level)] = left;
    for (int level = 0; level < keys::kCargoLevels; ++level)
        EXPECT_GT(botLeft[size_t(level)], humanLeft[size_t(level)] + 3) << "level " << level;
}

}  // namespace
