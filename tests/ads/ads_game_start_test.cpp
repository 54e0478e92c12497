// The game itself, started headless with a playtest script and the shipped ad configuration:
// the networks are asked for their first ads at start-up, and once the loading screen has handed
// over to the menu the top banner and the main banner are on screen.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

TEST(AdsInTheGame, TheTopBannerIsUpWhenTheMenuOpensAndTheFirstAdsAreLoaded) {
    char dir[] = "/tmp/haulrush-ads-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string script = std::string(dir) + "/ads.hrs";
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
    const std::string cmd =
        std::string(HR_HAULRUSH_BIN) + " --headless --data-dir " + dir + " --script " + script + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    std::string out;
    while (fgets(buf, sizeof buf, p)) out += buf;
    const int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("scene = 1 "), std::string::npos) << out;
}

}  // namespace
