/*
 * Turns the JSON text of ads.json into field values of an AdsScript and settings of the simulated
 * networks, and keeps the command-line overrides for whoever creates the manager. Each JSON member
 * is looked up in two tables that pair a name with a pointer to a member, so adding a plain switch
 * or text means adding a table row. A bad member costs a warning and leaves its field alone, while
 * text that is not an object changes nothing. All of this has to happen before the manager wakes,
 * because its start-up reads the fields once. The overrides live in one process-wide value that is
 * set as a whole.
 */
#include "ads/ads_config.h"

#include <charconv>
#include <cmath>

#include "ads/ads_script.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/process_statics.h"
#include "platform/json/json.h"

namespace {

AdsOptions g_options;
// The first function puts the defaults back, the second tells whether both overrides are empty. A
// new member of AdsOptions has to be added to the second one too.
HR_PROCESS_STATIC_WITH(
    AdsOptions, [] { g_options = AdsOptions{}; }, [] { return !g_options.enabled && !g_options.fill; });

// Pairs a JSON name with a pointer to a member, so that one loop can write whichever field the
// name picks.
struct BoolField {
    const char* name;
    bool AdsScript::*field;
};
struct TextField {
    const char* name;
    std::string AdsScript::*field;
};

// Every editor value of the ad manager, by its field name.
constexpr BoolField kBools[] = {
    {"isTest", &AdsScript::isTest},
    {"EnableADs", &AdsScript::EnableADs},
    {"Req_AppOpen", &AdsScript::Req_AppOpen},
    {"Req_TopAdaptiveBanner", &AdsScript::Req_TopAdaptiveBanner},
    {"Req_TopLeftBanner", &AdsScript::Req_TopLeftBanner},
    {"Req_TopRightBanner", &AdsScript::Req_TopRightBanner},
    {"Req_TopRightLargeBanner", &AdsScript::Req_TopRightLargeBanner},
    {"Req_TopCenterBanner", &AdsScript::Req_TopCenterBanner},
    {"Req_BottomLeftBanner", &AdsScript::Req_BottomLeftBanner},
    {"Req_BottomLeftLargeBanner", &AdsScript::Req_BottomLeftLargeBanner},
    {"Req_BottomRightBanner", &AdsScript::Req_BottomRightBanner},
    {"Req_BottomRightLargeBanner", &AdsScript::Req_BottomRightLargeBanner},
    {"Req_BottomCenterBanner", &AdsScript::Req_BottomCenterBanner},
    {"Req_TopLeftLargeBanner", &AdsScript::Req_TopLeftLargeBanner},
    {"Req_RewardedVideo", &AdsScript::Req_RewardedVideo},
    {"Req_RewardedInterstitial", &AdsScript::Req_RewardedInterstitial},
    {"Req_Vantix_Inter", &AdsScript::Req_Vantix_Inter},
    {"Req_Vantix_Banner", &AdsScript::Req_Vantix_Banner},
    {"Req_Vantix_Reward", &AdsScript::Req_Vantix_Reward},
    {"VantixFirst", &AdsScript::VantixFirst},
    {"MainBigBanner", &AdsScript::MainBigBanner},
};

// These fill only the Main... fields. onAwake copies them to the identifiers used in requests when
// isTest is false; in test mode they are read from the file but have no effect.
constexpr TextField kTexts[] = {
    {"MainAppId", &AdsScript::MainAppId},
    {"MainBannerId", &AdsScript::MainBannerId},
    {"MainInterstitialID", &AdsScript::MainInterstitialID},
    {"MainHighEcpmInterstitialID", &AdsScript::MainHighEcpmInterstitialID},
    {"MainVantixId", &AdsScript::MainVantixId},
    {"MainRewardedId", &AdsScript::MainRewardedId},
    {"MainRewardedInterstitialID", &AdsScript::MainRewardedInterstitialID},
    {"MainAdOpen", &AdsScript::MainAdOpen},
};

void warn(const std::string& what) { hr::Log::warning("ads.json: " + what); }

// Overwrites only the settings that are named and valid, so `out` must already hold its defaults.
// With {"fill": 2, "loadSeconds": 1.5}, fill keeps its old value with a warning and loadSeconds
// becomes 1.5.
void applySimulation(const hr::Json& sim, hr::adnet::SimulationSettings& out) {
    for (const std::string& key : sim.keys()) {
        const hr::Json v = sim[key];
        std::optional<double> n = v.number();
        double* target = nullptr;
        if (key == "loadSeconds") target = &out.loadSeconds;
        if (key == "initSeconds") target = &out.initSeconds;
        if (key == "consentSeconds") target = &out.consentSeconds;
        if (key == "adSeconds") target = &out.adSeconds;
        if (key == "bannerRetrySeconds") target = &out.bannerRetrySeconds;
        if (key == "interstitialEverySeconds") target = &out.interstitialEverySeconds;
        if (key == "firstInterstitialAfterSeconds") target = &out.firstInterstitialAfterSeconds;
        // Handled apart from the durations because it is a float with an upper limit of 1. A
        // missing number and a value outside the range take the same warning.
        if (key == "fill") {
            if (n && *n >= 0 && *n <= 1)
                out.fill = float(*n);
            else
                warn("simulation.fill must be a number from 0 to 1");
        } else if (target) {
            // The finite test is needed besides the lower limit, since infinity would pass `>= 0`.
            if (n && *n >= 0 && std::isfinite(*n))
                *target = *n;
            else
                warn("simulation." + key + " must be a number of seconds, 0 or more");
        } else {
            warn("unknown member simulation." + key);
        }
    }
}

}  // namespace

// Replaces both overrides together: a field left empty in `options` clears one that was set
// before.
void AdsOptions::set(const AdsOptions& options) { g_options = options; }
const AdsOptions& AdsOptions::current() { return g_options; }

// Writes one field of `out` and leaves the other, so parsing `--ads` and then `--ads-fill` into
// the same object collects both. On failure `out` is unchanged and only `error` is written.
bool AdsOptions::parse(std::string_view option, std::string_view value, AdsOptions& out, std::string& error) {
    if (option == "--ads") {
        if (value == "on") {
            out.enabled = true;
        } else if (value == "off") {
            out.enabled = false;
        } else {
            error = "--ads takes on or off";
            return false;
        }
        return true;
    }
    if (option == "--ads-fill") {
        double f = -1;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
        // The whole text must be a number: "0.5x" stops before the end and is refused, as is an
        // empty value. The range test is written in the negated form so that NaN, which fails
        // every comparison, is refused too.
        if (ec != std::errc() || end != value.data() + value.size() || !(f >= 0 && f <= 1)) {
            error = "--ads-fill takes a number from 0 to 1";
            return false;
        }
        out.fill = float(f);
        return true;
    }
    error = "not an ads option: " + std::string(option);
    return false;
}

bool applyAdsConfig(std::string_view json, AdsScript& ads, hr::adnet::SimulationSettings* simulation) {
    hr::JsonParseResult parsed = hr::Json::parse(json);
    if (!parsed.ok() || !parsed.root.isObject()) {
        hr::Log::error("ads.json: " + (parsed.ok() ? std::string("not a JSON object") : parsed.error));
        return false;
    }
    const hr::Json& root = parsed.root;
    for (const std::string& key : root.keys()) {
        const hr::Json v = root[key];
        // Set as soon as the name matches, even if the value has the wrong type, so that a bad
        // value gives one warning about its type and not a second one about an unknown member.
        bool known = false;
        for (const BoolField& f : kBools) {
            if (key != f.name) continue;
            known = true;
            if (auto b = v.boolean())
                ads.*f.field = *b;
            else
                warn(key + " must be true or false");
        }
        for (const TextField& f : kTexts) {
            if (key != f.name) continue;
            known = true;
            if (auto t = v.text())
                ads.*f.field = *t;
            else
                warn(key + " must be a string");
        }
        // The name counts as known even when the caller passed no `simulation`; the object is then
        // skipped without a warning.
        if (key == "simulation") {
            known = true;
            if (!v.isObject())
                warn("simulation must be an object");
            else if (simulation)
                applySimulation(v, *simulation);
        }
        if (!known) warn("unknown member " + key);
    }
    return true;
}

// createAdManager does not stop on false: it goes on with the defaults, and `--ads on` is still
// applied after that.
bool loadAdsConfig(AdsScript& ads, hr::adnet::SimulationSettings* simulation) {
    auto text = hr::files::readContentText("ads.json");
    if (!text) {
        hr::Log::error("ads.json: cannot be read; ads stay off");
        return false;
    }
    return applyAdsConfig(*text, ads, simulation);
}
