// The playtest script entries over the desktop game's simulated networks, with the shipped
// configuration: what the networks were asked, which banners are up, and closing or watching the
// full-screen ad on screen.

#include "ads/ads_script_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ads/ad_manager_factory.h"
#include "ads/ads_config.h"
#include "ads/ads_script.h"
#include "menu/arena_main_menu.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/script/script_runner.h"

namespace {

class AdsPlaytest : public ::testing::Test {
protected:
    hr::LogCapture log;
    hr::World world;
    hr::ScriptRunner runner;
    AdsScript* ads = nullptr;

    void SetUp() override {
        hr::Settings::deleteAll();
        registerAdsScript(runner);
        world.build([&](hr::World& w) { ads = &createAdManager(w); });
    }

    std::string query(const std::string& q) {
        std::string error;
        auto v = runner.query(world, q, error);
        EXPECT_TRUE(error.empty()) << q << ": " << error;
        return v.value_or("?");
    }
    /// Runs a script to its end; returns its exit status.
    int play(const std::string& text, std::string* out = nullptr) {
        std::ostringstream printed;
        runner.setOutput(printed);
        runner.load(text);
        int frames = 0;
        while (runner.beforeFrame(world) && frames++ < 100000) world.frame(1.0 / 60);
        if (out) *out = printed.str();
        return runner.exitStatus();
    }
};

TEST_F(AdsPlaytest, QueriesCountWhatTheNetworksWereAskedAndSeeTheBanners) {
    EXPECT_EQ(query("ads loads interstitial"), "2");  // high-eCPM and normal at start-up
    EXPECT_EQ(query("ads loads rewarded"), "1");
    EXPECT_EQ(query("ads loads banner"), "4");  // top adaptive, top-left, top-right, bottom-right large
    EXPECT_EQ(query("ads shown interstitial"), "0");
    EXPECT_EQ(play("wait 1.5\n"), 0);
    EXPECT_EQ(query("ads loads vantix-interstitial"), "1");  // once the secondary network is up
    EXPECT_EQ(query("banner top-adaptive"), "false");        // loaded, hidden until a screen shows it

    ads->ShowTopAdaptiveBanner();
    ads->ShowBottomRightLargeBanner();
    EXPECT_EQ(query("banner top-adaptive"), "true");
    EXPECT_EQ(query("banner bottom-right-large"), "true");
    EXPECT_EQ(query("banner top-left"), "false");
    EXPECT_EQ(query("banner bottom-left"), "false");  // never requested
    EXPECT_EQ(query("banner vantix"), "false");
    EXPECT_EQ(query("ads shown banner"), "2");
}

TEST_F(AdsPlaytest, AdWatchPaysTheRewardedVideoAndAdCloseEndsAnInterstitialAtOnce) {
    world.build([](hr::World& w) { w.create("Menu").addComponent<ArenaMainMenu>(); });
    std::string out;
    ASSERT_EQ(play("wait 1.5\n"), 0);
    ads->ShowRewardedVideo(0);
    EXPECT_EQ(play("ad watch\nprint int TotalCoins\nprint ads shown rewarded\nprint ads loads rewarded\n", &out), 0)
        << out;
    EXPECT_EQ(out, "int TotalCoins = 300\nads shown rewarded = 1\nads loads rewarded = 2\n");
    EXPECT_EQ(log.count("Rewarded Granted"), 1);

    ASSERT_EQ(play("wait 180\n"), 0);  // the shipped pacing lets no interstitial into a session's first minutes
    ads->ShowInterstitial();
    ASSERT_EQ(play("ad close\nprint ads shown interstitial\n", &out), 0) << out;
    EXPECT_EQ(out, "ads shown interstitial = 1\n");
    EXPECT_EQ(query("ads loads interstitial"), "3");  // its successor was asked for at once
}

TEST_F(AdsPlaytest, ClosingARewardedVideoEarlyPaysNothing) {
    world.build([](hr::World& w) { w.create("Menu").addComponent<ArenaMainMenu>(); });
    ASSERT_EQ(play("wait 1.5\n"), 0);
    ads->ShowRewardedVideo(0);
    ASSERT_EQ(play("wait 1\nad close\n"), 0);
    EXPECT_EQ(hr::Settings::getInt("TotalCoins"), 0);
    EXPECT_EQ(log.count("Rewarded Granted"), 0);
}

TEST_F(AdsPlaytest, MisuseIsAScriptError) {
    for (const char* script : {"ad close\n", "ad watch\n", "ad skip\n", "print ads shown nothing\n",
                               "print ads seen interstitial\n", "print banner middle\n"}) {
        std::string out;
        EXPECT_EQ(play(script, &out), 2) << script;
        EXPECT_NE(out.find("ERROR line 1"), std::string::npos) << script << out;
    }
}

}  // namespace
