#pragma once
// The promotion descriptor: a small JSON text, served at an address set in the scene, that lists the
// maker's other apps under a version number. The handlers cache it byte for byte and parse it with
// parsePromoDescriptor.
//
//   { "Version": 12,
//     "AppsList-Android": [ { "AppTitle": "...", "IconUrl": "https://...", "Id": "com.maker.app" } ],
//     "AppsList-iOS": [ ... ] }
//
// What a readable descriptor is (anything else is unreadable and rejected whole, never half-read):
// - the text is one JSON object;
// - "Version" is a whole number in the 32-bit signed range (10 reads as newer than 9);
// - "AppsList" + "-Android" is an array (possibly empty) of objects;
// - in each of them "AppTitle", "IconUrl" and "Id" are texts when present; an absent one reads as
//   "". Other keys, and the iOS list, are not read.
// - only the first kMaxPromoApps entries are read: each listed app costs an icon download and a
//   file, and a descriptor from outside must not decide how many.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hr {
class Json;
}

/// One promoted app.
struct AppItem {
    std::string AppTitle;  ///< the app's title
    std::string IconUrl;   ///< where its icon is fetched from
    std::string Id;        ///< its store identifier (reverse-domain form)
};

/// One parsed descriptor of the promotion slot and window; not changed after parsing.
struct CrossPromoDescriptor {
    int32_t Version = 0;         ///< the descriptor's version
    int32_t AppsCount = 0;       ///< entries of the platform's list; equals Items.size()
    std::vector<AppItem> Items;  ///< the platform's list, in order
};

/// One parsed descriptor of the more-apps page (the same content as CrossPromoDescriptor).
struct MoreAppsDescriptor : CrossPromoDescriptor {};

/// Keys of the descriptor. The list's key is put together at run time: KEY_APPLIST + the platform's
/// suffix (this build reads the Android list).
inline constexpr std::string_view KEY_VERSION = "Version";
inline constexpr std::string_view KEY_APPLIST = "AppsList";
inline constexpr std::string_view KEY_ANDROID = "-Android";
inline constexpr std::string_view KEY_IOS = "-iOS";

/// The most apps read from one descriptor's list.
inline constexpr int kMaxPromoApps = 64;

/// One list element as an AppItem; false when it is not an object or a key holds a non-text.
bool parsePromoItem(const hr::Json& node, AppItem& out);

/// The descriptor in `json`, or null when the text is not a readable descriptor (see above).
/// Logs nothing: the handlers log their own messages.
std::shared_ptr<CrossPromoDescriptor> parsePromoDescriptorText(std::string_view json);

/// As parsePromoDescriptorText, typed as one of the descriptor types.
template <class Descriptor>
std::shared_ptr<Descriptor> parsePromoDescriptor(std::string_view json) {
    std::shared_ptr<CrossPromoDescriptor> parsed = parsePromoDescriptorText(json);
    if (!parsed) return nullptr;
    auto typed = std::make_shared<Descriptor>();
    static_cast<CrossPromoDescriptor&>(*typed) = std::move(*parsed);
    return typed;
}
