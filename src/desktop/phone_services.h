#pragma once
// What a phone's game takes from SDL where the desktop uses plain files and the XDG folders: the
// bundled content read through SDL's RWops (which read the app package's assets on Android), the
// app's own writable folder from SDL_GetPrefPath, and the CA bundle shipped as an asset for
// libcurl. The phone build calls usePhoneServices() at start-up (app/main.cpp); on Linux the same
// calls read files, so the tests run them here.

#include <optional>
#include <string>

#include "platform/core/files.h"

namespace desktop {

/// The whole file at `path` read through SDL_RWFromFile (a relative path on Android names an
/// asset of the app package), or nothing when it cannot be opened or read.
std::optional<hr::files::Bytes> readAsset(const std::string& path);

/// A content reader that reads `prefix` + "content/" + name through readAsset (prefix "" on a
/// phone: the assets' content/ folder).
hr::files::ContentReader assetContentReader(const std::string& prefix);

/// SDL_GetPrefPath("haulrush", "haulrush") without its trailing slash: the folder the platform
/// gives the app for its files (created by SDL); "" when SDL cannot give one.
std::string prefPath();

/// The phone's start-up: content through assetContentReader(prefix), the data folder from
/// prefPath() (used where none is named), and the CA bundle `prefix` + "cacert.pem" handed to
/// the downloads. A missing bundle is logged once: https fetches then fail their certificate check.
void usePhoneServices(const std::string& prefix);

}  // namespace desktop
