// AdsScript: start-up, the consent flow, interstitials with their decision orders, and the
// secondary network's reports. Banners are in ads_banners.cpp, rewarded and app-open ads in
// ads_rewarded.cpp.

#include "ads/ads_script.h"

#include "ads/test_ids.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/process_statics.h"
#include "platform/core/random.h"

using hr::adnet::AdError;

// Set by onAwake, so a manager that wakes later takes the place of an earlier one. It is
// registered with null as its starting value.
hr::Ref<AdsScript> AdsScript::instance;
HR_PROCESS_STATIC(AdsScript::instance, nullptr);
// Held as a plain component; OnRewardGranted finds out with a cast whether it can take coins.
hr::Ref<hr::Component> AdsScript::coinsTaker;
HR_PROCESS_STATIC(AdsScript::coinsTaker, nullptr);

// The secondary network gets this component as its listener through a Ref, not a raw pointer.
// Load, show and initialise calls all pass it, so their reports end up in the on... methods below.
hr::Ref<hr::adnet::SecondaryListener> AdsScript::listener() { return hr::Ref<hr::adnet::SecondaryListener>(self()); }

// --- start-up ----------------------------------------------------------------------------------

void AdsScript::onAwake() {
    instance = self();
    gameObject().dontDestroyOnLoad();

    _adUnitId = _androidAdUnitId;
    _adUnitId_Banner = _androidAdUnitId_Banner;
    _adUnitId_RewardedAds = _androidAdUnitId_RewardedAds;

    // Only logged. Start-up goes on, because each request checks for its own network and does
    // nothing without it.
    if (!networks_.complete()) hr::Log::error("AdsScript: started without its ad networks; no ad will be shown");

    // Consent is asked for whether or not ads are enabled, and nothing below waits for it.
    if (networks_.consent) {
        hr::adnet::ConsentRequestParameters request;
        request.tagForUnderAgeOfConsent = false;
        request.debugSettings.geography = hr::adnet::DebugGeography::EEA;
        request.debugSettings.testDeviceHashedIds = {std::string(AdsTestIds::TestDeviceHashedId)};
        auto me = self();
        networks_.consent->update(request, [me](std::optional<AdError> error) {
            if (me) me->OnConsentInfoUpdated(std::move(error));
        });
    }

    // The identifiers are chosen once; changing isTest afterwards does not swap them. In test mode
    // both interstitial slots share one identifier, yet they are still loaded and shown as two
    // separate ads.
    if (isTest) {
        BannerId = AdsTestIds::Banner;
        InterstitialID = AdsTestIds::Interstitial;
        HighEcpmInterstitialID = AdsTestIds::Interstitial;
        RewardedId = AdsTestIds::Rewarded;
        RewardedInterstitialID = AdsTestIds::RewardedInterstitial;
        AdOpen = AdsTestIds::AppOpen;
        VantixId = AdsTestIds::VantixGameId;
    } else {
        AppId = MainAppId;  // read by nothing; kept so the live configuration is complete
        BannerId = MainBannerId;
        InterstitialID = MainInterstitialID;
        HighEcpmInterstitialID = MainHighEcpmInterstitialID;
        RewardedId = MainRewardedId;
        RewardedInterstitialID = MainRewardedInterstitialID;
        AdOpen = MainAdOpen;
        VantixId = MainVantixId;
    }

    // With ads off, consent has still been asked for and the identifiers are filled in, but
    // neither network is initialised and no ad is requested at start-up.
    if (!EnableADs) return;
    // The callback is empty because no step depends on the end of this initialisation.
    if (primary()) primary()->initialize([] {});
    LoadAllAds();  // at once: the primary network accepts loads before its initialisation ends
    InitializeAds();
}

// Requests each format whose Req_ switch is on. Each call only starts a load; full-screen ads
// reach their slots later through callbacks, while banner slots are filled at once and hidden.
void AdsScript::LoadAllAds() {
    if (Req_AppOpen) RequestAppOpen();
    if (Req_TopAdaptiveBanner) RequestTopAdaptiveBanner();
    if (Req_TopLeftBanner) RequestTopLeftBanner();
    if (Req_TopRightBanner) RequestTopRightBanner();
    if (Req_TopCenterBanner) RequestTopCenterBanner();
    if (Req_BottomLeftBanner) RequestBottomLeftBanner();
    if (Req_BottomRightBanner) RequestBottomRightBanner();
    if (Req_BottomCenterBanner) RequestBottomCenterBanner();
    if (Req_TopLeftLargeBanner) RequestTopLeftLargeBanner();
    if (Req_TopRightLargeBanner) RequestTopRightLargeBanner();
    if (Req_BottomLeftLargeBanner) RequestBottomLeftLargeBanner();
    if (Req_BottomRightLargeBanner && MainBigBanner) RequestBottomRightLargeBanner();
    if (Req_RewardedVideo) RequestRewardedVideo();
    if (Req_RewardedInterstitial) RequestRewardedInterstitial();
    // The two interstitials have no Req_ switch of their own and are requested on each run.
    RequestHighEcpmInterstitial();
    RequestInterstitial();
}

// The secondary network is told about test mode by a flag, in addition to its identifier. Its
// first loads start from onInitializationComplete, not here.
void AdsScript::InitializeAds() {
    if (!EnableADs || !secondary()) return;
    secondary()->initialize(VantixId, isTest, listener());
}

// --- consent -----------------------------------------------------------------------------------

void AdsScript::OnConsentInfoUpdated(std::optional<AdError> error) {
    if (error) {
        hr::Log::error(error->message);
        return;
    }
    // No null test is needed: this method runs as the callback of networks_.consent, which onAwake
    // checked before calling it.
    if (networks_.consent->isConsentFormAvailable()) LoadConsentForm();
}

// One step of a loop: load a form, show it if consent is required, and load again once it is
// dismissed. The loop ends when the status is no longer Required, or on an error or a missing
// form.
void AdsScript::LoadConsentForm() {
    auto me = self();
    networks_.consent->loadForm([me](std::shared_ptr<hr::adnet::ConsentForm> form, std::optional<AdError> error) {
        if (me) me->OnLoadConsentForm(std::move(form), std::move(error));
    });
}

void AdsScript::LoadForm() { LoadConsentForm(); }

void AdsScript::OnLoadConsentForm(std::shared_ptr<hr::adnet::ConsentForm> form, std::optional<AdError> error) {
    if (error) {
        hr::Log::error(error->message);
        return;
    }
    if (!form) return;  // a network fault: neither a form nor an error
    // Stored in a member so that the form stays alive while it is on screen. It is stored even if
    // consent is not required, but then it is not shown.
    _consentForm = std::move(form);
    if (networks_.consent->consentStatus() == hr::adnet::ConsentStatus::Required) {
        auto me = self();
        _consentForm->show([me](std::optional<AdError> dismissError) {
            if (me) me->OnShowForm(std::move(dismissError));
        });
    }
}

void AdsScript::OnShowForm(std::optional<AdError> error) {
    if (error) {
        hr::Log::error(error->message);
        return;
    }
    LoadForm();  // shows a fresh form again while consent is still required
}

// --- primary interstitials ---------------------------------------------------------------------

void AdsScript::RequestInterstitial() {
    if (!EnableADs || !primary()) return;
    hr::Log::info("Loading the interstitial ad.");
    auto me = self();
    primary()->loadInterstitial(InterstitialID, {}, [me](AdPtr ad, std::optional<AdError> error) {
        if (me) me->OnInterstitialLoaded(std::move(ad), std::move(error));
    });
}

// A failed load leaves the slot as it was and is not retried here. The next request comes from a
// show method or a decision order that finds nothing ready.
void AdsScript::OnInterstitialLoaded(AdPtr ad, std::optional<AdError> error) {
    if (!ad || error) {
        hr::Log::info("interstitial ad failed to load an ad with error : " + (error ? error->message : std::string()));
        return;
    }
    auto response = ad->responseInfo();
    hr::Log::info("Interstitial ad loaded with response : " + (response ? response->text : std::string()));
    Interstitial = std::move(ad);
}

// Same steps as RequestInterstitial with another identifier and slot. showReadyPrimaryInterstitial
// tries this slot first.
void AdsScript::RequestHighEcpmInterstitial() {
    if (!EnableADs || !primary()) return;
    hr::Log::info("Loading the highecpm interstitial ad.");
    auto me = self();
    primary()->loadInterstitial(HighEcpmInterstitialID, {}, [me](AdPtr ad, std::optional<AdError> error) {
        if (me) me->OnHighEcpmInterstitialLoaded(std::move(ad), std::move(error));
    });
}

void AdsScript::OnHighEcpmInterstitialLoaded(AdPtr ad, std::optional<AdError> error) {
    if (!ad || error) {
        hr::Log::info("highecpm interstitial ad failed to load an ad with error : " +
                      (error ? error->message : std::string()));
        return;
    }
    auto response = ad->responseInfo();
    hr::Log::info("highecpm Interstitial ad loaded with response : " + (response ? response->text : std::string()));
    HighEcpm_Interstitial = std::move(ad);
}

void AdsScript::DestroyInterstitial() {
    if (Interstitial) Interstitial->destroy();  // the slot keeps the destroyed ad until a newer load
}

// The null test comes first, so canShowAd is only called on an ad that exists.
bool AdsScript::ready(const AdPtr& ad) { return ad && ad->canShowAd(); }

// Shows at most one ad and returns whether it did, so callers stop on true. With both slots ready,
// only the high-eCPM ad is shown and the other waits for the next call. It does not test
// EnableADs; the callers do.
bool AdsScript::showReadyPrimaryInterstitial() {
    if (ready(HighEcpm_Interstitial)) {
        HighEcpm_Interstitial->show();
        RequestHighEcpmInterstitial();  // while it is on screen, so the next call finds one ready
        return true;
    }
    if (ready(Interstitial)) {
        Interstitial->show();
        RequestInterstitial();
        return true;
    }
    return false;
}

// --- secondary interstitial and the decision orders ---------------------------------------------

void AdsScript::LoadAd_VantixInterstitial() {
    // Not tied to EnableADs, so the decision orders can use the secondary network even with the
    // primary ads off.
    if (secondary()) secondary()->load(_adUnitId, listener());
}

void AdsScript::ShowAd_Vantix_Inter() {
    if (secondary()) secondary()->show(_adUnitId, listener());
}

// Tries the secondary interstitial, then the high-eCPM one, then the ordinary one. If none is
// ready, nothing is shown and all three are requested for the next call.
void AdsScript::secondaryFirstOrder() {
    if (Vantix_Inter_Loaded) {
        ShowAd_Vantix_Inter();
        LoadAd_VantixInterstitial();
        return;
    }
    // With ads off, the primary slots are skipped and only the secondary ad is requested.
    if (!EnableADs) {
        LoadAd_VantixInterstitial();
        return;
    }
    // The slot that was shown has already been requested again by the helper, so no further load
    // is needed.
    if (showReadyPrimaryInterstitial()) return;
    RequestHighEcpmInterstitial();
    RequestInterstitial();
    LoadAd_VantixInterstitial();
}

// The same candidates with the primary ones in front. For example, if only the ordinary
// interstitial and the secondary one are ready, the ordinary one is shown and the secondary one is
// kept for later.
void AdsScript::primaryFirstOrder() {
    if (EnableADs && showReadyPrimaryInterstitial()) return;
    if (Vantix_Inter_Loaded) {
        ShowAd_Vantix_Inter();
        LoadAd_VantixInterstitial();
        return;
    }
    // Reached when nothing was shown. The primary requests are left out with ads off, but the
    // secondary one is made either way.
    if (EnableADs) {
        RequestHighEcpmInterstitial();
        RequestInterstitial();
    }
    LoadAd_VantixInterstitial();
}

// The order follows the VantixFirst setting. LevelFail uses the same choice, while LevelPause and
// LevelPlay ignore the setting.
void AdsScript::LevelComplete() {
    if (VantixFirst)
        secondaryFirstOrder();
    else
        primaryFirstOrder();
}

void AdsScript::LevelFail() { LevelComplete(); }

// Draws the order anew on each pause: 0 puts the secondary network first, any other result the
// primary one.
void AdsScript::LevelPause() {
    if (hr::Random::range(0, 2) == 0)
        secondaryFirstOrder();
    else
        primaryFirstOrder();
}

void AdsScript::LevelPlay() { secondaryFirstOrder(); }

// Stricter than the level methods: with EnableADs off it shows and loads nothing at all.
void AdsScript::ShowInterstitial() {
    if (!EnableADs) return;
    if (VantixFirst) {
        if (Vantix_Inter_Loaded) {
            ShowAd_Vantix_Inter();
            LoadAd_VantixInterstitial();
            return;
        }
        if (showReadyPrimaryInterstitial()) return;
        RequestInterstitial();
        RequestHighEcpmInterstitial();
        LoadAd_VantixInterstitial();
        return;
    }
    // With VantixFirst off, the secondary network is neither shown nor loaded here, unlike in
    // primaryFirstOrder, which falls back to it.
    if (showReadyPrimaryInterstitial()) return;
    RequestInterstitial();
    RequestHighEcpmInterstitial();
}

// --- the secondary network's reports ------------------------------------------------------------

void AdsScript::onInitializationComplete() {
    hr::Log::info("Vantix Ads initialization complete.");
    if (Req_Vantix_Inter) LoadAd_VantixInterstitial();
    if (Req_Vantix_Banner) LoadAd_VantixBanner();
    if (Req_Vantix_Reward) LoadAd_VantixRewardedAds();
}

void AdsScript::onInitializationFailed(const std::string&) {}

// One listener serves both placements, so the identifier decides which flag is set; an unknown
// identifier changes nothing. _androidAdUnitId is the value onAwake copied to _adUnitId, which the
// interstitial load uses. The decision orders read the interstitial flag.
void AdsScript::onAdLoaded(const std::string& placementId) {
    if (placementId == _adUnitId_RewardedAds) Vantix_Reward_Loaded = true;
    if (placementId == _androidAdUnitId) Vantix_Inter_Loaded = true;
}

void AdsScript::onAdFailedToLoad(const std::string&, const std::string&) {}
void AdsScript::onShowFailure(const std::string&, const std::string&) {}
void AdsScript::onShowStart(const std::string&) {}
void AdsScript::onShowClick(const std::string&) {}

// Loads the next rewarded ad only after one was watched to completion. The interstitial needs
// nothing here, because its next load is requested right after it is shown.
void AdsScript::onShowComplete(const std::string& placementId, hr::adnet::CompletionState state) {
    if (placementId == _adUnitId_RewardedAds && state == hr::adnet::CompletionState::Completed && secondary())
        secondary()->load(_adUnitId_RewardedAds, listener());
}
