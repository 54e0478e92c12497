// Stars and best times: how many stars a finish earns against the difficulty curve, a record that
// only ever gets better, and stars and best time still there after a restart of the game, on the
// result panel and on the level tile; the tow levels keep records of their own.

#include "run/level_records.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/settings.h"
#include "support/playtest_run.h"

namespace {

struct StarCase {
    int level, timeLeft, countdown, stars;
};

TEST(LevelRecords, StarsFollowTheShareOfTheCountdownLeftAgainstTheCurve) {
    const StarCase cases[] = {
        {0, 55, 100, 3},                                    // 40 % + 15 points
        {0, 54, 100, 2},  {0, 40, 100, 2},                  // the curve's share on level 0
        {0, 39, 100, 1},  {0, 0, 100, 1},                   // finished is one star
        {13, 10, 100, 2},                                   // the curve's share on level 13
        {13, 9, 100, 1},  {13, 25, 100, 3}, {5, 10, 0, 1},  // a countdown of nothing still finishes with one
    };
    for (const StarCase& c : cases)
        EXPECT_EQ(level_records::starsFor(c.level, c.timeLeft, c.countdown), c.stars)
            << "level " << c.level << ", " << c.timeLeft << " of " << c.countdown;
}

TEST(LevelRecords, ARecordKeepsTheMostStarsAndTheFewestSeconds) {
    hr::Settings::deleteAll();
    EXPECT_EQ(level_records::read(3).stars, 0);
    EXPECT_EQ(level_records::read(3).bestSeconds, 0);
    level_records::recordCompletion(3, 30, 100);  // 70 s used, 1 star
    level_records::recordCompletion(3, 60, 100);  // 40 s, 3 stars
    level_records::recordCompletion(3, 45, 100);  // slower again: changes nothing
    EXPECT_EQ(level_records::read(3).stars, 3);
    EXPECT_EQ(level_records::read(3).bestSeconds, 40);
    EXPECT_EQ(hr::Settings::getInt("hr.Stars_3"), 3);
    EXPECT_EQ(hr::Settings::getInt("hr.BestTime_3"), 40);
    EXPECT_EQ(level_records::read(2).stars, 0) << "each level keeps its own";
    EXPECT_EQ(level_records::clock(67), "1:07");
}

test::Played runScript(const std::string& script, const test::DataDir& dir) {
    return test::runGame("--headless --ads off --seed 1 --script " + test::playtest(script), dir);
}

std::string valueOf(const std::string& out, const std::string& what) {
    size_t at = out.find(what + " = ");
    if (at == std::string::npos) return "(missing)";
    at += what.size() + 3;
    return out.substr(at, out.find('\n', at) - at);
}

TEST(LevelRecords, TowLevelsKeepRecordsOfTheirOwn) {
    hr::Settings::deleteAll();
    level_records::recordCompletion(4, 50, 100, level_records::Mode::Tow);
    EXPECT_EQ(hr::Settings::getInt("hr.TowStars_4"), 3);
    EXPECT_EQ(hr::Settings::getInt("hr.TowBestTime_4"), 50);
    EXPECT_EQ(level_records::read(4).stars, 0) << "the cargo level 4 is another level";
}

TEST(LevelRecords, AWonTowLevelIsRecordedAndSurvivesTheRun) {
    test::DataDir dir;
    ASSERT_EQ(
        test::runGame("--headless --ads off --seed 7 --autoplay --keep-progress --mode tow --level 0", dir).status, 0);
    ASSERT_TRUE(hr::Settings::open(dir.path() + "/settings.db"));
    EXPECT_GE(hr::Settings::getInt("hr.TowStars_0"), 1);
    EXPECT_GT(hr::Settings::getInt("hr.TowBestTime_0"), 0);
    EXPECT_EQ(hr::Settings::getInt("hr.Stars_0"), 0);
    hr::Settings::close();
}

TEST(LevelRecords, StarsAndTheBestTimeSurviveARestart) {
    test::DataDir dir;
    const test::Played firstRun = runScript("level_records.hrs", dir);
    const std::string& first = firstRun.out;
    ASSERT_EQ(firstRun.status, 0) << first;
    const int stars = std::atoi(valueOf(first, "int hr.Stars_0").c_str());
    const int best = std::atoi(valueOf(first, "int hr.BestTime_0").c_str());
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    EXPECT_GT(best, 0);
    EXPECT_EQ(valueOf(first, "text LevelCompletePanel/Card/BestTime"), "BEST TIME " + level_records::clock(best));

    const test::Played secondRun = runScript("level_records_restart.hrs", dir);
    const std::string& second = secondRun.out;
    EXPECT_EQ(secondRun.status, 0) << second;
    EXPECT_EQ(valueOf(second, "active LevelSelection_Pannel_Driving/Levels_0/Stars"), "true");
    EXPECT_EQ(valueOf(second, "text LevelSelection_Pannel_Driving/Levels_0/Best"),
              "BEST " + level_records::clock(best));
}

}  // namespace
