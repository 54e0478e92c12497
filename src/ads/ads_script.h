#pragma once
// AdsScript: the one ad manager. It lives on the "AdsManager" object of the loading scene, keeps
// that object alive across every scene load and publishes itself in `instance`; every screen asks
// for ads through `AdsScript::instance->...` and never keeps a reference of its own.
//
// It drives the primary network (banners, interstitials, rewarded videos, rewarded interstitials,
// app-open ads, with its consent component) and the secondary network (an interstitial, a rewarded
// video and a banner placement), and it is the secondary network's listener. No operation returns
// anything or reports a failure to its caller: a screen asks, an ad is shown or nothing is, and the
// screen carries on with its own timing. Failures are logged with fixed texts.
//
// With `EnableADs` off (the default of a freshly added component) neither network is initialised,
// nothing is loaded from the primary network and no primary ad or banner is shown; only the level
// hooks still ask the secondary network to load its interstitial, and the secondary banner and
// rewarded placement operations still reach that network.
//
// Editor values (the public switches and live identifiers) must be set before the object wakes:
// the start-up runs in onAwake. createAdManager (ad_manager_factory.h) does that from
// content/ads.json.
//
// Everything runs on the main thread; network callbacks arrive from the frame loop.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adnet/ad_networks.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

/// The eleven primary banner slots (for tools and playtest scripts).
enum class BannerSlot {
    TopAdaptive,
    TopLeft,
    TopRight,
    TopCenter,
    BottomLeft,
    BottomRight,
    BottomCenter,
    TopLeftLarge,
    TopRightLarge,
    BottomLeftLarge,
    BottomRightLarge
};

/// What a granted rewarded video pays its 300 coins through: the main menu, while it is up (it
/// registers itself as AdsScript::coinsTaker when it wakes).
class RewardedCoinsTaker {
public:
    virtual ~RewardedCoinsTaker() = default;
    virtual void UpdtaeCoinsTex(int coin) = 0;
};

class AdsScript : public hr::Component, public hr::adnet::SecondaryListener {
public:
    using Clock = std::chrono::system_clock;

    // --- fields, in the editor's order -------------------------------------------------------
    /// The single ad manager; tests false before it wakes and once it is gone.
    static hr::Ref<AdsScript> instance;
    /// The component (a RewardedCoinsTaker) a granted rewarded video pays through; none: no pay.
    static hr::Ref<hr::Component> coinsTaker;

    bool isTest = false;     ///< test identifiers, secondary network in test mode
    bool EnableADs = false;  ///< master switch (see the header comment)
    bool Req_AppOpen = false;
    bool Req_TopAdaptiveBanner = false;
    bool Req_TopLeftBanner = false;
    bool Req_TopRightBanner = false;
    bool Req_TopRightLargeBanner = false;
    bool Req_TopCenterBanner = false;
    bool Req_BottomLeftBanner = false;
    bool Req_BottomLeftLargeBanner = false;
    bool Req_BottomRightBanner = false;
    bool Req_BottomRightLargeBanner = false;  ///< takes effect only together with MainBigBanner
    bool Req_BottomCenterBanner = false;
    bool Req_TopLeftLargeBanner = false;
    bool Req_RewardedVideo = false;
    bool Req_RewardedInterstitial = false;
    bool Req_Vantix_Inter = true;    ///< load the secondary interstitial once that network is up
    bool Req_Vantix_Banner = false;  ///< load the secondary banner once that network is up
    bool Req_Vantix_Reward = false;  ///< load the secondary rewarded video once that network is up

private:
    // The identifiers in use (test or live), set at start-up.
    std::string AppId;
    std::string BannerId;
    std::string InterstitialID;
    std::string HighEcpmInterstitialID;
    std::string RewardedId;
    std::string RewardedInterstitialID;
    std::string AdOpen;
    std::string VantixId;

public:
    // Live identifiers, copied into the working ones when isTest is off.
    std::string MainAppId;
    std::string MainBannerId;
    std::string MainInterstitialID;
    std::string MainHighEcpmInterstitialID;
    std::string MainVantixId;
    std::string MainRewardedId;
    std::string MainRewardedInterstitialID;
    std::string MainAdOpen;

private:
    using BannerPtr = std::shared_ptr<hr::adnet::BannerView>;
    using AdPtr = std::shared_ptr<hr::adnet::FullScreenAd>;
    BannerPtr TopLeftBanner;
    BannerPtr TopRightBanner;
    BannerPtr TopRightLargeBanner;
    BannerPtr TopCenterBanner;
    BannerPtr BottomLeftBanner;
    BannerPtr BottomLeftLargeBanner;
    BannerPtr BottomRightBanner;
    BannerPtr BottomRightLargeBanner;
    BannerPtr BottomCenterBanner;
    BannerPtr TopLeftLargeBanner;
    BannerPtr TopAdaptiveBanner;
    AdPtr Interstitial;           ///< the last delivered normal interstitial
    AdPtr HighEcpm_Interstitial;  ///< the last delivered high-eCPM interstitial
    AdPtr rewardedAd;
    AdPtr _rewardedInterstitialAd;

public:
    bool VantixFirst = false;           ///< try the secondary interstitial first in the level-end hooks
    bool MainBigBanner = true;          ///< enables the bottom-right large slot as a whole
    bool Vantix_Inter_Loaded = false;   ///< the secondary interstitial was reported loaded; never cleared
    bool Vantix_Reward_Loaded = false;  ///< the secondary rewarded video was reported loaded; never read
    int32_t RewardNumer = 0;            ///< what the next granted rewarded video pays (0: 300 coins)

private:
    std::string _androidAdUnitId = "Interstitial_Android";
    std::string _adUnitId;
    std::string _androidAdUnitId_Banner = "Banner";
    std::string _adUnitId_Banner;
    std::string _androidAdUnitId_RewardedAds = "Rewarded_Android";
    std::string _adUnitId_RewardedAds;
    std::shared_ptr<hr::adnet::ConsentForm> _consentForm;

public:
    /// Lifetime of a loaded app-open ad.
    const std::chrono::seconds TIMEOUT = std::chrono::hours(4);

private:
    Clock::time_point _expireTime{};
    AdPtr _appOpenAd;

public:
    // --- set-up (before the object wakes) -----------------------------------------------------
    /// The networks to drive. Without them (or with an incomplete bundle) the manager logs an
    /// error at start-up and every operation reaches no network.
    void setNetworks(hr::adnet::AdNetworks networks) { networks_ = std::move(networks); }
    /// The wall clock for the app-open expiry (tests inject one); the system clock by default.
    void setClock(std::function<Clock::time_point()> clock) { clock_ = std::move(clock); }

    void onAwake() override;

    // --- start-up and loading -----------------------------------------------------------------
    /// Requests every primary ad whose switch is on, then a high-eCPM and a normal interstitial.
    void LoadAllAds();
    /// Initialises the secondary network with VantixId and test mode isTest.
    void InitializeAds();
    void RequestInterstitial();
    void RequestHighEcpmInterstitial();
    void RequestRewardedVideo();
    void RequestRewardedInterstitial();
    void RequestAppOpen();
    void LoadAd_VantixInterstitial();
    void LoadAd_VantixRewardedAds();
    void LoadAd_VantixBanner();

    // --- full-screen ads at level transitions (each shows at most one loaded ad) ------------
    /// Shows a loaded primary interstitial (or, with VantixFirst, the secondary one); nothing when off.
    void ShowInterstitial();
    /// Level-end hook: either network's loaded interstitial, in the order VantixFirst sets.
    void LevelComplete();
    void LevelFail();
    /// Pause hook: like LevelComplete with the network tried first drawn at random per call.
    void LevelPause();
    /// Level-start hook: like LevelComplete with the secondary network always first.
    void LevelPlay();
    /// Asks the secondary network to show its interstitial, unconditionally.
    void ShowAd_Vantix_Inter();
    /// Releases the held normal interstitial.
    void DestroyInterstitial();

    // --- banners: show makes the slot visible, hide invisible; both do nothing when off or when
    // the slot holds no view. The bottom-right large slot also needs MainBigBanner. -----------
    void RequestTopAdaptiveBanner();
    void ShowTopAdaptiveBanner();
    void HideTopAdaptiveBanner();
    void RequestTopLeftBanner();
    void ShowTopLeftBanner();
    void HideTopLeftBanner();
    void RequestTopRightBanner();
    void ShowTopRighttBanner();
    void HideTopRightBanner();
    void RequestTopCenterBanner();
    void ShowTopCentertBanner();
    void HideTopCenterBanner();
    void RequestBottomLeftBanner();
    void ShowBottomLeftBanner();
    void HideBottomLeftBanner();
    void RequestBottomRightBanner();
    void ShowBottomRighttBanner();
    void HideBottomRightBanner();
    void RequestBottomCenterBanner();
    void ShowBottomCentertBanner();
    void HideBottomCenterBanner();
    void RequestTopLeftLargeBanner();
    void ShowTopLeftLargeBanner();
    void HideTopLeftLargeBanner();
    void RequestTopRightLargeBanner();
    void ShowTopRightLargeBanner();
    void HideTopRightLargeBanner();
    void RequestBottomLeftLargeBanner();
    void ShowBottomLeftLargeBanner();
    void HideBottomLeftLargeBanner();
    void RequestBottomRightLargeBanner();
    void ShowBottomRightLargeBanner();
    void HideBottomRightLargeBanner();
    /// Hides every slot whose request switch is on; nothing when off.
    void RemoveAllAds();
    /// Shows / hides the secondary network's banner, also when off.
    void ShowBannerAd();
    void HideBannerAd();

    // --- rewarded and app-open ads ------------------------------------------------------------
    /// Records `num`; when on, shows a loaded rewarded video or starts loading one. A reward
    /// earned with num 0 pays 300 coins through the main menu while the menu is loaded.
    void ShowRewardedVideo(int num);
    /// When on, shows a loaded rewarded interstitial (it pays nothing) or starts loading one.
    void ShowRewardedInterstitial();
    /// Asks the secondary network to show its rewarded placement (it pays nothing).
    void ShowAd_RewardedAds();
    /// When on, shows the held app-open ad if it can be shown and is less than TIMEOUT old;
    /// otherwise logs that it is not ready and requests a new one.
    void ShowAppOpenAd();
    /// Writes the held app-open ad's load response to the log.
    void LogResponseInfo();

    // --- the secondary network's reports (no screen calls these) -------------------------------
    void onInitializationComplete() override;
    void onInitializationFailed(const std::string& message) override;
    void onAdLoaded(const std::string& placementId) override;
    void onAdFailedToLoad(const std::string& placementId, const std::string& message) override;
    void onShowFailure(const std::string& placementId, const std::string& message) override;
    void onShowStart(const std::string& placementId) override;
    void onShowClick(const std::string& placementId) override;
    void onShowComplete(const std::string& placementId, hr::adnet::CompletionState state) override;

    // --- tools ---------------------------------------------------------------------------------
    /// The view a banner slot holds (null before its request, and always with ads off).
    std::shared_ptr<hr::adnet::BannerView> bannerInSlot(BannerSlot slot) const;
    /// Slot by its script name: "top-adaptive", "top-left", ..., "bottom-right-large".
    static std::optional<BannerSlot> bannerSlotFromName(std::string_view name);

private:
    // Consent flow.
    void OnConsentInfoUpdated(std::optional<hr::adnet::AdError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<hr::adnet::ConsentForm> form, std::optional<hr::adnet::AdError> error);
    void LoadForm();
    void OnShowForm(std::optional<hr::adnet::AdError> error);

    // Load results.
    void OnInterstitialLoaded(AdPtr ad, std::optional<hr::adnet::AdError> error);
    void OnHighEcpmInterstitialLoaded(AdPtr ad, std::optional<hr::adnet::AdError> error);
    void OnRewardedLoaded(AdPtr ad, std::optional<hr::adnet::AdError> error);
    void OnRewardedInterstitialLoaded(AdPtr ad, std::optional<hr::adnet::AdError> error);
    void OnAppOpenLoaded(AdPtr ad, std::optional<hr::adnet::AdError> error);
    void OnRewardGranted();
    /// Attaches the logging handlers of a rewarded interstitial or an app-open ad.
    void RegisterEventHandlers(hr::adnet::FullScreenAd& ad);

    // Decision orders of the interstitial hooks.
    static bool ready(const AdPtr& ad);
    /// Shows the first ready primary slot (high-eCPM first) and requests its successor.
    bool showReadyPrimaryInterstitial();
    void secondaryFirstOrder();
    void primaryFirstOrder();

    // Banners.
    void requestBanner(BannerPtr& slot, const hr::adnet::AdSize& size, hr::adnet::AdPosition position);
    void setBannerVisible(const BannerPtr& slot, bool visible);
    // The secondary banner's callbacks; none of them acts.
    void OnBannerLoaded() {}
    void OnBannerError(const std::string&) {}
    void OnBannerClicked() {}
    void OnBannerHidden() {}
    void OnBannerShown() {}

    hr::adnet::PrimaryAdNetwork* primary() const { return networks_.primary.get(); }
    hr::adnet::SecondaryAdNetwork* secondary() const { return networks_.secondary.get(); }
    hr::Ref<hr::adnet::SecondaryListener> listener();
    hr::Ref<AdsScript> self() { return hr::Ref<AdsScript>(this); }

    hr::adnet::AdNetworks networks_;
    std::function<Clock::time_point()> clock_ = [] { return Clock::now(); };
};
