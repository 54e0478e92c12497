// The simulated ad networks: real-time delays that a time scale cannot freeze, the fill rate,
// reports only from the frame loop, full-screen ads with their countdown and close button, the
// reward only for a video watched to the end, banner placement, and the consent form.

#include <gtest/gtest.h>

#include "platform/adnet/simulated_ad_display.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace {

using namespace hr::adnet;

/// Records the secondary network's reports ("loaded P", "failed-load P", "start P", ...).
class RecordingListener : public hr::Component, public SecondaryListener {
public:
    // Kept in order of arrival. Tests compare the whole list, so a missing, extra or swapped
    // report fails; the error texts are not recorded.
    std::vector<std::string> reports;
    void onInitializationComplete() override { reports.push_back("init"); }
    void onInitializationFailed(const std::string&) override { reports.push_back("init-failed"); }
    void onAdLoaded(const std::string& p) override { reports.push_back("loaded " + p); }
    void onAdFailedToLoad(const std::string& p, const std::string&) override { reports.push_back("failed-load " + p); }
    void onShowFailure(const std::string& p, const std::string&) override { reports.push_back("failed-show " + p); }
    void onShowStart(const std::string& p) override { reports.push_back("start " + p); }
    void onShowClick(const std::string& p) override { reports.push_back("click " + p); }
    void onShowComplete(const std::string& p, CompletionState s) override {
        reports.push_back(std::string(s == CompletionState::Completed ? "completed " : "skipped ") + p);
    }
};

struct Loaded {
    // Counts the reports as well as keeping the last one, so that a load answered twice can be
    // told from one answered once.
    int calls = 0;
    std::shared_ptr<FullScreenAd> ad;
    std::optional<AdError> error;
    // The returned function holds this object's address. The Loaded must therefore neither move
    // nor be destroyed until the load has reported.
    LoadCallback callback() {
        return [this](std::shared_ptr<FullScreenAd> a, std::optional<AdError> e) {
            ++calls;
            ad = std::move(a);
            error = std::move(e);
        };
    }
};

class SimulatedAdsTest : public ::testing::Test {
protected:
    hr::World world;
    std::shared_ptr<SimulatedAds> sim;
    AdNetworks nets;

    void SetUp() override {
        // Settings outlive a test. The consent answer, for one, is kept there and would otherwise
        // decide the next test's consent status.
        hr::Settings::deleteAll();
        SimulationSettings s;
        s.loadSeconds = 0.5;
        s.initSeconds = 0.25;
        s.consentSeconds = 0.25;
        s.adSeconds = 4.0;
        s.bannerRetrySeconds = 10.0;
        sim = std::make_shared<SimulatedAds>(s);
        nets = sim->networks();
        // The display component ties the simulation to the world, so running the world's frames is
        // what makes loads, shows and closings report.
        world.build([&](hr::World& w) { w.create("Ads").addComponent<SimulatedAdDisplay>(sim); });
        world.frame(1.0 / 64);  // the display starts
    }
    // The time scale is global, so the near-zero value one test sets must not reach the next.
    void TearDown() override { hr::Time::setTimeScale(1.0f); }

    /// Runs frames of 1/64 s of real time.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: run(0.6) gives 38 frames, about 0.594 s,
        // which is past the 0.5 s load, and run(4.1) gives 262 frames, about 4.09 s, just past the
        // 4 s ad. 1/64 is exact in binary, so the steps add up without drift.
        for (int i = 0, n = int(seconds * 64 + 0.5); i < n; ++i) world.frame(1.0 / 64);
    }
    // Running past the load delay before returning matters, because the callback points at the
    // local Loaded. The check is an EXPECT since ASSERT cannot be used in a function that returns
    // a value, so a failed load gives the caller a null pointer.
    std::shared_ptr<FullScreenAd> loadedAd(AdFormat format, const std::string& unit) {
        Loaded l;
        if (format == AdFormat::Rewarded)
            nets.primary->loadRewarded(unit, {}, l.callback());
        else
            nets.primary->loadInterstitial(unit, {}, l.callback());
        run(0.6);
        EXPECT_TRUE(l.ad) << unit;
        return l.ad;
    }
};

TEST_F(SimulatedAdsTest, LoadsArriveAfterTheirDelayInRealTimeEvenAtTimeScaleNearZero) {
    hr::Time::setTimeScale(0.0001f);
    Loaded l;
    nets.primary->loadInterstitial("unit", {}, l.callback());
    EXPECT_EQ(l.calls, 0);  // never inside the call
    // A quarter of a second is half the load delay, so nothing has arrived yet. The next 0.375 s
    // bring the total to 0.625 s, past the 0.5 s, although scaled time has hardly moved.
    run(0.25);
    EXPECT_EQ(l.calls, 0);
    run(0.375);
    ASSERT_EQ(l.calls, 1);
    ASSERT_TRUE(l.ad);
    EXPECT_FALSE(l.error);
    EXPECT_TRUE(l.ad->canShowAd());
    EXPECT_EQ(l.ad->format(), AdFormat::Interstitial);
    EXPECT_EQ(sim->loads(SimAdKind::Interstitial), 1);
}

TEST_F(SimulatedAdsTest, TheFillRateDecidesHowManyLoadsAreFilled) {
    struct Case {
        float fill;
        // At a fill rate of 0.5 about 30 of 60 loads should be filled. The wide band from 15 to 45
        // keeps the test from depending on the exact random sequence, while rates 0 and 1 must be
        // exact.
        int minFilled, maxFilled;
    };
    for (const Case& c : {Case{0.0f, 0, 0}, Case{1.0f, 60, 60}, Case{0.5f, 15, 45}}) {
        // Seeding again for each rate makes the draws repeatable from run to run.
        hr::Random::seed(7);
        sim->settings().fill = c.fill;
        // Created at full size and never grown, because each callback keeps the address of its
        // element and a reallocation would leave those addresses dangling.
        std::vector<Loaded> results(60);
        for (auto& r : results) nets.primary->loadRewarded("unit", {}, r.callback());
        run(0.6);
        int filled = 0;
        for (auto& r : results) {
            // An unfilled load still has to answer, and exactly once, so a caller never waits for
            // a report that does not come.
            EXPECT_EQ(r.calls, 1);
            if (r.ad)
                ++filled;
            else
                EXPECT_EQ(r.error ? r.error->message : "", "No fill.");
        }
        EXPECT_GE(filled, c.minFilled) << c.fill;
        EXPECT_LE(filled, c.maxFilled) << c.fill;
    }
}

TEST_F(SimulatedAdsTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    for (bool watchToEnd : {false, true}) {
        auto ad = loadedAd(AdFormat::Rewarded, "video");
        int rewards = 0, closed = 0;
        FullScreenEvents events;
        events.onFullScreenContentClosed = [&] { ++closed; };
        ad->setEvents(events);
        ad->show([&](const Reward&) { ++rewards; });
        EXPECT_FALSE(ad->canShowAd());  // used up
        // The ad lasts 4 s: 4.1 s reaches its end, while 2.0 s stops halfway.
        run(watchToEnd ? 4.1 : 2.0);
        ASSERT_TRUE(sim->fullScreen());
        EXPECT_EQ(sim->fullScreen()->finished, watchToEnd);
        // The reward comes when the video reaches its end, while it is still on screen and before
        // it is closed.
        EXPECT_EQ(rewards, watchToEnd ? 1 : 0);
        EXPECT_TRUE(sim->closeFullScreen());
        run(0.1);
        // Checked again after closing: closing neither pays a second time nor pays for a video
        // left early.
        EXPECT_EQ(rewards, watchToEnd ? 1 : 0);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(sim->fullScreen());
    }
    // One show from each round of the loop.
    EXPECT_EQ(sim->shows(SimAdKind::Rewarded), 2);
}

TEST_F(SimulatedAdsTest, OneFullScreenAdIsOnScreenAtATime) {
    auto first = loadedAd(AdFormat::Interstitial, "a");
    auto second = loadedAd(AdFormat::Interstitial, "b");
    std::vector<std::string> seen;
    FullScreenEvents e1, e2;
    e1.onFullScreenContentOpened = [&] { seen.push_back("a opened"); };
    e1.onImpressionRecorded = [&] { seen.push_back("a impression"); };
    e2.onFullScreenContentFailed = [&](const AdError&) { seen.push_back("b failed"); };
    first->setEvents(e1);
    second->setEvents(e2);
    // Both shows are requested before a frame runs. The first takes the screen, so the second has
    // to fail instead of waiting its turn.
    first->show();
    second->show();
    // Reports come from the frame loop, never from inside show(), so a caller's handler does not
    // run in the middle of its own call.
    EXPECT_TRUE(seen.empty());
    run(0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a opened", "a impression", "b failed"}));
    EXPECT_EQ(sim->fullScreen()->unit, "a");
    EXPECT_TRUE(second->canShowAd());  // a show that failed to open leaves the ad usable
}

TEST_F(SimulatedAdsTest, TheCloseButtonOnScreenClosesTheAd) {
    auto ad = loadedAd(AdFormat::Interstitial, "unit");
    ad->show();
    run(0.1);
    ASSERT_NE(world.gui().findText("AD"), nullptr);  // a house ad, marked as an ad
    EXPECT_NE(world.gui().findText("from the makers of Haul Rush"), nullptr);
    const hr::GuiCommand* close = world.gui().findText("Close");
    ASSERT_NE(close, nullptr);
    hr::Vec2 c = close->rect.center();
    world.input().setPointer({c.x, float(world.screenHeight()) - c.y});  // input has its origin at the bottom
    world.input().pressMouse(0);
    // One frame that sees the press is enough: the ad is gone before any frame has seen the
    // release.
    world.frame(1.0 / 64);
    world.input().releaseMouse(0);
    EXPECT_FALSE(sim->fullScreen());
}

TEST_F(SimulatedAdsTest, TheGamesButtonsUnderAFullScreenAdDoNotReactUntilItCloses) {
    hr::GameObject& canvas = hr::ui::canvas(world, "Canvas");
    int clicks = 0;
    // Nearly as large as the canvas, so that the point tapped below lies on it and also beneath
    // the full-screen ad.
    hr::ui::button(canvas, "Play", "PLAY", hr::ui::kCenter, {0, 0}, {1900, 1060}).onClick.addListener([&] {
        ++clicks;
    });
    // Press and release each get a frame of their own, so the button sees both halves of the
    // click.
    auto tap = [&] {
        world.input().setPointer({400, 300});
        world.input().pressMouse(0);
        world.frame(1.0 / 64);
        world.input().releaseMouse(0);
        world.frame(1.0 / 64);
    };
    // Shows first that this tap reaches the button. Without it, an unchanged count under the ad
    // could simply mean that the point misses.
    tap();
    ASSERT_EQ(clicks, 1);

    auto ad = loadedAd(AdFormat::Interstitial, "unit");
    ad->show();
    run(0.1);
    tap();
    EXPECT_EQ(clicks, 1);
    sim->closeFullScreen();
    run(0.1);
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SimulatedAdsTest, SecondaryPlacementsReportLoadShowAndHowTheShowEnded) {
    hr::GameObject& o = world.create("Listener");
    RecordingListener& l = o.addComponent<RecordingListener>();
    // Made from a reference to the component and then converted to the interface. It follows the
    // component's lifetime, and turns empty once the object is destroyed, as the end of this test
    // shows.
    hr::Ref<SecondaryListener> ref{hr::Ref<RecordingListener>(&l)};
    auto& net = *nets.secondary;

    net.load("Interstitial_Android", ref);  // before initialisation
    net.initialize("game", true, ref);
    run(0.3);
    net.load("Interstitial_Android", ref);
    net.load("Rewarded_Android", ref);
    net.load("Nowhere", ref);
    run(0.6);
    // Order of arrival, not of request: the unknown placement "Nowhere" was asked for last but is
    // refused before the two real loads have finished.
    EXPECT_EQ(l.reports, (std::vector<std::string>{"failed-load Interstitial_Android", "init", "failed-load Nowhere",
                                                   "loaded Interstitial_Android", "loaded Rewarded_Android"}));
    l.reports.clear();
    net.show("Interstitial_Android", ref);
    run(4.1);  // watched to the end
    sim->closeFullScreen();
    run(0.1);
    // The show above used up the load, so this one fails and leaves the screen free for the video.
    net.show("Interstitial_Android", ref);  // one show per load
    net.show("Rewarded_Android", ref);
    // Only 1 s of the 4 s video has run, so closing it reports "skipped" and not "completed".
    run(1.0);
    sim->closeFullScreen();  // the video is closed early
    run(0.1);
    EXPECT_EQ(l.reports, (std::vector<std::string>{"start Interstitial_Android", "completed Interstitial_Android",
                                                   "failed-show Interstitial_Android", "start Rewarded_Android",
                                                   "skipped Rewarded_Android"}));
    // These counters count requests, not successes. The load refused before initialisation makes
    // it 2 loads, and the show that failed for want of a load makes it 2 shows.
    EXPECT_EQ(sim->loads(SimAdKind::VantixInterstitial), 2);
    EXPECT_EQ(sim->shows(SimAdKind::VantixInterstitial), 2);
    EXPECT_EQ(sim->shows(SimAdKind::VantixRewarded), 1);

    // A report for a listener that is gone is dropped.
    net.load("Interstitial_Android", ref);
    // Destroyed while the load is still under way, so its report falls due with no listener to
    // receive it.
    o.destroy();
    run(0.6);
    EXPECT_FALSE(ref);
}

TEST_F(SimulatedAdsTest, SecondaryBannerShowsOnceLoadedAndHidesWithoutBeingDestroyed) {
    hr::GameObject& o = world.create("Listener");
    hr::Ref<SecondaryListener> ref{hr::Ref<RecordingListener>(&o.addComponent<RecordingListener>())};
    nets.secondary->initialize("game", true, ref);
    run(0.3);
    int loaded = 0, shown = 0;
    // A show before any load puts nothing on screen; it has to be asked for again once the banner
    // is loaded.
    nets.secondary->bannerShow("Banner", {});
    EXPECT_FALSE(sim->secondaryBannerOnScreen());  // nothing loaded yet
    nets.secondary->bannerLoad("Banner", {[&] { ++loaded; }, nullptr});
    run(0.6);
    nets.secondary->bannerShow("Banner", {nullptr, nullptr, [&] { ++shown; }});
    run(0.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(sim->secondaryBannerOnScreen());
    EXPECT_NE(world.gui().findText("QUARRY CREW"), nullptr);  // a house ad in its place
    // Hiding with false keeps the loaded banner, which is why the show below works at once without
    // another load.
    nets.secondary->bannerHide(false);
    EXPECT_FALSE(sim->secondaryBannerOnScreen());
    nets.secondary->bannerShow("Banner", {});
    EXPECT_TRUE(sim->secondaryBannerOnScreen());
}

TEST(SimulatedBannerGeometry, SizesInDpLandAtTheirAnchorsInA1280By720Window) {
    // kFullWidth stretches the banner across the window, whatever its width in dp; only the height
    // of 54 is scaled.
    const AdSize adaptive{AdSize::Kind::AnchoredAdaptive, AdSize::kFullWidth, 54};
    struct Case {
        AdSize size;
        AdPosition position;
        hr::Rect rect;
    };
    // Rectangles are in pixels from the top left. Each dp is 2 pixels here, so the 54 dp banner is
    // 108 high. A banner 640 wide is centred at (1280 - 640) / 2 = 320 and sits right at 1280 -
    // 640 = 640; at the bottom, a height of 100 puts it at 720 - 100 = 620 and a height of 200 at
    // 520.
    const std::vector<Case> cases = {
        {AdSize::banner(), AdPosition::TopLeft, {0, 0, 640, 100}},
        {AdSize::banner(), AdPosition::Top, {320, 0, 640, 100}},
        {AdSize::banner(), AdPosition::BottomRight, {640, 620, 640, 100}},
        {AdSize::banner(), AdPosition::Bottom, {320, 620, 640, 100}},
        {AdSize::mediumRectangle(), AdPosition::BottomRight, {640, 520, 640, 200}},
        {AdSize::mediumRectangle(), AdPosition::TopLeft, {0, 0, 640, 200}},
        {adaptive, AdPosition::Top, {0, 0, 1280, 108}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(simBannerRect(c.size, c.position, 1280, 720), c.rect)
            << adSizeName(c.size) << " " << adPositionName(c.position);
}

TEST_F(SimulatedAdsTest, BannerViewsDrawOnlyWhenVisibleAndFilledAndRetryWhenUnfilled) {
    AdSize adaptive = nets.primary->anchoredAdaptiveSize(AdSize::kFullWidth);
    EXPECT_EQ(adaptive.heightDp, 54);  // 15% of a 360 dp tall screen
    // Every load fails from here until the rate is raised, which gives a visible view with nothing
    // to draw.
    sim->settings().fill = 0.0f;
    auto view = nets.primary->createBannerView("banner", AdSize::banner(), AdPosition::TopRight);
    view->loadAd({});
    run(0.6);
    EXPECT_FALSE(sim->bannerOnScreen(view.get()));  // visible but empty
    sim->settings().fill = 1.0f;
    // The empty result comes at about 0.5 s, the retry 10 s later, and its own load takes another
    // 0.5 s, so the banner is filled at about 11 s. Together with the 0.6 s already run, this goes
    // just past that.
    run(11.0);  // the retry, 10 s after the empty result, fills it
    EXPECT_TRUE(sim->bannerOnScreen(view.get()));
    // A house ad for one of the maker's games fills the banner's place, marked as an ad.
    const hr::GuiCommand* title = world.gui().findText("QUARRY CREW");
    ASSERT_NE(title, nullptr);
    // The top right place: 1280 - 640 = 640 from the left, at the top edge, 640 by 100 pixels.
    EXPECT_TRUE((hr::Rect{640, 0, 640, 100}).contains(title->rect.center()));
    EXPECT_NE(world.gui().findText("AD"), nullptr);
    view->hide();
    run(0.1);
    EXPECT_FALSE(sim->bannerOnScreen(view.get()));
    EXPECT_EQ(world.gui().findText("QUARRY CREW"), nullptr);
    // The first, empty load and the retry. loadAd was called only once, so the second came from
    // the view itself.
    EXPECT_EQ(sim->loads(SimAdKind::Banner), 2);
}

TEST_F(SimulatedAdsTest, InTheEeaTheFormComesUntilAcceptedAndTheAnswerIsKept) {
    ConsentRequestParameters eea;
    eea.debugSettings.geography = DebugGeography::EEA;
    int updates = 0;
    // Adds 1 only when the report carries no error, so the count stands for successful updates.
    nets.consent->update(eea, [&](std::optional<AdError> e) { updates += !e; });
    run(0.3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(nets.consent->consentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(nets.consent->isConsentFormAvailable());

    std::shared_ptr<ConsentForm> form;
    // The callback's shared pointer is kept, since the same form is shown twice below.
    nets.consent->loadForm([&](std::shared_ptr<ConsentForm> f, std::optional<AdError>) { form = f; });
    run(0.3);
    ASSERT_TRUE(form);
    int dismissed = 0;
    form->show([&](std::optional<AdError> e) { dismissed += !e; });
    run(0.1);
    EXPECT_TRUE(sim->consentFormOnScreen());
    for (const char* answer : {"Consent", "Do not consent", "Dismiss"})
        EXPECT_NE(world.gui().findText(answer), nullptr);
    // Closing the form without an answer still reports to the caller without an error, but leaves
    // consent required, so the form can be shown again.
    EXPECT_TRUE(sim->dismissConsent());
    run(0.1);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(nets.consent->consentStatus(), ConsentStatus::Required);

    form->show([&](std::optional<AdError> e) { dismissed += !e; });
    EXPECT_TRUE(sim->acceptConsent());
    run(0.1);
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(nets.consent->consentStatus(), ConsentStatus::Obtained);

    // The next run of the game remembers the answer.
    SimulatedAds next;
    auto nextNets = next.networks();
    nextNets.consent->update(eea, {});
    // 32 frames of 1/64 s make half a second of real time, during which the update's answer has to
    // arrive.
    for (int i = 0; i < 32; ++i) {
        world.frame(1.0 / 64);
        next.pump();
    }
    EXPECT_EQ(nextNets.consent->consentStatus(), ConsentStatus::Obtained);
}

TEST_F(SimulatedAdsTest, NotConsentingIsAnAnswerTooAndTheKeysGiveIt) {
    ConsentRequestParameters eea;
    eea.debugSettings.geography = DebugGeography::EEA;
    nets.consent->update(eea, {});
    run(0.3);
    std::shared_ptr<ConsentForm> form;
    nets.consent->loadForm([&](std::shared_ptr<ConsentForm> f, std::optional<AdError>) { form = f; });
    run(0.3);
    ASSERT_TRUE(form);
    int dismissed = 0;
    form->show([&](std::optional<AdError> e) { dismissed += !e; });
    run(0.1);
    // Escape closes it without a choice: it is still required.
    world.input().pressKey(hr::Key::Escape);
    world.frame(1.0 / 64);
    // Called by hand after the frame that registers the press and before the release, because the
    // form's keys are read from the input state of that moment.
    sim->formKeys();
    world.input().releaseKey(hr::Key::Escape);
    run(0.1);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(nets.consent->consentStatus(), ConsentStatus::Required);
    // Right moves from "Consent" to "Do not consent"; Return answers.
    form->show([&](std::optional<AdError> e) { dismissed += !e; });
    // Each key is released, with a frame after it, before the next is pressed, so the two count as
    // separate presses: one moves the selection and the other answers.
    for (hr::Key k : {hr::Key::RightArrow, hr::Key::Return}) {
        world.input().pressKey(k);
        world.frame(1.0 / 64);
        sim->formKeys();
        world.input().releaseKey(k);
        world.frame(1.0 / 64);
    }
    run(0.1);
    EXPECT_EQ(dismissed, 2);
    EXPECT_FALSE(sim->consentFormOnScreen());
    // Obtained means that the question was answered, not that the answer was yes. Which answer it
    // was is stored separately, as 0 here; the fallback of -1 tells a stored refusal from a
    // missing key.
    EXPECT_EQ(nets.consent->consentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(hr::Settings::getInt("adnet.consent.personalised", -1), 0);
}

TEST_F(SimulatedAdsTest, OutsideTheEeaConsentIsNotRequiredAndThereIsNoForm) {
    // Default parameters set no debug geography, and that is what makes consent not required here,
    // unlike in the two tests above.
    nets.consent->update({}, {});
    run(0.3);
    EXPECT_EQ(nets.consent->consentStatus(), ConsentStatus::NotRequired);
    EXPECT_FALSE(nets.consent->isConsentFormAvailable());
    std::optional<AdError> error;
    // Asking for a form anyway has to answer with an error, so a caller that skips the
    // availability check is not left waiting.
    nets.consent->loadForm([&](std::shared_ptr<ConsentForm>, std::optional<AdError> e) { error = e; });
    run(0.3);
    EXPECT_TRUE(error);
}

}  // namespace

// The frequency cap: none before the session's grace is over, then at most one interstitial per
// interval across both networks; a capped ad says it is not ready and stays loaded, and what the
// player asks for (a rewarded video) is never capped.
TEST(SimulatedAdPacing, InterstitialsWaitOutTheSessionStartAndTheIntervalAcrossBothNetworks) {
    // This test does not use the fixture, so it has to clear the stored settings itself.
    hr::Settings::deleteAll();
    hr::World world;
    double now = 0;
    SimulationSettings s;
    s.loadSeconds = 0.5;
    s.initSeconds = 0.25;
    s.interstitialEverySeconds = 90;
    s.firstInterstitialAfterSeconds = 180;
    // The simulation reads the time from this variable instead of a real clock, so minutes of
    // pacing pass in a moment and the limits can be hit exactly.
    auto sim = std::make_shared<SimulatedAds>(s, [&] { return now; });
    AdNetworks nets = sim->networks();
    world.build([&](hr::World& w) { w.create("Ads").addComponent<SimulatedAdDisplay>(sim); });
    auto at = [&](double t) {  // real time moves on to t, a frame at a time
        while (now < t) {
            // The last step is cut short so that the clock stops exactly at t. That lets the test
            // check 179 s and 180 s on either side of the limit. A time already passed does
            // nothing.
            now = std::min(t, now + 0.25);
            world.frame(0.25);
        }
    };
    hr::GameObject& o = world.create("Listener");
    RecordingListener& l = o.addComponent<RecordingListener>();
    hr::Ref<SecondaryListener> ref{hr::Ref<RecordingListener>(&l)};
    nets.secondary->initialize("game", true, ref);
    Loaded a, b, video;
    nets.primary->loadInterstitial("a", {}, a.callback());
    nets.primary->loadInterstitial("b", {}, b.callback());
    nets.primary->loadRewarded("v", {}, video.callback());
    // Initialisation takes 0.25 s, so by 1 s the secondary network accepts loads; before that they
    // fail.
    at(1);
    nets.secondary->load("Interstitial_Android", ref);
    at(2);
    ASSERT_TRUE(a.ad && b.ad && video.ad);

    struct Step {
        double at;
        bool interstitialReady;
    } steps[] = {{10, false}, {179, false}, {180, true}};
    // The ads have been loaded since 2 s, so only the cap holds them back. The grace ends at
    // exactly 180 s: not ready at 179, ready at 180.
    for (const Step& st : steps) {
        at(st.at);
        EXPECT_EQ(a.ad->canShowAd(), st.interstitialReady) << st.at;
        EXPECT_TRUE(video.ad->canShowAd()) << st.at;  // never capped
    }
    l.reports.clear();
    nets.secondary->show("Interstitial_Android", ref);  // first of the session, past the grace
    at(181);
    sim->closeFullScreen();
    at(182);
    EXPECT_FALSE(a.ad->canShowAd());  // one per 90 s, whichever network showed it
    // A capped show is refused without using up the ad; the same ad is ready again at 270 s.
    a.ad->show();
    nets.secondary->load("Interstitial_Android", ref);
    at(200);
    nets.secondary->show("Interstitial_Android", ref);  // loaded, but capped: not ready
    at(201);
    // opened() counts ads that really came on screen, unlike shows(). The primary interstitial is
    // still at 0 although show() was called on it at 182 s.
    EXPECT_EQ(sim->opened(SimAdKind::Interstitial), 0);
    EXPECT_EQ(sim->opened(SimAdKind::VantixInterstitial), 1);
    // 90 s after the secondary network's ad at 180 s, so the interval is over at exactly this
    // moment.
    at(270);
    EXPECT_TRUE(a.ad->canShowAd());
    a.ad->show();
    at(271);
    EXPECT_EQ(sim->opened(SimAdKind::Interstitial), 1);
    sim->closeFullScreen();
    at(300);
    // Only 30 s after the ad shown at 270 s, so the second loaded interstitial has to wait while
    // the video below opens at once.
    EXPECT_FALSE(b.ad->canShowAd());
    video.ad->show();
    at(301);
    EXPECT_EQ(sim->opened(SimAdKind::Rewarded), 1);
    // The first ad was closed after about a second and so counts as skipped. The show refused by
    // the cap at 200 s reports a failure, so the caller learns that nothing appeared.
    EXPECT_EQ(l.reports, (std::vector<std::string>{"start Interstitial_Android", "skipped Interstitial_Android",
                                                   "loaded Interstitial_Android", "failed-show Interstitial_Android"}));
}
