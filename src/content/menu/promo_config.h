#pragma once
// Where the menu's promotion handlers fetch their descriptor: content/promo.json, one member per
// handler, overridden for all three by the command line's `--promo-url URL`; "logOn" (optional,
// false when absent) lets a handler write its information lines to the log, and `--promo-log`
// turns it on for all three:
//   { "NativeAdsHandler":          { "configFileUrl": "http://127.0.0.1:8765/promo.json", "logOn": true },
//     "SelfCrossPromotionHandler": { "configFileUrl": "..." },
//     "MoreAppsHandler":           { "configFileUrl": "..." } }
// Only http and https addresses with a host are taken. A handler whose address is missing or bad
// (logged) gets none, and its fetches then fail like any fetch: it shows what its cache holds.

#include <optional>
#include <string>
#include <string_view>

namespace content::menu {

struct PromoUrls {
    std::string slot;    ///< NativeAdsHandler, the main panel's slot
    std::string window;  ///< SelfCrossPromotionHandler, the window at menu start
    std::string page;    ///< MoreAppsHandler, the more-apps page
    bool slotLogOn = false, windowLogOn = false, pageLogOn = false;  ///< each handler's logOn

    /// The addresses in the configuration text `json` (missing or bad ones empty, logged).
    static PromoUrls parse(std::string_view json);
    /// content/promo.json, then the override: what the menu scene uses.
    static PromoUrls load();

    /// `--promo-url`: one address for all three handlers from now on (nullopt: none).
    static void setOverride(std::optional<std::string> url);
    /// `--promo-log`: every handler logs its information lines, whatever the file says.
    static void setLogOverride(bool on);
    /// True for an http or https address with a host; otherwise false with a one-line `error`.
    static bool check(std::string_view url, std::string& error);
};

}  // namespace content::menu
