#pragma once
// Build settings of the ad manager: the primary network's published test units (they always serve
// test ads, so a development build can never earn or cost money by accident), the secondary
// network's test game identifier, and the hashed identifier of the test device that the consent
// debug settings name. Change them here and nowhere else; the live identifiers are configuration
// (content/ads.json).

#include <string_view>

struct AdsTestIds {
    /// Primary network test units, one per format. Both interstitial slots use the same one.
    static constexpr std::string_view Banner = "test/primary/banner";
    static constexpr std::string_view Interstitial = "test/primary/interstitial";
    static constexpr std::string_view Rewarded = "test/primary/rewarded";
    static constexpr std::string_view RewardedInterstitial = "test/primary/rewarded-interstitial";
    static constexpr std::string_view AppOpen = "test/primary/app-open";

    /// The secondary network's game identifier in test mode.
    static constexpr std::string_view VantixGameId = "1234567";

    /// Hashed identifier (32 upper-case hexadecimal characters) of the test device for which the
    /// consent component pretends to be in the European Economic Area.
    static constexpr std::string_view TestDeviceHashedId = "5D3F9A1C7B2E4068A1C9E7F3B5D20846";
};
