// AdsScript: the rewarded video (the one ad that pays: 300 coins through the main menu), the
// rewarded interstitial, the secondary rewarded placement and the app-open ad with its expiry.

#include "ads/ads_script.h"
#include "platform/core/log.h"

using hr::adnet::AdError;
using hr::adnet::AdFormat;

namespace {
// An ad without response information gives an empty string, so callers can log the result without
// a test of their own.
std::string responseText(const hr::adnet::FullScreenAd& ad) {
    auto response = ad.responseInfo();
    return response ? response->text : std::string();
}
}  // namespace

// --- rewarded video ------------------------------------------------------------------------------

void AdsScript::RequestRewardedVideo() {
    // An ad already in the slot is not checked for and stays usable while the new one loads;
    // OnRewardedLoaded replaces it only on success.
    if (!EnableADs || !primary()) return;
    hr::Log::info("Loading the rewarded ad.");
    auto me = self();
    primary()->loadRewarded(RewardedId, {}, [me](AdPtr ad, std::optional<AdError> error) {
        if (me) me->OnRewardedLoaded(std::move(ad), std::move(error));
    });
}

// An ad that comes with an error is refused like a missing one. The slot is left alone on failure,
// so an earlier ad is not lost. If neither ad nor error arrives, the message simply ends empty.
void AdsScript::OnRewardedLoaded(AdPtr ad, std::optional<AdError> error) {
    if (!ad || error) {
        hr::Log::info("Rewarded ad failed to load an ad with error : " + (error ? error->message : std::string()));
        return;
    }
    hr::Log::info("Rewarded ad loaded with response : " + responseText(*ad));
    rewardedAd = std::move(ad);
}

// `num` is stored before anything else because OnRewardGranted reads it only when the reward
// arrives. With 0 the coins are paid; with another number, such as 2, the ad still plays but no
// coins are given here.
void AdsScript::ShowRewardedVideo(int num) {
    RewardNumer = num;
    if (!EnableADs) return;
    if (ready(rewardedAd)) {
        auto me = self();
        rewardedAd->show([me](const hr::adnet::Reward&) {
            if (me) me->OnRewardGranted();
        });
    } else {
        RequestRewardedVideo();  // nothing now; the player asks again later
    }
}

// Pays only if coinsTaker is set, its component also implements RewardedCoinsTaker, and the last
// ShowRewardedVideo was called with 0. The cast of a null pointer gives null, so an empty
// coinsTaker just skips the payment.
void AdsScript::OnRewardGranted() {
    hr::Log::info("Rewarded Granted");
    // The reward is decided here, not by what the network reports with it.
    if (auto* taker = dynamic_cast<RewardedCoinsTaker*>(coinsTaker.get()); taker && RewardNumer == 0)
        taker->UpdtaeCoinsTex(300);
    // The next ad is requested whether or not coins were paid. If the ad ends without a reward
    // this line is not reached, and the next ShowRewardedVideo that finds nothing ready makes the
    // request.
    RequestRewardedVideo();
}

// --- rewarded interstitial ---------------------------------------------------------------------

void AdsScript::RequestRewardedInterstitial() {
    if (!EnableADs || !primary()) return;
    hr::Log::info("Loading rewarded interstitial ad.");
    auto me = self();
    primary()->loadRewardedInterstitial(RewardedInterstitialID, {}, [me](AdPtr ad, std::optional<AdError> error) {
        if (me) me->OnRewardedInterstitialLoaded(std::move(ad), std::move(error));
    });
}

// Tells a reported error from a callback with neither ad nor error, and logs each differently.
// Both leave the earlier ad in its slot.
void AdsScript::OnRewardedInterstitialLoaded(AdPtr ad, std::optional<AdError> error) {
    if (error) {
        hr::Log::error("Rewarded interstitial ad failed to load an ad with error : " + error->message);
        return;
    }
    if (!ad) {
        hr::Log::error("Unexpected error: Rewarded interstitial load event fired with null ad and null error.");
        return;
    }
    hr::Log::info("Rewarded interstitial ad loaded with response : " + responseText(*ad));
    _rewardedInterstitialAd = std::move(ad);
    // `ad` is empty after the move, so the handlers are attached through the slot.
    RegisterEventHandlers(*_rewardedInterstitialAd);
}

// The next ad is requested from the reward callback when one was shown, or at once when none was
// ready. No coins are given on either path.
void AdsScript::ShowRewardedInterstitial() {
    if (!EnableADs) return;
    if (ready(_rewardedInterstitialAd)) {
        auto me = self();
        _rewardedInterstitialAd->show([me](const hr::adnet::Reward&) {
            if (me) me->RequestRewardedInterstitial();  // it pays nothing
        });
    } else {
        RequestRewardedInterstitial();
    }
}

// --- secondary rewarded placement -----------------------------------------------------------------

void AdsScript::LoadAd_VantixRewardedAds() {
    hr::Log::info("Loading Ad: " + _adUnitId_RewardedAds);
    // The result comes back through onAdLoaded, where the placement identifier tells this ad from
    // the interstitial. EnableADs is not tested here.
    if (secondary()) secondary()->load(_adUnitId_RewardedAds, listener());
}

// The end of the ad is reported to onShowComplete, which loads the next one if it was watched to
// completion.
void AdsScript::ShowAd_RewardedAds() {
    if (secondary()) secondary()->show(_adUnitId_RewardedAds, listener());
}

// --- app-open ad -------------------------------------------------------------------------------

void AdsScript::RequestAppOpen() {
    if (!EnableADs || !primary()) return;
    hr::Log::info("Loading app open ad.");
    auto me = self();
    primary()->loadAppOpen(AdOpen, hr::adnet::ScreenOrientation::Landscape, {},
                           [me](AdPtr ad, std::optional<AdError> error) {
                               if (me) me->OnAppOpenLoaded(std::move(ad), std::move(error));
                           });
}

// The expiry time belongs to the ad in the slot, so it changes only when an ad is accepted; a
// failed load keeps both the old ad and its old time.
void AdsScript::OnAppOpenLoaded(AdPtr ad, std::optional<AdError> error) {
    if (error) {
        hr::Log::error("App open ad failed to load an ad with error : " + error->message);
        return;
    }
    if (!ad) {
        hr::Log::error("Unexpected error: App open ad load event fired with  null ad and null error.");
        return;
    }
    hr::Log::info("App open ad loaded with response : " + responseText(*ad));
    _appOpenAd = std::move(ad);
    // Measured on the system clock, not on local wall time, so a daylight-saving change neither
    // shortens nor stretches the four hours.
    _expireTime = clock_() + TIMEOUT;
    RegisterEventHandlers(*_appOpenAd);
}

void AdsScript::ShowAppOpenAd() {
    if (!EnableADs) return;
    // Both conditions are needed, as an ad may still report that it can be shown after its time is
    // up. The limit itself counts as expired: an ad loaded at 10:00 with four hours to live is
    // shown at 13:59 but not at 14:00.
    if (ready(_appOpenAd) && clock_() < _expireTime) {
        hr::Log::info("Showing app open ad.");
        _appOpenAd->show();
    } else {
        hr::Log::error("App open ad is not ready yet.");
        RequestAppOpen();  // the expired ad stays in the slot until the new one replaces it
    }
}

// Logs nothing when no app-open ad was ever stored.
void AdsScript::LogResponseInfo() {
    if (_appOpenAd) hr::Log::info(responseText(*_appOpenAd));
}

// --- event handlers of the rewarded interstitial and the app-open ad --------------------------------

void AdsScript::RegisterEventHandlers(hr::adnet::FullScreenAd& ad) {
    // The handlers run long after this method returns, so each captures its own copy of the text.
    std::string what;
    if (ad.format() == AdFormat::RewardedInterstitial)
        what = "Rewarded interstitial ad";
    else if (ad.format() == AdFormat::AppOpen)
        what = "App open ad";
    else
        return;
    // Kept as a plain value so that the close handler need not touch the ad, which may have been
    // replaced by then.
    const bool appOpen = ad.format() == AdFormat::AppOpen;
    auto me = self();

    hr::adnet::FullScreenEvents events;
    // The amount is logged in millionths of the currency unit, unconverted: 1500000 means 1.5
    // units.
    events.onPaid = [what](const hr::adnet::AdValue& value) {
        hr::Log::info(what + " paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
    };
    events.onImpressionRecorded = [what] { hr::Log::info(what + " recorded an impression."); };
    events.onClicked = [what] { hr::Log::info(what + " was clicked."); };
    events.onFullScreenContentOpened = [what] { hr::Log::info(what + " full screen content opened."); };
    // Only the app-open ad is reloaded on closing. The rewarded interstitial is requested again
    // from its reward callback, so reloading it here would ask twice.
    events.onFullScreenContentClosed = [what, appOpen, me] {
        hr::Log::info(what + " full screen content closed.");
        if (appOpen && me) me->RequestAppOpen();  // the next app-open ad is loaded ahead of need
    };
    events.onFullScreenContentFailed = [what](const AdError& error) {
        hr::Log::error(what + " failed to open full screen content with error : " + error.message);
    };
    ad.setEvents(std::move(events));
}
