// Rewarded and app-open ads: the 300-coin reward through the main menu, the rewarded
// interstitial, the secondary rewarded placement, the app-open expiry, every load-result line
// and the event handlers' lines.

#include "ads_fixture.h"
#include "menu/arena_main_menu.h"

namespace {

using namespace adstest;
using hr::LogLevel;
using hr::adnet::CompletionState;

// The whole call line recorded for a rewarded request. Tests compare it in full, so a changed unit
// or a second request in the same step fails them.
const std::string kLoadRewarded = "primary.load rewarded " + kRewarded;

// Absent never loads the menu scene, Loaded keeps it up through the reward, and Left replaces it
// with the level scene between the show and the reward. Failure labels print the value as a
// number, 0 to 2 in this order.
enum class Menu { Absent, Loaded, Left };

// The coins need two things at the moment the reward arrives: a live main menu and reward number
// 0. Each case starts from 50 coins, so the paying row must end at 50 + 300 = 350 and the other
// rows must stay at 50. The "Rewarded Granted" line and the request for the next video don't
// depend on either condition, so they are expected in each row.
TEST(AdsRewardedVideo, AGrantedRewardPays300CoinsOnlyWhileTheMenuIsLoadedAndForNumberZero) {
    struct Case {
        Menu menu;
        int num;
        int coins;
    };
    const std::vector<Case> cases = {
        {Menu::Loaded, 0, 300}, {Menu::Loaded, 1, 0}, {Menu::Absent, 0, 0}, {Menu::Left, 0, 0}};
    for (const Case& c : cases) {
        hr::Settings::deleteAll();
        // Settings are static and outlive each World, so every case wipes and seeds them. Starting
        // at 50 rather than zero shows that the reward is added to the total and doesn't replace
        // it.
        hr::Settings::setInt("TotalCoins", 50);
        hr::LogCapture log;
        hr::World world;
        hr::adnet::FakeAdNetworks fake;
        world.registerScene(1, "Menu", [](hr::World& w) { w.create("Menu").addComponent<ArenaMainMenu>(); });
        world.registerScene(2, "Level", [](hr::World&) {});
        // The switch makes start-up issue the rewarded request that deliver() answers below.
        // Without it there would be no pending load and no video to show.
        AdsScript& ads = buildAds(world, fake, [](AdsScript& a) { a.Req_RewardedVideo = true; });
        if (c.menu != Menu::Absent) world.loadSceneNow(1);
        auto video = fake.deliver(kRewarded);
        ASSERT_TRUE(video);

        ads.ShowRewardedVideo(c.num);
        EXPECT_EQ(video->shows, 1);
        if (c.menu == Menu::Left) world.loadSceneNow(2);  // the reward arrives after the menu is gone
        // Drops the start-up and show calls, so the comparison further down sees only what the
        // reward itself caused.
        fake.clearCalls();
        video->earnReward({"gems", 99});  // what the network says it pays is not used

        const std::string label = "menu " + std::to_string(int(c.menu)) + " num " + std::to_string(c.num);
        EXPECT_EQ(hr::Settings::getInt("TotalCoins"), 50 + c.coins) << label;
        EXPECT_EQ(log.count("Rewarded Granted"), 1) << label;
        EXPECT_EQ(fake.calls(), Calls{kLoadRewarded}) << label;  // the next video, every time
    }
}

using AdsRewarded = AdsFixture;

// The rewarded switch is off here, so no video was ever requested. The number is stored even
// though nothing can be shown, and the show call turns into a single load request.
TEST_F(AdsRewarded, NothingReadyRequestsOneVideoAndStillRecordsTheNumber) {
    make();
    EXPECT_EQ(callsOf([&] { ads->ShowRewardedVideo(7); }), Calls{kLoadRewarded});
    EXPECT_EQ(ads->RewardNumer, 7);
    EXPECT_EQ(log.count("Loading the rewarded ad."), 1);
}

// Storing the number is not behind the ads switch, so 3 is kept while no network call goes out.
TEST_F(AdsRewarded, WithAdsOffOnlyTheNumberChanges) {
    make({}, /*enabled=*/false);
    EXPECT_EQ(callsOf([&] { ads->ShowRewardedVideo(3); }), Calls{});
    EXPECT_EQ(ads->RewardNumer, 3);
}

// The next video is requested by the reward and not by the close. A viewer who closes early
// therefore leaves nothing loading, and the request comes only with the next attempt to show.
TEST_F(AdsRewarded, AVideoClosedWithoutItsRewardStartsNoLoad) {
    make([](AdsScript& a) { a.Req_RewardedVideo = true; });
    auto video = fake.deliver(kRewarded);
    ads->ShowRewardedVideo(0);
    fake.clearCalls();
    // A rewarded video may have no closed handler, so it is tested before being called. The
    // expectation holds either way.
    if (video->events.onFullScreenContentClosed) video->events.onFullScreenContentClosed();
    EXPECT_EQ(fake.calls(), Calls{});
    // Asking again finds the shown video used up and requests one.
    EXPECT_EQ(callsOf([&] { ads->ShowRewardedVideo(0); }), Calls{kLoadRewarded});
}

TEST_F(AdsRewarded, TheRewardedInterstitialPaysNothingAndItsRewardOnlyReloadsIt) {
    hr::Settings::setInt("TotalCoins", 10);
    make([](AdsScript& a) { a.Req_RewardedInterstitial = true; });
    // The menu is present on purpose: the coins must stay at 10 because this format pays nothing,
    // not because there was no menu to receive a reward.
    world.build([](hr::World& w) { w.create("Menu").addComponent<ArenaMainMenu>(); });
    EXPECT_EQ(log.count("Loading rewarded interstitial ad."), 1);
    auto ad = fake.deliver(kRewInter);
    ads->ShowRewardedInterstitial();
    EXPECT_EQ(ad->shows, 1);
    fake.clearCalls();
    // The reload this starts is never answered, so the next show again finds nothing ready and
    // sends the same request a second time.
    ad->earnReward();
    EXPECT_EQ(fake.calls(), Calls{"primary.load rewarded-interstitial " + kRewInter});
    EXPECT_EQ(hr::Settings::getInt("TotalCoins"), 10);
    EXPECT_EQ(log.count("Rewarded Granted"), 0);
    // Nothing ready: it asks for one; ads off: nothing at all.
    EXPECT_EQ(callsOf([&] { ads->ShowRewardedInterstitial(); }),
              Calls{"primary.load rewarded-interstitial " + kRewInter});
    ads->EnableADs = false;
    EXPECT_EQ(callsOf([&] { ads->ShowRewardedInterstitial(); }), Calls{});
}

// ShowAd_RewardedAds passes straight to the network: no load has been reported here and the show
// call still goes out. The reload afterwards depends on both the placement and the state, so a
// skipped rewarded show and a completed interstitial show each request nothing.
TEST_F(AdsRewarded, TheSecondaryRewardedPlacementReloadsOnlyAfterACompletedShow) {
    make();
    EXPECT_EQ(callsOf([&] { ads->ShowAd_RewardedAds(); }), Calls{"vantix.show Rewarded_Android"});
    struct Case {
        const char* placement;
        CompletionState state;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"Rewarded_Android", CompletionState::Completed, {"vantix.load Rewarded_Android"}},
        {"Rewarded_Android", CompletionState::Skipped, {}},
        {"Rewarded_Android", CompletionState::Unknown, {}},
        {"Interstitial_Android", CompletionState::Completed, {}},
    };
    for (const Case& c : cases) {
        hr::Log::clear();
        EXPECT_EQ(callsOf([&] { fake.listener()->onShowComplete(c.placement, c.state); }), c.expected) << c.placement;
        EXPECT_TRUE(log.lines().empty());  // the reload writes no line
    }
    fake.clearCalls();
    // A failed show doesn't reload either; only the completed report does.
    fake.listener()->onShowFailure("Rewarded_Android", "not ready");
    EXPECT_EQ(fake.calls(), Calls{});
}

// Runs the three formats through the four possible answers to a load. The rewarded video differs
// from the others: its failures are logged at Info, and an answer with neither ad nor error gets
// the ordinary failure text with nothing after the colon. The other two log at Error and have
// their own text for that case. Lines are compared exactly, down to the double space in the
// app-open one.
TEST(AdsLoadResults, EveryResultWritesItsLineAtItsLevel) {
    struct Case {
        const char* what;
        std::function<void(AdsScript&)> request;
        // A reference, so a row must name a string that outlives the table, as the unit constants
        // do. A literal would make a temporary and leave this dangling once the vector is built.
        const std::string& unit;
        int kind;  // 0 ad with a response, 1 ad without one, 2 error, 3 neither
        LogLevel level;
        std::string line;
    };
    auto rewarded = [](AdsScript& a) { a.RequestRewardedVideo(); };
    auto rewInter = [](AdsScript& a) { a.RequestRewardedInterstitial(); };
    auto appOpen = [](AdsScript& a) { a.RequestAppOpen(); };
    const std::vector<Case> cases = {
        {"rewarded", rewarded, kRewarded, 0, LogLevel::Info, "Rewarded ad loaded with response : fake response"},
        {"rewarded", rewarded, kRewarded, 1, LogLevel::Info, "Rewarded ad loaded with response : "},
        {"rewarded", rewarded, kRewarded, 2, LogLevel::Info, "Rewarded ad failed to load an ad with error : E1"},
        {"rewarded", rewarded, kRewarded, 3, LogLevel::Info, "Rewarded ad failed to load an ad with error : "},
        {"rewarded interstitial", rewInter, kRewInter, 0, LogLevel::Info,
         "Rewarded interstitial ad loaded with response : fake response"},
        {"rewarded interstitial", rewInter, kRewInter, 1, LogLevel::Info,
         "Rewarded interstitial ad loaded with response : "},
        {"rewarded interstitial", rewInter, kRewInter, 2, LogLevel::Error,
         "Rewarded interstitial ad failed to load an ad with error : E1"},
        {"rewarded interstitial", rewInter, kRewInter, 3, LogLevel::Error,
         "Unexpected error: Rewarded interstitial load event fired with null ad and null error."},
        {"app open", appOpen, kAppOpen, 0, LogLevel::Info, "App open ad loaded with response : fake response"},
        {"app open", appOpen, kAppOpen, 1, LogLevel::Info, "App open ad loaded with response : "},
        {"app open", appOpen, kAppOpen, 2, LogLevel::Error, "App open ad failed to load an ad with error : E1"},
        {"app open", appOpen, kAppOpen, 3, LogLevel::Error,
         "Unexpected error: App open ad load event fired with  null ad and null error."},
    };
    for (const Case& c : cases) {
        hr::World world;
        hr::adnet::FakeAdNetworks fake;
        AdsScript& ads = buildAds(world, fake);
        c.request(ads);
        // Capture starts after the request, because the request writes a "Loading" line of its own
        // and exactly one line is expected from the answer.
        hr::LogCapture log;
        switch (c.kind) {
            case 0:
                fake.deliver(c.unit);
                break;
            case 1:
                fake.deliver(c.unit, std::nullopt);
                break;
            case 2:
                fake.failLoad(c.unit, "E1");
                break;
            case 3:
                fake.answerNothing(c.unit);
                break;
        }
        // Stops the test when the count is wrong, since the checks below index the first line.
        ASSERT_EQ(log.lines().size(), 1u) << c.what << " " << c.kind;
        EXPECT_EQ(log.lines()[0].text, c.line);
        EXPECT_EQ(log.lines()[0].level, c.level) << c.line;
    }
}

// A new request, an error and an empty answer must all leave the ad already held usable. Dropping
// it when a request starts or fails would make the show below find nothing, and the first ad would
// report 0 shows instead of 1.
TEST(AdsLoadResults, AFailedLoadLeavesTheHeldAdInPlace) {
    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    AdsScript& ads = buildAds(world, fake);
    ads.RequestAppOpen();
    auto first = fake.deliver(kAppOpen, std::string("first"));
    ads.RequestAppOpen();
    fake.failLoad(kAppOpen, "E");
    ads.RequestAppOpen();
    fake.answerNothing(kAppOpen);
    ads.ShowAppOpenAd();
    EXPECT_EQ(first->shows, 1);

    ads.RequestRewardedVideo();
    auto video = fake.deliver(kRewarded);
    ads.RequestRewardedVideo();
    fake.answerNothing(kRewarded);
    ads.ShowRewardedVideo(0);
    EXPECT_EQ(video->shows, 1);
}

TEST(AdsEventHandlers, TheRewardedInterstitialAndTheAppOpenAdLogEveryEvent) {
    struct Case {
        const char* prefix;
        bool appOpen;
    };
    for (const Case& c : {Case{"Rewarded interstitial ad", false}, Case{"App open ad", true}}) {
        hr::World world;
        hr::adnet::FakeAdNetworks fake;
        AdsScript& ads = buildAds(world, fake);
        c.appOpen ? ads.RequestAppOpen() : ads.RequestRewardedInterstitial();
        auto ad = fake.deliver(c.appOpen ? kAppOpen : kRewInter);
        const auto& e = ad->events;
        // The handlers are called directly further down, so all six must be attached by the time
        // the ad is delivered.
        ASSERT_TRUE(e.onPaid && e.onImpressionRecorded && e.onClicked && e.onFullScreenContentOpened &&
                    e.onFullScreenContentClosed && e.onFullScreenContentFailed);
        const std::string p = c.prefix;
        const std::vector<std::tuple<std::function<void()>, LogLevel, std::string>> events = {
            {[&] {
                 // The amount is far above the 32-bit limit of 2147483647, so narrowing it
                 // anywhere on the way to the log would change the printed number.
                 e.onPaid({1234567890123LL, "EUR"});
             },
             LogLevel::Info, p + " paid 1234567890123 EUR."},
            {[&] { e.onImpressionRecorded(); }, LogLevel::Info, p + " recorded an impression."},
            {[&] { e.onClicked(); }, LogLevel::Info, p + " was clicked."},
            {[&] { e.onFullScreenContentOpened(); }, LogLevel::Info, p + " full screen content opened."},
            {[&] { e.onFullScreenContentFailed({"busy"}); }, LogLevel::Error,
             p + " failed to open full screen content with error : busy"},
        };
        for (const auto& [fire, level, line] : events) {
            hr::LogCapture log;
            fake.clearCalls();
            fire();
            ASSERT_EQ(log.lines().size(), 1u) << line;
            EXPECT_EQ(log.lines()[0].text, line);
            EXPECT_EQ(log.lines()[0].level, level) << line;
            EXPECT_EQ(fake.calls(), Calls{}) << line;
        }
        // Closing: only the app-open ad asks for its successor.
        hr::LogCapture log;
        fake.clearCalls();
        e.onFullScreenContentClosed();
        // Only the first line is checked, because closing an app-open ad goes on to write the line
        // of its next request.
        EXPECT_EQ(log.lines()[0].text, p + " full screen content closed.");
        EXPECT_EQ(fake.calls(), c.appOpen ? Calls{"primary.load app-open " + kAppOpen + " landscape"} : Calls{});
        EXPECT_EQ(log.count("Loading app open ad."), c.appOpen ? 1 : 0);
    }
}

// The limit itself counts as expired: at 3 h 59 min (239 min) the ad is shown, at exactly 4 h it
// is refused, and a replacement is requested in the same call.
TEST(AdsAppOpen, IsShownUntilFourHoursAfterItsLoadAndThenRequestedAnew) {
    using namespace std::chrono;
    struct Case {
        minutes age;
        bool shown;
    };
    for (const Case& c : {Case{0min, true}, Case{3h + 59min, true}, Case{4h, false}, Case{9h, false}}) {
        hr::World world;
        hr::adnet::FakeAdNetworks fake;
        auto now = AdsScript::Clock::time_point(hours(1000));
        AdsScript& ads = buildAds(world, fake, [&](AdsScript& a) {
            a.Req_AppOpen = true;
            // The clock captures now by reference, so adding to the variable later moves the
            // manager's time without waiting.
            a.setClock([&now] { return now; });
        });
        auto ad = fake.deliver(kAppOpen, std::string("app-open response"));
        // Time moves only after delivery, so the ad is loaded at hour 1000 and shown at hour 1000
        // plus the age under test.
        now += c.age;
        hr::LogCapture log;
        fake.clearCalls();
        ads.ShowAppOpenAd();
        const std::string label = std::to_string(c.age.count()) + " min";
        if (c.shown) {
            EXPECT_EQ(ad->shows, 1) << label;
            EXPECT_EQ(log.count("Showing app open ad."), 1) << label;
            // Showing requests no successor; for this format that happens when the ad is closed.
            EXPECT_EQ(fake.calls(), Calls{"show " + kAppOpen}) << label;
        } else {
            EXPECT_EQ(ad->shows, 0) << label;
            ASSERT_FALSE(log.lines().empty());
            EXPECT_EQ(log.lines()[0].text, "App open ad is not ready yet.");
            EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
            EXPECT_EQ(fake.calls(), Calls{"primary.load app-open " + kAppOpen + " landscape"}) << label;
            // The expired ad stays held until the new one replaces it.
            hr::Log::clear();
            ads.LogResponseInfo();
            EXPECT_EQ(log.count("app-open response"), 1);
        }
    }
}

TEST(AdsAppOpen, NothingHeldLogsNotReadyAndAdsOffDoesNothing) {
    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    AdsScript& ads = buildAds(world, fake);
    hr::LogCapture log;
    fake.clearCalls();
    // With no ad held there is no response to print, so this must stay silent and must not fail.
    ads.LogResponseInfo();
    EXPECT_TRUE(log.lines().empty());
    ads.ShowAppOpenAd();
    EXPECT_EQ(log.count("App open ad is not ready yet."), 1);
    EXPECT_EQ(fake.calls(), Calls{"primary.load app-open " + kAppOpen + " landscape"});
    ads.EnableADs = false;
    fake.clearCalls();
    hr::Log::clear();
    ads.ShowAppOpenAd();
    EXPECT_EQ(fake.calls(), Calls{});
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
