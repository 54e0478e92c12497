/*
 * Serves game files and downloads through SDL. usePhoneServices installs a content reader, a data
 * folder and a CA bundle; the reader and the bundle both go through readAsset. Call it before the
 * first content read or download, which would otherwise run without these settings.
 */
#include "desktop/phone_services.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/net/http.h"

namespace desktop {

std::optional<hr::files::Bytes> readAsset(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    hr::files::Bytes out;
    const Sint64 size = SDL_RWsize(rw);
    // SDL_RWsize is negative when the size is unknown; cast to size_t, that would ask for an
    // enormous reservation.
    if (size > 0) out.reserve(size_t(size));
    // Read until the end rather than trust the size: an asset that is compressed in the package
    // may not know it.
    uint8_t chunk[65536];
    for (;;) {
        const size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    SDL_RWclose(rw);
    return out;
}

hr::files::ContentReader assetContentReader(const std::string& prefix) {
    // The prefix is captured by value because the reader is called after this function has
    // returned.
    return [prefix](const std::string& name) { return readAsset(prefix + "content/" + name); };
}

std::string prefPath() {
    char* pref = SDL_GetPrefPath("haulrush", "haulrush");
    if (!pref) return "";
    std::string dir = pref;
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

void usePhoneServices(const std::string& prefix) {
    hr::files::setContentReader(assetContentReader(prefix));
    if (std::string pref = prefPath(); !pref.empty()) hr::files::setPlatformDataDir(pref);
    if (auto pem = readAsset(prefix + "cacert.pem"); pem && !pem->empty())
        hr::setCaBundle(std::string(pem->begin(), pem->end()));
    else
        hr::Log::error("no CA bundle (" + prefix + "cacert.pem): secure downloads will fail");
}

}  // namespace desktop
