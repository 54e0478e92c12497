// The simulated primary network: delayed loads with a fill rate, full-screen ads that go on screen
// with their events, rewarded ads that pay only when watched to the end, and banner views.

#include <algorithm>
#include <cmath>

#include "platform/adnet/simulated_ads_state.h"

namespace hr::adnet {

namespace {

using StatePtr = std::shared_ptr<SimulatedAds::State>;

// Picks the counter slot and screen kind for a format. The return after the switch catches a value
// outside the four cases and treats it as an interstitial.
SimAdKind kindOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return SimAdKind::Interstitial;
        case AdFormat::Rewarded:
            return SimAdKind::Rewarded;
        case AdFormat::RewardedInterstitial:
            return SimAdKind::RewardedInterstitial;
        case AdFormat::AppOpen:
            return SimAdKind::AppOpen;
    }
    return SimAdKind::Interstitial;
}

}  // namespace

// One loaded ad, good for one successful show. It holds the shared state weakly, so an ad the game
// still keeps does not hold the simulation alive.
class SimFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<SimFullScreenAd> {
public:
    SimFullScreenAd(std::weak_ptr<SimulatedAds::State> state, AdFormat format, std::string unit)
        : state_(std::move(state)), format_(format), unit_(std::move(unit)) {}

    AdFormat format() const override { return format_; }
    // Being used or destroyed is final, while the frequency cap is asked afresh on each call and
    // applies to plain interstitials only.
    bool canShowAd() const override {
        if (used_ || destroyed_) return false;
        auto s = state_.lock();
        return format_ != AdFormat::Interstitial || !s || s->interstitialAllowed();
    }
    std::optional<ResponseInfo> responseInfo() const override { return ResponseInfo{"simulated test ad for " + unit_}; }
    void setEvents(FullScreenEvents events) override { events_ = std::move(events); }
    void destroy() override { destroyed_ = true; }

    void show(std::function<void(const Reward&)> onReward) override {
        auto s = state_.lock();
        if (!s) return;
        // Counted before any check, so a refused show raises showCounts too.
        s->count(s->showCounts, kindOf(format_));
        auto me = shared_from_this();
        if (used_ || destroyed_) {
            // Failures are queued instead of reported from inside show(), so the caller's handler
            // runs after show() has returned. Capturing the shared pointer keeps the ad alive
            // until then.
            s->after(0, [me] { me->failed("The ad has already been shown or destroyed."); });
            return;
        }
        if (!canShowAd()) {  // paced: it stays loaded for a later show
            s->after(0, [me] { me->failed("The ad is not ready (frequency cap)."); });
            return;
        }
        const bool rewarded = format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial;
        SimulatedAds::State::Screen screen;
        screen.kind = kindOf(format_);
        screen.unit = unit_;
        screen.rewarded = rewarded;
        // The reward hangs on the countdown running out, not on closing, so an early close pays
        // nothing. Without an onReward callback onFinished stays empty.
        if (rewarded && onReward) screen.onFinished = [onReward] { onReward(Reward{"coins", 10}); };
        // This closure owns a reference to the ad, so the closed event still arrives if the game
        // drops its own pointer while the ad is on screen. The finished flag is not needed here
        // because onFinished handles the reward.
        screen.onClosed = [me](bool) {
            if (me->events_.onFullScreenContentClosed) me->events_.onFullScreenContentClosed();
        };
        if (!s->open(std::move(screen))) {
            s->after(0, [me] { me->failed("Another full screen ad is already on screen."); });
            return;
        }
        // Set only after open() has succeeded: an ad refused by the cap or by another ad on screen
        // stays usable for a later show.
        used_ = true;
        // Opened comes before the impression, both from the next pump. The handlers are looked up
        // when the event runs, so ones set just after show() are still called.
        s->after(0, [me] {
            if (me->events_.onFullScreenContentOpened) me->events_.onFullScreenContentOpened();
            if (me->events_.onImpressionRecorded) me->events_.onImpressionRecorded();
        });
    }

private:
    void failed(const std::string& message) {
        if (events_.onFullScreenContentFailed) events_.onFullScreenContentFailed(AdError{message});
    }

    std::weak_ptr<SimulatedAds::State> state_;
    AdFormat format_;
    std::string unit_;
    FullScreenEvents events_;
    bool used_ = false;
    bool destroyed_ = false;
};

// --- banner views ----------------------------------------------------------------------------------

void SimBannerView::loadAd(const AdRequest&) {
    auto s = state_.lock();
    if (!s || destroyed) return;
    s->count(s->loadCounts, SimAdKind::Banner);
    std::weak_ptr<SimBannerView> weak = shared_from_this();
    std::weak_ptr<SimulatedAds::State> ws = state_;
    // The event is stored inside the state, so it refers to the state and the view weakly: a
    // strong state pointer would make a cycle, and a dropped or destroyed view simply ends the
    // chain.
    s->after(s->settings.loadSeconds, [weak, ws] {
        auto view = weak.lock();
        auto st = ws.lock();
        if (!view || !st || view->destroyed) return;
        if (st->filled()) {
            // A later load that finds no fill does not clear this, so a view once filled stays
            // filled.
            view->filled = true;
            return;
        }
        // Live banners refresh on their own; an empty view asks again after a while.
        st->after(st->settings.bannerRetrySeconds, [weak] {
            // The retry is a full load: it is counted again and waits loadSeconds again. With a
            // retry of 30 s and a load of 1 s, the next result comes 31 s after the miss.
            if (auto v = weak.lock()) v->loadAd({});
        });
    });
}

// Views start out visible, so a filled banner appears without this call; it is needed to undo
// hide().
void SimBannerView::show() {
    if (auto s = state_.lock()) s->count(s->showCounts, SimAdKind::Banner);
    visible = true;
}

void SimBannerView::hide() { visible = false; }
void SimBannerView::destroy() { destroyed = true; }

// --- the network -------------------------------------------------------------------------------------

namespace {

class SimPrimary : public PrimaryAdNetwork {
public:
    explicit SimPrimary(StatePtr s) : s_(std::move(s)) {}

    void initialize(std::function<void()> onComplete) override {
        s_->after(s_->settings.initSeconds, [onComplete] {
            if (onComplete) onComplete();
        });
    }
    void loadInterstitial(const std::string& unit, const AdRequest&, LoadCallback done) override {
        load(AdFormat::Interstitial, unit, std::move(done));
    }
    void loadRewarded(const std::string& unit, const AdRequest&, LoadCallback done) override {
        load(AdFormat::Rewarded, unit, std::move(done));
    }
    void loadRewardedInterstitial(const std::string& unit, const AdRequest&, LoadCallback done) override {
        load(AdFormat::RewardedInterstitial, unit, std::move(done));
    }
    void loadAppOpen(const std::string& unit, ScreenOrientation, const AdRequest&, LoadCallback done) override {
        load(AdFormat::AppOpen, unit, std::move(done));
    }

    // The state's list keeps only a weak pointer, so the caller must hold the returned view or the
    // banner disappears. Entries of dropped views are swept out here, whenever a new one is
    // created.
    std::shared_ptr<BannerView> createBannerView(const std::string& unit, const AdSize& size,
                                                 AdPosition position) override {
        auto view = std::make_shared<SimBannerView>(s_, unit, size, position);
        auto& list = s_->banners;
        list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }), list.end());
        list.push_back(view);
        return view;
    }

    AdSize anchoredAdaptiveSize(int widthDp) override {
        // Anchored adaptive banners are about 15% of the screen's height in landscape, within the
        // network's 50..90 dp band.
        const float d = simDensity(s_->screenHeight);
        // Dividing by the density turns pixels into dp before the 15% is taken: 360 dp gives 54,
        // 300 dp gives 45 and is raised to 50, 800 dp gives 120 and is cut to 90.
        const int heightDp = std::clamp(int(std::lround(float(s_->screenHeight) / d * 0.15f)), 50, 90);
        return {AdSize::Kind::AnchoredAdaptive, widthDp, heightDp};
    }

private:
    // Shared path of the four full-screen loads. The request is counted at once, but the fill is
    // drawn when the delay ends, and the callback then gets either an ad or an error, never both.
    void load(AdFormat format, const std::string& unit, LoadCallback done) {
        s_->count(s_->loadCounts, kindOf(format));
        std::weak_ptr<SimulatedAds::State> weak = s_;
        s_->after(s_->settings.loadSeconds, [weak, format, unit, done] {
            auto s = weak.lock();
            if (!s || !done) return;
            if (s->filled())
                done(std::make_shared<SimFullScreenAd>(weak, format, unit), std::nullopt);
            else
                done(nullptr, AdError{"No fill."});
        });
    }

    StatePtr s_;
};

}  // namespace

std::shared_ptr<PrimaryAdNetwork> makeSimulatedPrimary(StatePtr state) {
    return std::make_shared<SimPrimary>(std::move(state));
}

}  // namespace hr::adnet
