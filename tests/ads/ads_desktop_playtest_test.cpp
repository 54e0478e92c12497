// The shipped configuration's ads as a player meets them, played by the desktop game's own
// playtest script against the simulated networks.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/playtest_run.h"

namespace {

TEST(AdsInTheGame, BannersInterstitialsAndTheRewardedVideoShowWhereThePlayerMeetsThem) {
    test::DataDir dir;
    const test::Played r =
        test::runGame("--headless --seed 3 --ads-fill 1 --script " + test::playtest("ads_desktop.hrs"), dir);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
}

}  // namespace
