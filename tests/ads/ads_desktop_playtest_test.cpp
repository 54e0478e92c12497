// The shipped configuration's ads as a player meets them, played by the desktop game's own
// playtest script against the simulated networks.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(AdsInTheGame, BannersInterstitialsAndTheRewardedVideoShowWhereThePlayerMeetsThem) {
    char dir[] = "/tmp/haulrush-ads-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string cmd = std::string(HR_HAULRUSH_BIN) + " --headless --seed 3 --ads-fill 1 --data-dir " + dir +
                      " --script " + HR_SOURCE_DIR + "/content/playtests/ads_desktop.hrs 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    std::string out;
    while (fgets(buf, sizeof buf, p)) out += buf;
    int status = WEXITSTATUS(pclose(p));
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("FAIL"), std::string::npos) << out;
}

}  // namespace
