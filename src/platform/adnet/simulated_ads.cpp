// SimulatedAds: the shared clock, report queue, full-screen slot and probes of the simulated
// networks. The networks themselves are in simulated_primary.cpp and simulated_secondary.cpp
// (secondary network and consent component); drawing is in simulated_ads_draw.cpp.

#include "platform/adnet/simulated_ads.h"

#include <algorithm>
#include <cmath>

#include "platform/adnet/simulated_ads_state.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace hr::adnet {

namespace {
// The order must follow SimAdKind, because the lookup casts the index to the kind: "app-open" at
// index 3 becomes AppOpen.
constexpr std::array<const char*, kSimAdKindCount> kKindNames = {
    "interstitial",        "rewarded",        "rewarded-interstitial", "app-open", "banner",
    "vantix-interstitial", "vantix-rewarded", "vantix-banner"};
}

std::optional<SimAdKind> simAdKindFromName(std::string_view name) {
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (name == kKindNames[i]) return SimAdKind(i);
    return std::nullopt;
}

// A height of 1080 gives 3 px per dp; at 180 px and below the floor of 0.5 holds, so banners keep
// a size even on a zero height.
float simDensity(int screenHeightPx) { return std::max(0.5f, float(screenHeightPx) / 360.0f); }

// A 320 x 50 dp banner at Bottom on 1280 x 720 has density 2, so it measures 640 x 100 px and
// starts at x 320, y 620.
Rect simBannerRect(const AdSize& size, AdPosition position, int screenWidthPx, int screenHeightPx) {
    const float d = simDensity(screenHeightPx);
    const float w = size.widthDp == AdSize::kFullWidth ? float(screenWidthPx) : std::round(float(size.widthDp) * d);
    const float h = std::round(float(size.heightDp) * d);
    const float W = float(screenWidthPx), H = float(screenHeightPx);
    switch (position) {
        case AdPosition::Top:
            return {(W - w) * 0.5f, 0, w, h};
        case AdPosition::Bottom:
            return {(W - w) * 0.5f, H - h, w, h};
        case AdPosition::TopLeft:
            return {0, 0, w, h};
        case AdPosition::TopRight:
            return {W - w, 0, w, h};
        case AdPosition::BottomLeft:
            return {0, H - h, w, h};
        case AdPosition::BottomRight:
            return {W - w, H - h, w, h};
    }
    return {0, 0, w, h};
}

// --- State ---------------------------------------------------------------------------------------

double SimulatedAds::State::now() const { return clock ? clock() : Time::unscaledTime(); }

// A negative delay counts as zero. The sequence number keeps reports with the same due time in the
// order they were queued.
void SimulatedAds::State::after(double seconds, std::function<void()> fn) {
    events.push_back({now() + std::max(0.0, seconds), nextSeq++, std::move(fn)});
}

// At the two extremes the answer is fixed and no random number is drawn.
bool SimulatedAds::State::filled() const {
    if (settings.fill >= 1.0f) return true;
    if (settings.fill <= 0.0f) return false;
    return Random::value() < settings.fill;
}

bool SimulatedAds::State::interstitialAllowed() const {
    const double t = now();
    if (settings.firstInterstitialAfterSeconds > 0 && t - sessionStart < settings.firstInterstitialAfterSeconds)
        return false;
    // With a spacing of 60 and the last interstitial opened at 100, the next is allowed from 160
    // on; the first one has only the session limit to pass.
    return !lastInterstitial || settings.interstitialEverySeconds <= 0 ||
           t - *lastInterstitial >= settings.interstitialEverySeconds;
}

// Claims the single full-screen slot. A refusal returns before the pacing time and the counter
// change, so only ads that really open delay the next interstitial. The frequency cap is not
// consulted here.
bool SimulatedAds::State::open(Screen s) {
    if (screen) return false;
    s.started = now();
    if (s.kind == SimAdKind::Interstitial || s.kind == SimAdKind::VantixInterstitial) lastInterstitial = s.started;
    count(openCounts, s.kind);
    // Moved last, since the lines above still read the kind and start time from it.
    screen = std::move(s);
    return true;
}

std::optional<SimAdKind> SimulatedAds::State::placementKind(const std::string& placement) const {
    auto it = settings.placements.find(placement);
    if (it == settings.placements.end()) return std::nullopt;
    return it->second;
}

// --- SimulatedAds ----------------------------------------------------------------------------------

SimulatedAds::SimulatedAds(SimulationSettings settings, std::function<double()> realClock)
    : state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
    state_->clock = std::move(realClock);
    // Must follow the clock assignment, because now() reads that clock; the wait before the first
    // interstitial is measured from this moment.
    state_->sessionStart = state_->now();
}

SimulatedAds::~SimulatedAds() = default;

AdNetworks SimulatedAds::networks() const {
    return {makeSimulatedPrimary(state_), makeSimulatedConsent(state_), makeSimulatedSecondary(state_)};
}

SimulationSettings& SimulatedAds::settings() { return state_->settings; }

void SimulatedAds::setScreenSize(int widthPx, int heightPx) {
    state_->screenWidth = widthPx;
    state_->screenHeight = heightPx;
}

void SimulatedAds::pump() {
    State& s = *state_;
    const double now = s.now();

    // A countdown that ran out grants its reward before anything else this frame.
    if (s.screen && !s.screen->finished && now >= s.screen->started + s.settings.adSeconds) {
        // Marked before the callback runs, so the reward is granted once per ad. The callback is
        // copied because it may close the ad, which would destroy the stored function while it is
        // running.
        s.screen->finished = true;
        auto finished = s.screen->onFinished;
        if (finished) finished();
    }

    // Take the due reports first: reports scheduled while delivering wait for the next pump.
    std::vector<State::Event> due;
    // Reports still in the future stay at the front: with due times 3, 8 and 5 at time 5, the 8
    // remains and the others are taken. Delivering straight from the queue would break when a
    // callback queues another report and invalidates the iterators.
    auto split =
        std::stable_partition(s.events.begin(), s.events.end(), [now](const State::Event& e) { return e.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(s.events.end()));
    s.events.erase(split, s.events.end());
    // Due time comes before request order, so a report queued later with a shorter delay can
    // arrive first.
    std::sort(due.begin(), due.end(), [](const State::Event& a, const State::Event& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& e : due)
        if (e.fn) e.fn();
}

int SimulatedAds::loads(SimAdKind kind) const { return state_->loadCounts[size_t(kind)]; }
int SimulatedAds::shows(SimAdKind kind) const { return state_->showCounts[size_t(kind)]; }
int SimulatedAds::opened(SimAdKind kind) const { return state_->openCounts[size_t(kind)]; }

// The pointer is compared with the views still alive and not dereferenced, so a null or foreign
// one yields false.
bool SimulatedAds::bannerOnScreen(const BannerView* view) const {
    if (!view) return false;
    for (auto& weak : state_->banners)
        if (auto b = weak.lock())
            if (b.get() == view) return b->onScreen();
    return false;
}

bool SimulatedAds::secondaryBannerOnScreen() const { return state_->vantixBannerVisible && state_->vantixBannerLoaded; }

std::optional<SimulatedAds::FullScreenInfo> SimulatedAds::fullScreen() const {
    const State& s = *state_;
    if (!s.screen) return std::nullopt;
    // Clamped because the countdown can run out before the next pump; until that pump, this reads
    // zero while the finished flag is still false.
    double left = std::max(0.0, s.screen->started + s.settings.adSeconds - s.now());
    return FullScreenInfo{s.screen->kind, s.screen->unit, left, s.screen->finished};
}

// The slot is freed at once, but the close report goes through the queue and reaches the game from
// pump(). It carries the finished flag as it stood at closing: leaving a 5 second ad after 3
// seconds reports false. The screen is moved out before the reset, which would otherwise destroy
// the callback needed below.
bool SimulatedAds::closeFullScreen() {
    State& s = *state_;
    if (!s.screen) return false;
    State::Screen closed = std::move(*s.screen);
    s.screen.reset();
    if (closed.onClosed) {
        auto onClosed = std::move(closed.onClosed);
        bool finished = closed.finished;
        s.after(0, [onClosed, finished] { onClosed(finished); });
    }
    return true;
}

bool SimulatedAds::consentFormOnScreen() const { return bool(state_->formOnScreen); }
ConsentStatus SimulatedAds::consentStatus() const { return state_->consent; }

}  // namespace hr::adnet
