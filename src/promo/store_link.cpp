/*
 * Builds a promoted app's store address from its identifier and wraps it in a callable for
 * buttons.
 */
#include "promo/store_link.h"

#include "platform/core/open_url.h"

std::string percentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and c >> 4 would index
        // before hex.
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string storePageUrl(std::string_view appId) {
    return "https://" + std::string(kStoreHost) + "/store/apps/details?id=" + percentEncode(appId);
}

std::function<void()> makeStoreAction(std::string appId) {
    // The address is built now and owned by the closure, so later clicks need nothing from the
    // caller.
    return [url = storePageUrl(appId)] { hr::openUrl(url); };
}
