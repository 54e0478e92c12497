#pragma once
// Simulated ad networks for the desktop game and headless playtests: the primary network, its
// consent component and the secondary network, behaving like the real services as a player sees
// them, without leaving the machine.
//
// - Loads complete after a short delay of real time, filled with probability `fill` (hr::Random),
//   else failing with "No fill.".
// - Interstitials are paced by a frequency cap (SimulationSettings): while capped a loaded one
//   cannot be shown (canShowAd is false; the secondary network reports the placement not ready).
// - Full-screen ads are drawn over the game (SimulatedAdDisplay) as a clearly labelled test ad
//   with a countdown and a close button; they pause nothing by themselves. A rewarded ad grants
//   its reward only when its countdown has run to the end. One full-screen ad is on screen at a
//   time; a show while another is up fails to open.
// - Banner views are drawn as labelled placeholders of their size at their anchor (dp converted to
//   pixels as on a landscape phone 360 dp tall: 2 px per dp in a 1280 x 720 window). An unfilled
//   view tries again after `bannerRetrySeconds`, as live banners refresh.
// - The consent component honours the debug geography it is sent: the EEA makes consent required
//   until the player accepts the form; the acceptance is kept in the settings store under the
//   network's own key "adnet.consent.obtained".
//
// Timing uses real time (Time::unscaledTime), so a time scale of 0.0001 under a pause panel does
// not freeze the ads. Every callback is queued and delivered from pump(), which the display
// component calls once a frame: reports reach the game on the main thread, never inside the call
// that caused them.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adnet/ad_networks.h"
#include "platform/core/math.h"

namespace hr {
class Gui;
}

namespace hr::adnet {

/// What the simulated networks serve and count, by kind.
enum class SimAdKind {
    Interstitial,
    Rewarded,
    RewardedInterstitial,
    AppOpen,
    Banner,
    VantixInterstitial,
    VantixRewarded,
    VantixBanner
};
inline constexpr size_t kSimAdKindCount = 8;
std::optional<SimAdKind> simAdKindFromName(std::string_view name);

/// Tunables of the simulation (content/ads.json, "simulation").
struct SimulationSettings {
    float fill = 1.0f;                 ///< chance that a load is filled, 0..1 (live networks: about 0.9)
    double loadSeconds = 0.8;          ///< real seconds from a load request to its result
    double initSeconds = 0.3;          ///< real seconds a network takes to initialise
    double consentSeconds = 0.2;       ///< real seconds for a consent update or a form load
    double adSeconds = 5.0;            ///< length of a full-screen ad's countdown, real seconds
    double bannerRetrySeconds = 30.0;  ///< an unfilled banner view tries again after this long
    /// Interstitial pacing, as the networks' frequency caps set on their dashboards (both
    /// networks' interstitials count together, as one mediated stream): at most one per
    /// `interstitialEverySeconds` of real time, and none before `firstInterstitialAfterSeconds`
    /// since the networks started (a session's first level). A capped interstitial reports that it
    /// is not ready (it stays loaded for later). 0 turns each off. Rewarded and app-open ads, which
    /// the player asks for or that open the app, are not capped.
    double interstitialEverySeconds = 0;
    double firstInterstitialAfterSeconds = 0;
    /// The secondary network's placements and what they serve (its dashboard).
    std::map<std::string, SimAdKind> placements = {{"Interstitial_Android", SimAdKind::VantixInterstitial},
                                                   {"Rewarded_Android", SimAdKind::VantixRewarded},
                                                   {"Banner", SimAdKind::VantixBanner}};
};

/// Pixels per dp for a screen `screenHeightPx` tall in landscape (a phone is about 360 dp tall).
float simDensity(int screenHeightPx);
/// Where a banner of `size` at `position` is drawn, in top-left screen pixels.
Rect simBannerRect(const AdSize& size, AdPosition position, int screenWidthPx, int screenHeightPx);

class SimulatedAds {
public:
    /// `realClock` gives real seconds (Time::unscaledTime when empty).
    explicit SimulatedAds(SimulationSettings settings = {}, std::function<double()> realClock = {});
    ~SimulatedAds();
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    /// The three backends (they share this simulation).
    AdNetworks networks() const;
    SimulationSettings& settings();
    /// The screen the ads are laid out on (the display keeps it current).
    void setScreenSize(int widthPx, int heightPx);

    /// Delivers every report that is due. Main thread, once a frame.
    void pump();
    /// Draws banners, the full-screen ad and the consent form, and handles their buttons.
    void draw(Gui& gui);

    // --- what the networks were asked (playtest queries) -------------------------------------
    /// Loads asked for, by kind (both interstitial units count as "interstitial"; banner loads
    /// count each view's load).
    int loads(SimAdKind kind) const;
    /// Shows asked for, by kind (banner shows count show() calls on views).
    int shows(SimAdKind kind) const;
    /// Full-screen ads of `kind` that went on screen (a show the cap or another ad refused is not one).
    int opened(SimAdKind kind) const;
    /// Whether `view` (one of ours) is on screen: visible and filled.
    bool bannerOnScreen(const BannerView* view) const;
    bool secondaryBannerOnScreen() const;
    /// Where the banners on screen are drawn now (top-left pixels), for the game's safe area.
    std::vector<Rect> bannerRects() const;

    struct FullScreenInfo {
        SimAdKind kind;
        std::string unit;    ///< unit or placement identifier
        double secondsLeft;  ///< of the countdown
        bool finished;       ///< countdown over (a rewarded ad has granted its reward)
    };
    /// The full-screen ad on screen, if any.
    std::optional<FullScreenInfo> fullScreen() const;
    /// Closes the full-screen ad as the player would (before the end: no reward, "skipped").
    /// False when none is on screen.
    bool closeFullScreen();

    bool consentFormOnScreen() const;
    ConsentStatus consentStatus() const;
    /// The player's answers to the consent form; false when no form is on screen. Consenting and
    /// not consenting both end the form (the status becomes obtained, with personalised ads on or
    /// off); dismissing it without a choice leaves the status as it was, so it comes back.
    bool acceptConsent();
    bool declineConsent();
    bool dismissConsent();
    /// The form's keys, once a frame: Left/Right (Tab) move between the answers, Return presses
    /// one, Escape dismisses.
    void formKeys();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace hr::adnet
