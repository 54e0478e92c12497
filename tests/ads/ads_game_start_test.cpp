// The game itself, started headless with a playtest script and the shipped ad configuration:
// the networks are asked for their first ads at start-up, and once the loading screen has handed
// over to the menu the top banner and the main banner are on screen.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/playtest_run.h"

namespace {

TEST(AdsInTheGame, TheTopBannerIsUpWhenTheMenuOpensAndTheFirstAdsAreLoaded) {
    test::DataDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string script = dir.path() + "/ads.hrs";
    std::ofstream(script) << "wait 2.5\n"
                             "print scene\n"
                             "expect banner top-adaptive = true\n"
                             // a first start opens the profile panel with the main banner
                             "expect banner bottom-right-large = true\n"
                             "expect ads loads interstitial = 2\n"
                             "expect ads loads rewarded = 1\n"
                             "expect ads loads vantix-interstitial = 1\n"
                             "expect ads shown interstitial = 0\n"
                             "expect log \"Vantix Ads initialization complete.\" = true\n";
    const test::Played r = test::runGame("--headless --script " + script, dir);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("scene = 1 "), std::string::npos) << r.out;
}

}  // namespace
