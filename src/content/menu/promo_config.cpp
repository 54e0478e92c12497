/*
 * Works out which address each of the three promotion handlers fetches from and whether it logs.
 * load() parses promo.json first and then lays the process-wide overrides on top, so setOverride
 * and setLogOverride affect only later calls of load(). Addresses from the file pass through
 * check(); an override is copied as it was given.
 */
#include "content/menu/promo_config.h"

#include <cctype>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/process_statics.h"
#include "platform/json/json.h"
#include "platform/net/http.h"

namespace content::menu {
namespace {

std::optional<std::string>& overrideUrl() {
    static std::optional<std::string> url;
    return url;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

HR_PROCESS_STATIC_WITH(
    PromoUrls_override, [] { overrideUrl().reset(); }, [] { return !overrideUrl(); });

bool g_logOverride = false;
HR_PROCESS_STATIC(g_logOverride, false);

}  // namespace

bool PromoUrls::check(std::string_view url, std::string& error) {
    std::string u(url);
    if (!hr::isHttpAddress(u)) {
        error = "the promotion address must be an http:// or https:// address without spaces: " + u;
        return false;
    }
    size_t host = lower(u.substr(0, 8)).rfind("https://", 0) == 0 ? 8 : 7;
    if (host >= u.size() || u[host] == '/' || u[host] == '?' || u[host] == '#' || u[host] == ':') {
        error = "the promotion address has no host: " + u;
        return false;
    }
    return true;
}

PromoUrls PromoUrls::parse(std::string_view json) {
    PromoUrls out;
    hr::JsonParseResult parsed = hr::Json::parse(json);
    if (!parsed.ok() || !parsed.root.isObject()) {
        hr::Log::error("promo.json: " + (parsed.ok() ? std::string("not a JSON object") : parsed.error));
        return out;
    }
    // Writes to `into` only after every check has passed, so a bad entry leaves that handler's
    // address empty and the other handlers are still read.
    auto read = [&](const char* handler, std::string& into) {
        std::optional<std::string> url = parsed.root[handler]["configFileUrl"].text();
        if (!url) {
            hr::Log::error(std::string("promo.json: ") + handler + ".configFileUrl is missing or not a string");
            return;
        }
        if (url->empty()) return;  // no address: this handler downloads nothing
        std::string why;
        if (!check(*url, why)) {
            hr::Log::error(std::string("promo.json: ") + handler + ": " + why);
            return;
        }
        into = *url;
    };
    read("NativeAdsHandler", out.slot);
    read("SelfCrossPromotionHandler", out.window);
    read("MoreAppsHandler", out.page);
    auto readLog = [&](const char* handler, bool& into) {
        const hr::Json v = parsed.root[handler]["logOn"];
        if (v.isNull()) return;  // absent: off
        if (!v.isBool()) {
            hr::Log::error(std::string("promo.json: ") + handler + ".logOn must be true or false");
            return;
        }
        into = v.asBool();
    };
    readLog("NativeAdsHandler", out.slotLogOn);
    readLog("SelfCrossPromotionHandler", out.windowLogOn);
    readLog("MoreAppsHandler", out.pageLogOn);
    return out;
}

PromoUrls PromoUrls::load() {
    PromoUrls urls;
    if (auto text = hr::files::readContentText("promo.json"))
        urls = parse(*text);
    else if (!overrideUrl())
        hr::Log::error("promo.json: cannot be read; the promotion shows only what it has cached");
    // The override comes after parsing because it must win over the file, and it also fills all
    // three addresses when the file could not be read.
    if (const std::optional<std::string>& url = overrideUrl()) urls.slot = urls.window = urls.page = *url;
    // The log override can only switch logging on; without it the file's own values stand.
    if (g_logOverride) urls.slotLogOn = urls.windowLogOn = urls.pageLogOn = true;
    return urls;
}

void PromoUrls::setOverride(std::optional<std::string> url) { overrideUrl() = std::move(url); }
void PromoUrls::setLogOverride(bool on) { g_logOverride = on; }

}  // namespace content::menu
