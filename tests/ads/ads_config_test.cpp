// The shipped configuration, the loader's handling of bad members, the command-line overrides and
// the factory that puts them together.

#include "ads/ads_config.h"

#include <gtest/gtest.h>

#include "ads/ad_manager_factory.h"
#include "ads/ads_script.h"
#include "platform/adnet/simulated_ad_display.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

/// An ad manager that has not woken, so applying a configuration starts nothing.
AdsScript& sleepingManager(hr::World& world) {
    hr::GameObject& o = world.create("Config");
    // The object must be inactive before the component is added; on an active object the manager
    // could wake and run its start-up before the test has applied a configuration.
    o.setActive(false);
    return o.addComponent<AdsScript>();
}

TEST(AdsConfig, TheShippedFileTurnsAdsOnInTestModeWithTheBannersTheScreensShow) {
    hr::LogCapture log;
    hr::World world;
    AdsScript& ads = sleepingManager(world);
    hr::adnet::SimulationSettings sim;
    // Starting from 0.25, which differs from the default of 1.0, means the 1.0 expected below has
    // to come from the file and shows that its simulation values were read.
    sim.fill = 0.25f;
    ASSERT_TRUE(loadAdsConfig(ads, &sim));
    EXPECT_TRUE(ads.EnableADs);
    EXPECT_TRUE(ads.isTest);
    EXPECT_TRUE(ads.MainBigBanner);
    // The menus show the top adaptive banner, the panels and results the bottom-right large
    // one, the tow screens the top-left and top-right ones; the garage pays for videos.
    EXPECT_TRUE(ads.Req_TopAdaptiveBanner);
    EXPECT_TRUE(ads.Req_BottomRightLargeBanner);
    EXPECT_TRUE(ads.Req_TopLeftBanner);
    EXPECT_TRUE(ads.Req_TopRightBanner);
    EXPECT_TRUE(ads.Req_RewardedVideo);
    EXPECT_TRUE(ads.Req_Vantix_Inter);
    for (const std::string* id :
         {&ads.MainAppId, &ads.MainBannerId, &ads.MainInterstitialID, &ads.MainHighEcpmInterstitialID,
          &ads.MainVantixId, &ads.MainRewardedId, &ads.MainRewardedInterstitialID, &ads.MainAdOpen})
        EXPECT_FALSE(id->empty());
    EXPECT_EQ(sim.fill, 1.0f);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;  // no unknown or mistyped member
}

// Each member is judged on its own: a bad one costs a warning and keeps its default, the good ones
// still apply, and the call as a whole returns true.
TEST(AdsConfig, UnknownMembersAndWrongTypesAreWarnedAboutAndSkipped) {
    hr::LogCapture log;
    hr::World world;
    AdsScript& ads = sleepingManager(world);
    hr::adnet::SimulationSettings sim;
    ASSERT_TRUE(applyAdsConfig(R"({"EnableADs": "yes", "VantixFirst": true, "MainBannerId": 5,
                                   "MainAdOpen": "unit-7", "Req_Everything": true,
                                   "simulation": {"fill": 1.5, "loadSeconds": 2, "adSeconds": -1, "speed": 3}})",
                               ads, &sim));
    EXPECT_FALSE(ads.EnableADs);
    EXPECT_TRUE(ads.VantixFirst);
    EXPECT_EQ(ads.MainBannerId, "");
    EXPECT_EQ(ads.MainAdOpen, "unit-7");
    EXPECT_EQ(sim.fill, 1.0f);
    EXPECT_EQ(sim.loadSeconds, 2.0);
    // The refused -1 leaves the default of 5.0, where clamping would have given 0. The same holds
    // for fill above: 1.5 is out of range, so its default of 1.0 stays.
    EXPECT_EQ(sim.adSeconds, 5.0);
    std::vector<std::string> warnings;
    for (const auto& l : log.lines())
        if (l.level == hr::LogLevel::Warning) warnings.push_back(l.text);
    // Comparing whole vectors also fixes the order of the warnings, which follows the order of the
    // members in the text.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "ads.json: EnableADs must be true or false",
                            "ads.json: MainBannerId must be a string",
                            "ads.json: unknown member Req_Everything",
                            "ads.json: simulation.fill must be a number from 0 to 1",
                            "ads.json: simulation.adSeconds must be a number of seconds, 0 or more",
                            "ads.json: unknown member simulation.speed",
                        }));
}

TEST(AdsConfig, TextThatIsNotAnObjectAppliesNothing) {
    // An array, an object without its closing brace, no text at all and a bare string. The second
    // sets EnableADs to true before it breaks off, so the false expected below shows that nothing
    // is applied from a text that fails to parse as a whole.
    for (const char* text : {"[true]", "{\"EnableADs\": true", "", "\"EnableADs\""}) {
        hr::LogCapture log;
        hr::World world;
        AdsScript& ads = sleepingManager(world);
        EXPECT_FALSE(applyAdsConfig(text, ads, nullptr)) << text;
        EXPECT_FALSE(ads.EnableADs) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_EQ(log.lines()[0].level, hr::LogLevel::Error);
        EXPECT_EQ(log.lines()[0].text.rfind("ads.json: ", 0), 0u);
    }
}

TEST(AdsCommandLine, ParsesTheSwitchAndTheFillRate) {
    struct Case {
        const char* option;
        const char* value;
        bool ok;
        std::optional<bool> enabled;
        std::optional<float> fill;
    };
    // Both ends of the fill range are valid: 0 and 1 pass, 1.01 and -0.1 fail. A numeric start is
    // not enough, as 0.5x shows. Comparisons with nan are false, so a plain check for below 0 or
    // above 1 would let it through. An option of another name is refused too.
    const std::vector<Case> cases = {
        {"--ads", "on", true, true, std::nullopt},
        {"--ads", "off", true, false, std::nullopt},
        {"--ads", "yes", false, std::nullopt, std::nullopt},
        {"--ads-fill", "0", true, std::nullopt, 0.0f},
        {"--ads-fill", "0.25", true, std::nullopt, 0.25f},
        {"--ads-fill", "1", true, std::nullopt, 1.0f},
        {"--ads-fill", "1.01", false, std::nullopt, std::nullopt},
        {"--ads-fill", "-0.1", false, std::nullopt, std::nullopt},
        {"--ads-fill", "0.5x", false, std::nullopt, std::nullopt},
        {"--ads-fill", "nan", false, std::nullopt, std::nullopt},
        {"--seed", "1", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        AdsOptions o;
        std::string error;
        EXPECT_EQ(AdsOptions::parse(c.option, c.value, o, error), c.ok) << c.option << " " << c.value;
        // A refused value must leave both settings unset, so that a bad argument cannot override
        // the file halfway.
        EXPECT_EQ(o.enabled, c.enabled) << c.option << " " << c.value;
        EXPECT_EQ(o.fill, c.fill) << c.option << " " << c.value;
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
}

TEST(AdsFactory, BuildsTheManagerOverTheSimulationWithTheOptionsOverTheShippedFile) {
    struct Case {
        AdsOptions options;
        bool enabled;
        float fill;
    };
    // An unset option keeps the shipped value. The first row therefore gives the file's on and
    // 1.0, the second overrides both, and the third sets the switch alone and keeps the file's
    // fill of 1.0.
    const std::vector<Case> cases = {
        {{}, true, 1.0f}, {{false, 0.3f}, false, 0.3f}, {{true, std::nullopt}, true, 1.0f}};
    for (const Case& c : cases) {
        AdsOptions::set(c.options);
        hr::World world;
        AdsScript* ads = nullptr;
        world.build([&](hr::World& w) { ads = &createAdManager(w); });
        // The options are process-wide and are read while the manager is built. Resetting them
        // before the first assertion keeps a failing row from leaking its overrides into later
        // tests.
        AdsOptions::set({});
        ASSERT_TRUE(AdsScript::instance);
        EXPECT_EQ(AdsScript::instance.get(), ads);
        EXPECT_EQ(ads->gameObject().name(), "AdsManager");
        EXPECT_TRUE(ads->gameObject().survivesSceneLoads());
        EXPECT_EQ(ads->EnableADs, c.enabled);
        auto* display = ads->gameObject().getComponent<hr::adnet::SimulatedAdDisplay>();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->ads().settings().fill, c.fill);
    }
}

}  // namespace
