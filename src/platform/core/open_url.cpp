#include "platform/core/open_url.h"

#include <cctype>
#include <filesystem>

#include "platform/core/files.h"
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

// The folder of the shipped pages, resolved (symbolic links and dot segments gone).
std::filesystem::path pagesDir() {
    std::error_code ec;
    auto dir = std::filesystem::weakly_canonical(std::filesystem::path(files::contentDir()) / "pages", ec);
    return ec ? std::filesystem::path() : dir;
}

// A file's path as the path of a file: address: every byte but letters, digits, "-._~" and "/"
// percent-encoded, so a space, "#", "%" or "?" in a folder name stays part of the path.
std::string encodePath(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The path of a file: address with its escapes decoded; false for a malformed escape or a NUL.
bool decodePath(std::string_view encoded, std::string& path) {
    auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    path.clear();
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            path += encoded[i];
            continue;
        }
        if (i + 2 >= encoded.size()) return false;
        const int hi = hex(encoded[i + 1]), lo = hex(encoded[i + 2]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return false;
        path += char(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// A file: address opens only a shipped page: a regular file inside content/pages/ once resolved,
// so neither "..", nor a link, nor an address from outside can point it anywhere else.
bool isBundledPage(const std::string& url) {
    if (!startsWithNoCase(url, "file://")) return false;
    std::error_code ec;
    const auto dir = pagesDir();
    std::string decoded;
    if (!decodePath(std::string_view(url).substr(7), decoded)) return false;
    const auto path = std::filesystem::canonical(decoded, ec);
    if (ec || dir.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    auto d = dir.begin(), p = path.begin();
    for (; d != dir.end(); ++d, ++p)
        if (p == path.end() || *d != *p) return false;
    return p != path.end();
}

bool mayOpen(const std::string& url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    if (isBundledPage(url)) return true;
    size_t hostAt = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
    return hostAt != 0 && url.size() != hostAt;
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
        Log::error("refused to open \"" + printable(url) +
                   "\": only http and https addresses and the game's own pages are opened");
        return false;
    }
    opened().push_back(url);
    if (handler() && !handler()(url)) Log::warning("the platform could not open " + url);
    return true;
}

std::string bundledPageUrl(const std::string& name) {
    std::error_code ec;
    const auto path = std::filesystem::canonical(pagesDir() / name, ec);
    const std::string url = "file://" + encodePath(path.string());
    if (ec || !isBundledPage(url)) {
        Log::error("the game's page " + printable(name) + " is missing");
        return "";
    }
    return url;
}

OpenUrlHandler setOpenUrlHandler(OpenUrlHandler h) {
    OpenUrlHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

const std::vector<std::string>& openedUrls() { return opened(); }
void clearOpenedUrls() { opened().clear(); }

}  // namespace hr
