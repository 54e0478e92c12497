#include "platform/core/open_url.h"

#include <cctype>

#include "platform/core/log.h"
#include "platform/core/process_statics.h"

namespace hr {
namespace {
OpenUrlHandler& handler() {
    static OpenUrlHandler h;
    return h;
}
std::vector<std::string>& opened() {
    static std::vector<std::string> list;
    return list;
}

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (char(std::tolower(static_cast<unsigned char>(s[i]))) != prefix[i]) return false;
    return true;
}

bool mayOpen(const std::string& url) {
    size_t hostAt = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
    if (hostAt == 0 || url.size() == hostAt) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}
// The addresses opened so far and the platform's opener: a headless run starts with neither.
HR_PROCESS_STATIC_WITH(
    openedUrls, [] { opened().clear(); }, [] { return opened().empty(); });
HR_PROCESS_STATIC_WITH(
    OpenUrlHandler, [] { handler() = nullptr; }, [] { return !handler(); });
// The address as it may appear in a log line: control characters would start a line of their own.
std::string printable(const std::string& url) {
    std::string out = url.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}
}  // namespace

bool openUrl(const std::string& url) {
    if (!mayOpen(url)) {
        Log::error("refused to open \"" + printable(url) + "\": only http and https addresses are opened");
        return false;
    }
    opened().push_back(url);
    if (handler() && !handler()(url)) Log::warning("the platform could not open " + url);
    return true;
}

OpenUrlHandler setOpenUrlHandler(OpenUrlHandler h) {
    OpenUrlHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

const std::vector<std::string>& openedUrls() { return opened(); }
void clearOpenedUrls() { opened().clear(); }

}  // namespace hr
