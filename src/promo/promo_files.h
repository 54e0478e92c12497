#pragma once
// Where each promotion handler keeps its cache, and how an icon file becomes a picture.
//
// Every file lies directly in the persistent data directory under a name built from the constants
// below and a list position: never from anything a descriptor says. Icon files are keyed by
// position and always end in ".png", whatever format the server sent.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

/// The cache file names of one handler kind.
struct PromoFileNames {
    std::string_view descriptorFile;  ///< the last accepted descriptor, byte for byte
    std::string_view iconPrefix;      ///< icon of position i: iconPrefix + i + ".png"
};

inline constexpr PromoFileNames kNativeAdsFiles{"Orvalis_NativeAds.json", "NativeAds_"};
inline constexpr PromoFileNames kSelfCrossPromoFiles{"Orvalis_SelfCrossPromo.json", "SelfCrossPromo_"};
inline constexpr PromoFileNames kMoreAppsFiles{"Orvalis_MoreApps.json", "MoreAppIcon_"};

/// Icons are shown with their pivot at the centre and this many texture pixels per world unit.
inline constexpr float kIconPixelsPerUnit = 40;

/// Icon files come from anyone's server, and a tiny PNG may declare a huge picture. An icon is
/// decoded only when its header declares at most kIconMaxSide a side (4 MiB of pixels while it
/// decodes), and kept at most kIconKeptSide a side: the menu draws icons 160 to 320 units, a few
/// hundred pixels on a phone. All icons alive together may take kIconMemoryBudget; an icon over
/// either limit is refused like an unreadable one (its cached file goes), so no list can make a
/// start slow or large.
inline constexpr int kIconMaxSide = 1024;
/// Largest icon file read from the cache (bytes): four times the download limit, so only a file
/// the game did not download can be over it.
inline constexpr size_t kIconFileMaxBytes = 8u << 20;
inline constexpr int kIconKeptSide = 256;
inline constexpr size_t kIconMemoryBudget = 24u << 20;

/// An icon file read back as a picture.
struct IconPicture {
    std::shared_ptr<hr::Sprite> sprite;  ///< null when there is no file or it is no image
    bool fileMissing = false;
    std::string error;  ///< why the file's bytes are not a picture (empty otherwise)
};

/// The file operations, for any kind's names (the three utility classes below forward here).
class PromoFiles {
public:
    static std::string settingsFilePath(const PromoFileNames& names);
    static bool configFileExists(const PromoFileNames& names);
    /// Empty for a negative index (no such file can exist).
    static std::string imagePath(const PromoFileNames& names, int32_t index);
    /// The decoded file at `path`; null when there is none or it is not an image (`error` says why).
    static std::shared_ptr<hr::Texture> loadPng(const std::string& path, std::string* error = nullptr);
    /// A picture over a copy of `texture`: pivot (0.5, 0.5), kIconPixelsPerUnit.
    static std::shared_ptr<hr::Sprite> spriteFromTexture(const hr::Texture& texture);
    static IconPicture loadIcon(const PromoFileNames& names, int32_t index);
    /// Bytes of pixels held by the icon pictures alive now (they count until the last user drops them).
    static size_t iconBytes();
};

/// The stateless file utilities of one handler kind, by the names the handlers use.
/// Kept under the names the game's design gives them; nothing in the game calls them yet.
template <const PromoFileNames& Names>
class PromoUtils {
public:
    /// Full path of the descriptor cache file.
    static std::string GetSettingsFilePath() { return PromoFiles::settingsFilePath(Names); }
    /// Whether the descriptor cache file exists.
    static bool ConfigFileExists() { return PromoFiles::configFileExists(Names); }
    /// Full path of the icon cache file of list position `index`.
    static std::string GetImagePath(int32_t index) { return PromoFiles::imagePath(Names, index); }
    /// The texture decoded from the file at `path`; null when no file (or no image) is there.
    static std::shared_ptr<hr::Texture> LoadPNG(const std::string& path) { return PromoFiles::loadPng(path); }
    /// A picture made from a copy of `texture`.
    static std::shared_ptr<hr::Sprite> SpriteFromTex2d(const hr::Texture& texture) {
        return PromoFiles::spriteFromTexture(texture);
    }
    /// The icon picture of position `index`; null when it has no readable icon file.
    static std::shared_ptr<hr::Sprite> GetSprite(int32_t index) { return PromoFiles::loadIcon(Names, index).sprite; }
};

class NativeAdsUtils : public PromoUtils<kNativeAdsFiles> {};
class SelfCrossPromoUtils : public PromoUtils<kSelfCrossPromoFiles> {};
/// The more-apps page's file utilities.
class Utils : public PromoUtils<kMoreAppsFiles> {};
