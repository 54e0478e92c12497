#pragma once
// The ad manager's configuration: the editor values this build ships with (content/ads.json) and
// the command-line overrides for players and playtests (`--ads on|off`, `--ads-fill 0..1`).
//
// content/ads.json is one object. Its members are AdsScript's editor fields by name (the switches
// as true/false, the live identifiers as strings) and an optional "simulation" object with the
// SimulationSettings of the desktop game's simulated networks:
//   { "EnableADs": true, "isTest": true, "Req_TopAdaptiveBanner": true, ...,
//     "MainBannerId": "...", "simulation": { "fill": 1.0, "loadSeconds": 0.8, ... } }

#include <optional>
#include <string>
#include <string_view>

#include "platform/adnet/simulated_ads.h"

class AdsScript;

/// Command-line overrides of the shipped configuration, applied by createAdManager.
struct AdsOptions {
    std::optional<bool> enabled;  ///< `--ads on|off`: overrides EnableADs
    std::optional<float> fill;    ///< `--ads-fill F`: the simulated networks' fill rate, 0..1

    /// Sets the overrides for the ad manager created later (main.cpp, before scene 0 loads).
    static void set(const AdsOptions& options);
    static const AdsOptions& current();
    /// Reads the value of `--ads` (on|off) or `--ads-fill` (a number from 0 to 1) into `out`.
    /// False, with a one-line `error`, for a bad value or an option that is not one of these.
    static bool parse(std::string_view option, std::string_view value, AdsOptions& out, std::string& error);
};

/// Applies the configuration text `json` to `ads`, and its "simulation" object to `simulation`
/// when one is given. Unknown members and values of the wrong type are logged as warnings and
/// skipped. False (logged as an error) when the text is not a JSON object; nothing is applied then.
bool applyAdsConfig(std::string_view json, AdsScript& ads, hr::adnet::SimulationSettings* simulation);

/// Reads content/ads.json and applies it. False (logged) when the file is missing or unreadable,
/// in which case the component's defaults stay (ads off).
bool loadAdsConfig(AdsScript& ads, hr::adnet::SimulationSettings* simulation);
