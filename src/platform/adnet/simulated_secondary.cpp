// The simulated secondary network (placements reporting to a listener, and its banner) and the
// simulated consent component.

#include "platform/adnet/simulated_ads_state.h"
#include "platform/core/settings.h"

namespace hr::adnet {

namespace {

using StatePtr = std::shared_ptr<SimulatedAds::State>;
using WeakState = std::weak_ptr<SimulatedAds::State>;

// Unlike the primary network there are no ad objects: a placement name stands for the ad, and
// whether it is loaded lives in the shared state.
class SimSecondary : public SecondaryAdNetwork {
public:
    explicit SimSecondary(StatePtr s) : s_(std::move(s)) {}

    void initialize(const std::string& gameId, bool, Ref<SecondaryListener> listener) override {
        WeakState weak = s_;
        s_->after(s_->settings.initSeconds, [weak, gameId, listener] {
            auto s = weak.lock();
            if (!s) return;
            // An empty identifier leaves the network uninitialised, so later loads fail until an
            // initialize() with a proper one has completed.
            if (gameId.empty()) {
                if (listener) listener->onInitializationFailed("The game identifier is empty.");
                return;
            }
            s->vantixInitialized = true;
            if (listener) listener->onInitializationComplete();
        });
    }

    void load(const std::string& placement, Ref<SecondaryListener> listener) override {
        auto kind = s_->placementKind(placement);
        if (kind) s_->count(s_->loadCounts, *kind);
        WeakState weak = s_;
        // Only a load that can succeed waits loadSeconds; one that is already bound to fail for
        // lack of initialisation or an unknown placement reports on the next pump.
        const double delay = s_->vantixInitialized && kind ? s_->settings.loadSeconds : 0.0;
        s_->after(delay, [weak, placement, listener, kind] {
            auto s = weak.lock();
            if (!s) return;
            std::string why;
            // Initialisation is read again on delivery, so one that completed in between counts.
            // The fill is tested last, so a setup failure does not use up a draw.
            if (!s->vantixInitialized)
                why = "The network is not initialised.";
            else if (!kind)
                why = "Placement " + placement + " does not exist.";
            else if (!s->filled())
                why = "No fill.";
            if (!why.empty()) {
                if (listener) listener->onAdFailedToLoad(placement, why);
                return;
            }
            // A set, so loading the same placement twice before a show still gives one show.
            s->vantixLoaded.insert(placement);
            if (listener) listener->onAdLoaded(placement);
        });
    }

    void show(const std::string& placement, Ref<SecondaryListener> listener) override {
        auto kind = s_->placementKind(placement);
        if (kind) s_->count(s_->showCounts, *kind);
        // The kind is an optional, and an empty one compares unequal, so an unknown placement is
        // never capped; the next test refuses it. Rewarded placements are not paced.
        const bool capped = kind == SimAdKind::VantixInterstitial && !s_->interstitialAllowed();
        if (!kind || !s_->vantixLoaded.count(placement) || capped) {  // a capped placement stays loaded
            s_->after(0, [placement, listener] {
                if (listener) listener->onShowFailure(placement, "Placement " + placement + " is not ready.");
            });
            return;
        }
        SimulatedAds::State::Screen screen;
        screen.kind = *kind;
        screen.unit = placement;
        screen.rewarded = *kind == SimAdKind::VantixRewarded;
        // The listener learns of a reward through the completion state: Completed if the countdown
        // ran out before the close, Skipped if not.
        screen.onClosed = [placement, listener](bool finished) {
            if (listener)
                listener->onShowComplete(placement, finished ? CompletionState::Completed : CompletionState::Skipped);
        };
        // The placement is still in the loaded set at this point, so a refusal here costs nothing
        // and show() can be tried again.
        if (!s_->open(std::move(screen))) {
            s_->after(0, [placement, listener] {
                if (listener) listener->onShowFailure(placement, "Another full screen ad is already on screen.");
            });
            return;
        }
        s_->vantixLoaded.erase(placement);  // a placement serves one show per load
        s_->after(0, [placement, listener] {
            if (listener) listener->onShowStart(placement);
        });
    }

    void bannerLoad(const std::string& placement, BannerLoadOptions options) override {
        s_->count(s_->loadCounts, SimAdKind::VantixBanner);
        WeakState weak = s_;
        const double delay = s_->vantixInitialized ? s_->settings.loadSeconds : 0.0;
        s_->after(delay, [weak, placement, options] {
            auto s = weak.lock();
            if (!s) return;
            const bool ok =
                s->vantixInitialized && s->placementKind(placement) == SimAdKind::VantixBanner && s->filled();
            if (ok) {
                // One flag serves the whole network, not one per placement, which is why
                // bannerShow() can ignore the name it is given.
                s->vantixBannerLoaded = true;
                if (options.loadCallback) options.loadCallback();
            } else if (options.errorCallback) {
                options.errorCallback(s->vantixInitialized ? "No fill." : "The network is not initialised.");
            }
        });
    }

    void bannerShow(const std::string&, BannerOptions options) override {
        s_->count(s_->showCounts, SimAdKind::VantixBanner);
        // An early show is counted but not remembered and gets no callback, so the caller has to
        // call again once the load callback has come.
        if (!s_->vantixBannerLoaded) return;  // nothing to show yet
        s_->vantixBannerVisible = true;
        s_->after(0, [options] {
            if (options.showCallback) options.showCallback();
        });
    }

    void bannerHide(bool destroy) override {
        s_->vantixBannerVisible = false;
        // A plain hide keeps the banner loaded and bannerShow() brings it straight back; after a
        // destroy a new bannerLoad() is needed first.
        if (destroy) s_->vantixBannerLoaded = false;
    }

private:
    StatePtr s_;
};

// Set to 1 by consenting and by declining alike: it records that the form was answered, not what
// the answer was.
constexpr const char* kConsentKey = "adnet.consent.obtained";
constexpr const char* kPersonalisedKey = "adnet.consent.personalised";  // 1 consented, 0 did not

class SimConsentForm : public ConsentForm {
public:
    explicit SimConsentForm(WeakState s) : s_(std::move(s)) {}
    void show(std::function<void(std::optional<AdError>)> onDismissed) override {
        auto s = s_.lock();
        if (!s) return;
        // The stored dismissal callback doubles as the flag for a form being up, so there can be
        // one form at a time.
        if (s->formOnScreen) {
            s->after(0, [onDismissed] {
                if (onDismissed) onDismissed(AdError{"A consent form is already on screen."});
            });
            return;
        }
        // An empty callback would read as no form on screen, so a do-nothing one takes its place.
        if (!onDismissed) onDismissed = [](std::optional<AdError>) {};
        s->formOnScreen = std::move(onDismissed);
    }

private:
    WeakState s_;
};

class SimConsent : public ConsentInformation {
public:
    explicit SimConsent(StatePtr s) : s_(std::move(s)) {}

    // Has to run before the other calls mean much: until its delay has passed the status is
    // Unknown and no form is available. A saved answer outranks the geography.
    void update(const ConsentRequestParameters& p, std::function<void(std::optional<AdError>)> done) override {
        WeakState weak = s_;
        const DebugGeography geography = p.debugSettings.geography;
        s_->after(s_->settings.consentSeconds, [weak, geography, done] {
            auto s = weak.lock();
            if (!s) return;
            // This machine counts as a test device, so the debug geography decides the region;
            // without one the desktop is taken to be outside the EEA.
            if (Settings::getInt(kConsentKey) == 1)
                s->consent = ConsentStatus::Obtained;
            else
                s->consent = geography == DebugGeography::EEA ? ConsentStatus::Required : ConsentStatus::NotRequired;
            // Depends on the geography alone, so a player in the EEA who has already answered can
            // still open the form to change the choice.
            s->formAvailable = geography == DebugGeography::EEA;
            if (done) done(std::nullopt);
        });
    }

    bool isConsentFormAvailable() const override { return s_->formAvailable; }
    ConsentStatus consentStatus() const override { return s_->consent; }

    void loadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<AdError>)> done) override {
        WeakState weak = s_;
        s_->after(s_->settings.consentSeconds, [weak, done] {
            auto s = weak.lock();
            if (!s || !done) return;
            // Checked when the delay ends, so an update() that finishes in the meantime is taken
            // into account.
            if (!s->formAvailable)
                done(nullptr, AdError{"No consent form is available."});
            else
                done(std::make_shared<SimConsentForm>(weak), std::nullopt);
        });
    }

private:
    StatePtr s_;
};

}  // namespace

std::shared_ptr<SecondaryAdNetwork> makeSimulatedSecondary(StatePtr state) {
    return std::make_shared<SimSecondary>(std::move(state));
}

std::shared_ptr<ConsentInformation> makeSimulatedConsent(StatePtr state) {
    return std::make_shared<SimConsent>(std::move(state));
}

// Returns false and changes nothing when no form is up, so a second press for the same form has no
// effect.
bool SimulatedAds::acceptConsent() {
    State& s = *state_;
    if (!s.formOnScreen) return false;
    s.consent = ConsentStatus::Obtained;
    Settings::setInt(kConsentKey, 1);
    Settings::setInt(kPersonalisedKey, 1);
    auto done = std::move(s.formOnScreen);
    // A moved-from std::function is left in an unspecified state, so it is cleared explicitly;
    // otherwise the form could still count as being on screen.
    s.formOnScreen = nullptr;
    // Runs from the next pump, when the form is already gone, so the callback may show another
    // one.
    s.after(0, [done] { done(std::nullopt); });
    return true;
}

bool SimulatedAds::declineConsent() {
    State& s = *state_;
    if (!s.formOnScreen) return false;
    // A choice either way is an answer: the form is done with, and only personalised ads are off.
    s.consent = ConsentStatus::Obtained;
    Settings::setInt(kConsentKey, 1);
    // The only difference from accepting; the status and the answered key are the same.
    Settings::setInt(kPersonalisedKey, 0);
    auto done = std::move(s.formOnScreen);
    s.formOnScreen = nullptr;
    s.after(0, [done] { done(std::nullopt); });
    return true;
}

// Saves nothing, so a Required status stays Required. The callback gets no error, just as after an
// answer, and the caller must read consentStatus() to tell them apart.
bool SimulatedAds::dismissConsent() {
    State& s = *state_;
    if (!s.formOnScreen) return false;
    auto done = std::move(s.formOnScreen);  // consent stays as it was
    s.formOnScreen = nullptr;
    s.after(0, [done] { done(std::nullopt); });
    return true;
}

}  // namespace hr::adnet
