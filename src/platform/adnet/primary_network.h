#pragma once
// The primary ad network: banners at anchored positions, interstitials, rewarded videos, rewarded
// interstitials and app-open ads. This is what the game's ad manager relies on, nothing more;
// backends: FakeAdNetworks (the tests' scripted double, in tests/support/) and SimulatedAds (the
// desktop game).
//
// Every callback runs on the main thread, from the frame loop, never inside the call that asked
// for it (see ad_types.h).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adnet/ad_types.h"

namespace hr::adnet {

/// One loaded full-screen ad. It stays valid as long as the game holds it; an ad shown once (or
/// destroyed) can no longer be shown.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    /// True when the ad can be shown now (loaded, not yet shown, not destroyed).
    virtual bool canShowAd() const = 0;
    /// Shows the ad full screen over the game and returns at once; the game goes on underneath.
    /// For the rewarded formats `onReward` runs when the player has earned the reward (a video
    /// closed early earns nothing); the other formats ignore it.
    virtual void show(std::function<void(const Reward&)> onReward = {}) = 0;
    /// Releases the ad; it cannot be shown afterwards.
    virtual void destroy() = 0;
    /// The load response, or nothing when the network gave none.
    virtual std::optional<ResponseInfo> responseInfo() const = 0;
    /// Replaces the event handlers of this ad.
    virtual void setEvents(FullScreenEvents events) = 0;
};

/// A banner area anchored at a screen position. Visible from creation until hidden; filled by
/// loads. A failed load leaves it empty (nothing is drawn) and is not reported.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    /// Makes the view visible at once (it draws once an ad has filled it).
    virtual void show() = 0;
    /// Makes the view invisible at once; the view and its ad stay.
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

/// Called once per load with a ready ad, or an error, or (a network fault) neither.
using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;
    /// Starts the network; `onComplete` runs once it is ready (its status is of no interest).
    /// Loads may be asked for before that.
    virtual void initialize(std::function<void()> onComplete) = 0;

    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;
    virtual void loadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;
    virtual void loadRewardedInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback done) = 0;
    virtual void loadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                             LoadCallback done) = 0;

    /// A banner view for `unitId` of `size` at `position`, visible and empty until loaded.
    virtual std::shared_ptr<BannerView> createBannerView(const std::string& unitId, const AdSize& size,
                                                         AdPosition position) = 0;
    /// The anchored adaptive size for the current orientation at `widthDp` (AdSize::kFullWidth for
    /// the full screen width).
    virtual AdSize anchoredAdaptiveSize(int widthDp) = 0;
};

}  // namespace hr::adnet
