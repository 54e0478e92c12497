#pragma once
// Plain values shared by the ad networks and the game's ad manager: requests, errors, load
// responses, rewards, paid values, banner sizes and anchors, and the full-screen event handlers.
//
// Threads: every callback an ad network hands back (load results, rewards, events, listener
// reports) runs on the engine's main thread, from the frame loop. A backend whose SDK reports on
// another thread queues the report and delivers it from the frame.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hr::adnet {

/// What the game sends with every load: nothing (no keywords, no extras).
struct AdRequest {};

/// A failed load, show or consent step, in the one-line text form a network gives it.
struct AdError {
    std::string message;
};

/// What a network reports about a served load (mediation chain, ad source), as one line of text.
struct ResponseInfo {
    std::string text;
};

/// The reward a network reports when a rewarded ad has been earned. The game does not use the
/// amount or type; it decides what to pay itself.
struct Reward {
    std::string type;
    double amount = 0;
};

/// A paid event: the ad's estimated earnings in micros of `currencyCode`.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

/// The full-screen formats of the primary network.
enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
/// "interstitial", "rewarded", "rewarded-interstitial", "app-open".
const char* adFormatName(AdFormat format);

/// The six anchors of a banner view.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
/// "top", "bottom", "top-left", ...
const char* adPositionName(AdPosition position);

/// A banner size in density-independent pixels (dp; 1 dp is 1/160 inch).
struct AdSize {
    enum class Kind { Banner, MediumRectangle, AnchoredAdaptive };
    /// Width marker for anchored adaptive sizes: the full width of the screen.
    static constexpr int kFullWidth = -1;

    Kind kind = Kind::Banner;
    int widthDp = 320;  ///< kFullWidth for a full-width adaptive banner
    int heightDp = 50;

    /// The standard banner: 320 x 50 dp.
    static constexpr AdSize banner() { return {Kind::Banner, 320, 50}; }
    /// The large slot size: 320 x 100 dp. (A 300 x 250 rectangle would cover most of a
    /// landscape phone's 360 dp height, so this network's large size is the wide one.)
    static constexpr AdSize mediumRectangle() { return {Kind::MediumRectangle, 320, 100}; }
    bool operator==(const AdSize&) const = default;
};
/// "banner", "medium-rectangle", "adaptive".
const char* adSizeName(const AdSize& size);

enum class ScreenOrientation { Portrait, Landscape };

/// Handlers of the events of a loaded full-screen ad; each may be empty.
struct FullScreenEvents {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;
    std::function<void()> onFullScreenContentOpened;
    std::function<void()> onFullScreenContentClosed;
    std::function<void(const AdError&)> onFullScreenContentFailed;
};

}  // namespace hr::adnet
