#pragma once
// The store page of a promoted app, and the button action that opens it.

#include <functional>
#include <string>
#include <string_view>

/// The game's own store identifier (a build setting, reverse-domain form). The promotion never
/// shows an entry with this Id.
inline constexpr std::string_view kBundleIdentifier = "com.orvalis.haulrush";

/// Host of the platform's app store.
inline constexpr std::string_view kStoreHost = "play.google.com";

/// `text` with every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) written as %XX, so a
/// descriptor's identifier can only ever be the value of the query key: a reverse-domain
/// identifier stays as it is.
std::string percentEncode(std::string_view text);

/// "https://" + kStoreHost + "/store/apps/details?id=" + the encoded identifier.
std::string storePageUrl(std::string_view appId);

/// A new action that opens the store page of `appId` through the platform (hr::openUrl). It keeps its
/// own copy of the address.
std::function<void()> makeStoreAction(std::string appId);
