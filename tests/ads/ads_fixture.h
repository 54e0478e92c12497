#pragma once
// The ad manager over the scripted fake networks, in a world of its own. Live identifiers are all
// different, so a test can tell from the calls which unit a load or show was for.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_manager_factory.h"
#include "ads/ads_script.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "support/fake_ad_networks.h"

namespace adstest {

inline const std::string kInter = "live-inter";
inline const std::string kHigh = "live-high";
inline const std::string kRewarded = "live-rewarded";
inline const std::string kRewInter = "live-rewinter";
inline const std::string kAppOpen = "live-appopen";
inline const std::string kBanner = "live-banner";
inline const std::string kGame = "live-game";

inline const std::string kShowHigh = "show " + kHigh;
inline const std::string kShowInter = "show " + kInter;
inline const std::string kLoadHigh = "primary.load interstitial " + kHigh;
inline const std::string kLoadInter = "primary.load interstitial " + kInter;
inline const std::string kVantixShow = "vantix.show Interstitial_Android";
inline const std::string kVantixLoad = "vantix.load Interstitial_Android";

using Calls = std::vector<std::string>;

/// Sets the live identifiers above, test mode off.
inline void liveIds(AdsScript& a) {
    a.isTest = false;
    a.MainAppId = "live-app";
    a.MainBannerId = kBanner;
    a.MainInterstitialID = kInter;
    a.MainHighEcpmInterstitialID = kHigh;
    a.MainRewardedId = kRewarded;
    a.MainRewardedInterstitialID = kRewInter;
    a.MainAdOpen = kAppOpen;
    a.MainVantixId = kGame;
}

/// Builds the manager over `fake` in `world` with live identifiers and ads on (unless `enabled`
/// is false); `more` sets further editor values. Start-up has run when this returns.
inline AdsScript& buildAds(hr::World& world, hr::adnet::FakeAdNetworks& fake,
                           const std::function<void(AdsScript&)>& more = {}, bool enabled = true) {
    AdsScript* made = nullptr;
    world.build([&](hr::World& w) {
        made = &createAdManager(w, fake.networks(), [&](AdsScript& a) {
            liveIds(a);
            a.EnableADs = enabled;
            if (more) more(a);
        });
    });
    return *made;
}

class AdsFixture : public ::testing::Test {
protected:
    hr::LogCapture log;
    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    AdsScript* ads = nullptr;

    void SetUp() override { hr::Settings::deleteAll(); }

    /// buildAds in this fixture's world.
    AdsScript& make(const std::function<void(AdsScript&)>& more = {}, bool enabled = true) {
        ads = &buildAds(world, fake, more, enabled);
        return *ads;
    }

    /// The calls made by `action` alone.
    Calls callsOf(const std::function<void()>& action) {
        fake.clearCalls();
        action();
        return fake.calls();
    }

    /// Lines logged at `level`, in order.
    std::vector<std::string> lines(hr::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& l : log.lines())
            if (l.level == level) out.push_back(l.text);
        return out;
    }
};

}  // namespace adstest
