// The ad manager's start-up: its order, test and live identifiers, the consent request settings,
// the "off" behaviour of every operation, the secondary network's reports, and its life across
// scene loads.

#include <cctype>

#include "ads/test_ids.h"
#include "ads_fixture.h"

namespace {

using namespace adstest;
using hr::adnet::AdSize;

// Turns on the primary network's load switches and leaves the Req_Vantix_ ones as they were. A new
// primary switch has to be added here, and its calls to the expected order below, or the full
// start-up test won't cover it.
void allSwitchesOn(AdsScript& a) {
    // The list holds addresses because looping over the bools themselves would only change copies.
    for (bool* b :
         {&a.Req_AppOpen, &a.Req_TopAdaptiveBanner, &a.Req_TopLeftBanner, &a.Req_TopRightBanner,
          &a.Req_TopRightLargeBanner, &a.Req_TopCenterBanner, &a.Req_BottomLeftBanner, &a.Req_BottomLeftLargeBanner,
          &a.Req_BottomRightBanner, &a.Req_BottomRightLargeBanner, &a.Req_BottomCenterBanner, &a.Req_TopLeftLargeBanner,
          &a.Req_RewardedVideo, &a.Req_RewardedInterstitial})
        *b = true;
}

// The three calls one banner makes at start-up: create, load, then hide at once, so it stays out
// of sight until a show call. For "banner" and "top-left" the create line ends in "banner
// top-left", while the load and hide lines put the position first: "banner.load top-left banner".
Calls bannerCalls(const std::string& size, const std::string& position) {
    return {"primary.banner " + kBanner + " " + size + " " + position, "banner.load " + position + " " + size,
            "banner.hide " + position + " " + size};
}

using AdsStartup = AdsFixture;

// Compares the complete call list, so an extra, missing or moved call fails. Consent comes before
// the primary network is initialised, and the secondary network starts only after the last primary
// request. With the switches on, the list is 4 opening calls, 11 banners of 3 calls each and 5
// closing calls, 42 in all.
TEST_F(AdsStartup, RunsConsentThenPrimaryThenEveryLoadInOrderThenSecondary) {
    make(allSwitchesOn);
    Calls expected = {"consent.update", "primary.initialize", "primary.load app-open " + kAppOpen + " landscape",
                      "primary.adaptive-size full-width"};
    auto add = [&](const Calls& c) { expected.insert(expected.end(), c.begin(), c.end()); };
    // The adaptive banner directly follows the size query, since its width has to be known first.
    // The plain banners come next and the medium rectangles last.
    add(bannerCalls("adaptive", "top"));
    add(bannerCalls("banner", "top-left"));
    add(bannerCalls("banner", "top-right"));
    add(bannerCalls("banner", "top"));
    add(bannerCalls("banner", "bottom-left"));
    add(bannerCalls("banner", "bottom-right"));
    add(bannerCalls("banner", "bottom"));
    add(bannerCalls("medium-rectangle", "top-left"));
    add(bannerCalls("medium-rectangle", "top-right"));
    add(bannerCalls("medium-rectangle", "bottom-left"));
    add(bannerCalls("medium-rectangle", "bottom-right"));
    add({"primary.load rewarded " + kRewarded, "primary.load rewarded-interstitial " + kRewInter, kLoadHigh, kLoadInter,
         "vantix.initialize " + kGame + " live"});
    EXPECT_EQ(fake.calls(), expected);
    EXPECT_EQ(AdsScript::instance.get(), ads);
}

// No switch is set here, yet both interstitial loads still go out, the high one first.
TEST_F(AdsStartup, WithOnlyDefaultSwitchesLoadsJustTheTwoInterstitials) {
    make();
    EXPECT_EQ(fake.calls(), (Calls{"consent.update", "primary.initialize", kLoadHigh, kLoadInter,
                                   "vantix.initialize " + kGame + " live"}));
}

// In test mode the configured identifiers give way to the built-in test units. The high and normal
// interstitials then use the same unit, which is why its load is counted twice.
TEST_F(AdsStartup, TestModeUsesTheBuildTestUnitsAndTheTestGameId) {
    make([](AdsScript& a) {
        allSwitchesOn(a);
        a.isTest = true;
    });
    const std::string inter(AdsTestIds::Interstitial);
    EXPECT_EQ(fake.count("primary.load interstitial " + inter), 2);  // both slots share the test unit
    EXPECT_EQ(fake.count("primary.load rewarded " + std::string(AdsTestIds::Rewarded)), 1);
    EXPECT_EQ(fake.count("primary.load rewarded-interstitial " + std::string(AdsTestIds::RewardedInterstitial)), 1);
    EXPECT_EQ(fake.count("primary.load app-open " + std::string(AdsTestIds::AppOpen) + " landscape"), 1);
    EXPECT_EQ(fake.count("primary.banner " + std::string(AdsTestIds::Banner) + " banner top-left"), 1);
    EXPECT_EQ(fake.calls().back(), "vantix.initialize 1234567 test");
    // Scans every recorded call, including ones not counted above such as the adaptive and large
    // banners, so a request that kept a live identifier is caught too.
    for (const std::string& c : fake.calls()) EXPECT_EQ(c.find("live-"), std::string::npos) << c;
}

TEST(AdsStartupModes, ConsentRequestCarriesTheSameDebugSettingsInTestAndLiveMode) {
    for (bool test : {true, false}) {
        hr::World w;
        hr::adnet::FakeAdNetworks f;
        buildAds(w, f, [&](AdsScript& a) { a.isTest = test; });
        // Exactly one update per start-up; the assertion also guards the index below.
        ASSERT_EQ(f.consentUpdates().size(), 1u);
        const auto& p = f.consentUpdates()[0];
        EXPECT_FALSE(p.tagForUnderAgeOfConsent);
        EXPECT_EQ(p.debugSettings.geography, hr::adnet::DebugGeography::EEA);
        ASSERT_EQ(p.debugSettings.testDeviceHashedIds.size(), 1u);
        const std::string& id = p.debugSettings.testDeviceHashedIds[0];
        // Only the shape of the device hash is checked: 32 characters, digits or capital A to F. A
        // lower-case hash would fail.
        EXPECT_EQ(id.size(), 32u);
        for (char c : id) EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'F')) << id;
    }
}

// The ads switch governs the primary network only. Consent is still requested at start-up, and the
// secondary network's operations still go through when called directly. All operations run in turn
// on one manager, so none may leave behind state that makes a later one send a call.
TEST_F(AdsStartup, WithAdsOffOnlyConsentAndTheSecondaryOperationsReachANetwork) {
    make(allSwitchesOn, /*enabled=*/false);
    EXPECT_EQ(fake.calls(), Calls{"consent.update"});

    AdsScript& a = *ads;
    // Everything of the primary network does nothing at all.
    const std::vector<std::pair<const char*, std::function<void()>>> silent = {
        {"ShowInterstitial", [&] { a.ShowInterstitial(); }},
        {"ShowRewardedInterstitial", [&] { a.ShowRewardedInterstitial(); }},
        {"ShowAppOpenAd", [&] { a.ShowAppOpenAd(); }},
        {"ShowRewardedVideo", [&] { a.ShowRewardedVideo(0); }},
        {"LoadAllAds", [&] { a.LoadAllAds(); }},
        {"InitializeAds", [&] { a.InitializeAds(); }},
        {"RequestInterstitial", [&] { a.RequestInterstitial(); }},
        {"RequestAppOpen", [&] { a.RequestAppOpen(); }},
        {"RequestTopAdaptiveBanner", [&] { a.RequestTopAdaptiveBanner(); }},
        {"ShowTopAdaptiveBanner", [&] { a.ShowTopAdaptiveBanner(); }},
        {"ShowBottomRightLargeBanner", [&] { a.ShowBottomRightLargeBanner(); }},
        {"HideBottomRightLargeBanner", [&] { a.HideBottomRightLargeBanner(); }},
        {"RemoveAllAds", [&] { a.RemoveAllAds(); }},
        {"DestroyInterstitial", [&] { a.DestroyInterstitial(); }},
    };
    // The name is printed on failure, because the lambdas can't identify themselves.
    for (const auto& [name, op] : silent) EXPECT_EQ(callsOf(op), Calls{}) << name;
    EXPECT_EQ(a.RewardNumer, 0);

    // The level hooks ask the secondary network to load its interstitial; its banner and rewarded
    // placement are reached too.
    for (auto hook : {&AdsScript::LevelComplete, &AdsScript::LevelFail, &AdsScript::LevelPause, &AdsScript::LevelPlay})
        EXPECT_EQ(callsOf([&] { (a.*hook)(); }), Calls{kVantixLoad});
    // These reach the network although start-up recorded no "vantix.initialize" call, so nothing
    // on this path waits for the secondary network to be ready.
    EXPECT_EQ(callsOf([&] { a.ShowBannerAd(); }), Calls{"vantix.banner-show Banner"});
    EXPECT_EQ(callsOf([&] { a.HideBannerAd(); }), Calls{"vantix.banner-hide keep"});
    EXPECT_EQ(callsOf([&] { a.ShowAd_RewardedAds(); }), Calls{"vantix.show Rewarded_Android"});
    EXPECT_EQ(lines(hr::LogLevel::Error), std::vector<std::string>{});
}

// The secondary loads wait for the network's own completion report instead of following the
// initialise call directly. Each placement has its own switch, and with all three on the order is
// interstitial, banner, rewarded.
TEST(AdsStartupModes, SecondaryInitialisationLoadsTheSwitchedPlacementsInOrder) {
    struct Case {
        bool inter, banner, reward;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {true, false, false, {kVantixLoad}},
        {false, false, false, {}},
        {true, true, true, {kVantixLoad, "vantix.banner-load Banner", "vantix.load Rewarded_Android"}},
        {false, true, false, {"vantix.banner-load Banner"}},
    };
    for (const Case& c : cases) {
        hr::World w;
        hr::adnet::FakeAdNetworks f;
        hr::LogCapture captured;
        buildAds(w, f, [&](AdsScript& a) {
            a.Req_Vantix_Inter = c.inter;
            a.Req_Vantix_Banner = c.banner;
            a.Req_Vantix_Reward = c.reward;
        });
        // The listener is registered during start-up; the assertion stops the test before a null
        // one is used.
        ASSERT_NE(f.listener(), nullptr);
        // Clears the start-up calls, so what follows is due to the completion report alone.
        f.clearCalls();
        f.listener()->onInitializationComplete();
        EXPECT_EQ(f.calls(), c.expected);
        EXPECT_EQ(captured.count("Vantix Ads initialization complete."), 1);
        EXPECT_EQ(captured.count("Loading Ad: Rewarded_Android"), c.reward ? 1 : 0);
    }
}

// The flags only go from false to true. The banner's load and a failed initialisation raise
// neither of them, and once raised, later failures and shows don't lower them. A raised flag
// therefore means that a load was reported at some time, not that an ad is ready now.
TEST_F(AdsStartup, SecondaryLoadReportsRaiseTheirFlagsForGood) {
    make();
    hr::adnet::SecondaryListener* l = fake.listener();
    ASSERT_NE(l, nullptr);
    l->onAdLoaded("Banner");
    l->onInitializationFailed("down");
    EXPECT_FALSE(ads->Vantix_Inter_Loaded);
    EXPECT_FALSE(ads->Vantix_Reward_Loaded);
    l->onAdLoaded("Interstitial_Android");
    l->onAdLoaded("Rewarded_Android");
    EXPECT_TRUE(ads->Vantix_Inter_Loaded);
    EXPECT_TRUE(ads->Vantix_Reward_Loaded);
    // Failures and shows never clear them, and report nothing.
    fake.clearCalls();
    l->onAdFailedToLoad("Interstitial_Android", "no fill");
    l->onShowFailure("Interstitial_Android", "not ready");
    l->onShowStart("Interstitial_Android");
    l->onShowClick("Interstitial_Android");
    // A completed interstitial show requests no reload, unlike a completed rewarded one, so the
    // call list must stay empty.
    l->onShowComplete("Interstitial_Android", hr::adnet::CompletionState::Completed);
    EXPECT_TRUE(ads->Vantix_Inter_Loaded);
    EXPECT_EQ(fake.calls(), Calls{});
}

// The manager is created by scene 0 and must outlive the scenes loaded after it. Being the same
// object, it doesn't run start-up again, which the two counts of 1 confirm over the whole run.
TEST_F(AdsStartup, SurvivesSceneLoadsWithOneStartUpAndKeepsItsBanners) {
    world.registerScene(0, "Loading", [&](hr::World& w) {
        ads = &createAdManager(w, fake.networks(), [](AdsScript& a) {
            liveIds(a);
            a.EnableADs = true;
            a.Req_BottomRightLargeBanner = true;
        });
    });
    world.registerScene(1, "Menu", [](hr::World& w) { w.create("Menu"); });
    world.registerScene(2, "Level", [](hr::World& w) { w.create("Level"); });
    world.loadSceneNow(0);
    ads->ShowBottomRightLargeBanner();
    // Kept to compare identity later: a new manager in its place would also be non-null but would
    // have lost its banners.
    hr::Ref<AdsScript> first = AdsScript::instance;

    for (int scene : {1, 2, 1}) {
        world.loadScene(scene);
        // Two frames let the requested scene change take effect before the next one is asked for.
        world.frame(1.0 / 64);
        world.frame(1.0 / 64);
    }
    EXPECT_EQ(world.activeSceneIndex(), 1);
    ASSERT_TRUE(AdsScript::instance);
    EXPECT_EQ(AdsScript::instance, first);
    EXPECT_NE(world.find("AdsManager"), nullptr);
    EXPECT_EQ(fake.count("consent.update"), 1);
    EXPECT_EQ(fake.count("primary.initialize"), 1);
    // Nobody hid it, so it is still up in the next scene.
    auto* banner = fake.banner(hr::adnet::AdPosition::BottomRight, AdSize::Kind::MediumRectangle);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->visible);
}

// Passes an empty set of networks with ads switched on, so the operations get past the ads switch
// and meet the missing networks themselves. They must do nothing without crashing, and the single
// log line comes from start-up, not from each call.
TEST(AdsStartupWithoutNetworks, LogsOnceAndEveryOperationIsHarmless) {
    hr::LogCapture log;
    hr::World world;
    AdsScript* ads = nullptr;
    world.build([&](hr::World& w) {
        ads = &createAdManager(w, {}, [](AdsScript& a) {
            a.EnableADs = true;
            a.Req_TopAdaptiveBanner = true;
            a.Req_RewardedVideo = true;
        });
    });
    EXPECT_EQ(log.count("AdsScript: started without its ad networks; no ad will be shown"), 1);
    ads->ShowInterstitial();
    ads->LevelComplete();
    ads->ShowTopAdaptiveBanner();
    ads->ShowBannerAd();
    ads->ShowRewardedVideo(0);
    ads->ShowAppOpenAd();
    // Runs a frame as well, since per-frame work also has to cope without networks.
    world.frame(1.0 / 64);
    EXPECT_TRUE(AdsScript::instance);
}

}  // namespace
