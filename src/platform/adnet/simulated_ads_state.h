#pragma once
// Internals of SimulatedAds shared by its source files (not for game code).

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "platform/adnet/simulated_ads.h"

namespace hr::adnet {

class SimBannerView;
class SimFullScreenAd;

struct SimulatedAds::State {
    SimulationSettings settings;
    std::function<double()> clock;
    int screenWidth = 1280, screenHeight = 720;

    // Reports due at a real time, delivered in order of time and then of scheduling.
    struct Event {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    std::vector<Event> events;
    uint64_t nextSeq = 0;

    std::array<int, kSimAdKindCount> loadCounts{};
    std::array<int, kSimAdKindCount> showCounts{};
    std::array<int, kSimAdKindCount> openCounts{};  ///< full-screen ads that went on screen

    // The full-screen ad on screen.
    struct Screen {
        SimAdKind kind;
        std::string unit;
        bool rewarded = false;
        double started = 0;
        bool finished = false;
        std::function<void()> onFinished;             ///< the countdown ran out (reward earned)
        std::function<void(bool finished)> onClosed;  ///< the player closed it
    };
    std::optional<Screen> screen;

    // Interstitial pacing (real seconds).
    double sessionStart = 0;
    std::optional<double> lastInterstitial;
    /// Whether the frequency cap lets an interstitial on screen now.
    bool interstitialAllowed() const;

    std::vector<std::weak_ptr<SimBannerView>> banners;

    // Secondary network.
    bool vantixInitialized = false;
    std::set<std::string> vantixLoaded;
    bool vantixBannerLoaded = false;
    bool vantixBannerVisible = false;

    // Consent component.
    ConsentStatus consent = ConsentStatus::Unknown;
    int formFocus = 0;  ///< the consent form's answer with the keyboard focus (0 consent, 1 not, 2 dismiss)
    bool formAvailable = false;
    std::function<void(std::optional<AdError>)> formOnScreen;  ///< dismissal callback; empty when none

    double now() const;
    /// Runs `fn` from pump() once `seconds` of real time have passed (0: the next pump).
    void after(double seconds, std::function<void()> fn);
    /// One draw against the fill rate.
    bool filled() const;
    void count(std::array<int, kSimAdKindCount>& counts, SimAdKind kind) { ++counts[size_t(kind)]; }
    /// Puts a full-screen ad on screen; false when one is already up.
    bool open(Screen s);
    /// The kind of a secondary placement, if the dashboard has it.
    std::optional<SimAdKind> placementKind(const std::string& placement) const;
};

std::shared_ptr<PrimaryAdNetwork> makeSimulatedPrimary(std::shared_ptr<SimulatedAds::State> state);
std::shared_ptr<SecondaryAdNetwork> makeSimulatedSecondary(std::shared_ptr<SimulatedAds::State> state);
std::shared_ptr<ConsentInformation> makeSimulatedConsent(std::shared_ptr<SimulatedAds::State> state);

/// A banner view of the simulated primary network.
class SimBannerView : public BannerView, public std::enable_shared_from_this<SimBannerView> {
public:
    SimBannerView(std::weak_ptr<SimulatedAds::State> state, std::string unit, AdSize size, AdPosition position)
        : state_(std::move(state)), unit(std::move(unit)), size(size), position(position) {}
    void loadAd(const AdRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;

    bool onScreen() const { return visible && filled && !destroyed; }

private:
    std::weak_ptr<SimulatedAds::State> state_;

public:
    std::string unit;
    AdSize size;
    AdPosition position;
    bool visible = true;
    bool filled = false;
    bool destroyed = false;
};

}  // namespace hr::adnet
