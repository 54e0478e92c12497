#pragma once
// PromoHandler: what the three promotion handlers (the slot NativeAdsHandler, the window
// SelfCrossPromotionHandler and the page MoreAppsHandler) do alike: download the descriptor, accept
// it only when its version is higher than the cached one, keep it in a cache file, read it back on
// later runs, and fetch icons. What tells them apart is data (PromoKind: the message prefix, the
// file names, when the start-up entry runs, the class's "updates checked" flag) plus each one's
// display pass (updateUI).
//
// The flow of one handler:
// - Start-up entry (each enable for the slot, once at start for the window and the page): with a
//   cache file, loadConfig and start the display pass from it (forceReplace false); without one,
//   checkForUpdates.
// - The display pass ends, when it was not forced and the class has not checked in this process,
//   with checkForUpdates: the descriptor is fetched at most once per handler class and process
//   (the flag is static), so later scenes and enables show the cache without a download.
// - The update step accepts a download only when its Version is greater (as signed 32-bit numbers);
//   it deletes the icons of positions the new list no longer has, writes the text byte for byte
//   (atomically: a temporary file renamed into place) and runs a forced display pass that fetches
//   every icon again.
//
// Decisions where the game's own rules leave a gap (each has a test):
// - An unreadable cache file does not keep the promotion stuck: the display pass that finds no
//   descriptor starts the class's one update check, and a readable download replaces the file
//   whatever its version (the icons are then all fetched again, and surplus icon files removed).
// - When the cache file exists but this handler holds no descriptor (another handler of the same
//   kind wrote it after this one started), the update step compares against that file; a download
//   that is not newer then makes this handler show the file's descriptor.
// - A failure to write the descriptor file or to delete an icon file is logged; the new descriptor
//   is still shown in this run.
//
// Messages carry the kind's prefix; errors are always written, information lines only with logOn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/net/http_fetch.h"
#include "promo/cross_promo_descriptor.h"
#include "promo/promo_files.h"
#include "promo/store_link.h"

/// What differs between the handler kinds, as data.
struct PromoKind {
    enum class StartUp { EachEnable, OnceAtStart };

    std::string_view prefix;          ///< begins every message: "NativeAds: "
    PromoFileNames files;             ///< the cache files
    std::string_view updateStepName;  ///< the name the update step runs under
    StartUp startUp;                  ///< when the start-up entry runs
    bool* updatesChecked;             ///< the class's static _updatesChecked
    /// The class's typed parse (parseResponse); logs "Json parse error" on failure.
    std::shared_ptr<CrossPromoDescriptor> (*parse)(std::string_view json);
};

class PromoHandler : public hr::Component {
public:
    /// The address of the descriptor (scene configuration).
    std::string configFileUrl;
    /// Writes the information messages (errors are always written).
    bool logOn = false;
    /// Limits of the descriptor fetch: 256 KiB, 10 s to connect, 30 s in all.
    hr::HttpLimits descriptorLimits = defaultDescriptorLimits();
    /// Limits of one icon fetch: 2 MiB, 10 s to connect, 30 s in all.
    hr::HttpLimits iconLimits = defaultIconLimits();

    /// The app's own store identifier: never shown.
    static constexpr std::string_view bundleIdentifier = kBundleIdentifier;

    /// The descriptor in use; null until one was read from the cache or accepted.
    const CrossPromoDescriptor* currentDescriptor() const { return _currentDesc.get(); }

    /// A new action that opens the store page of the app `id`.
    static std::function<void()> getBtnAction(std::string id) { return makeStoreAction(std::move(id)); }

    /// One list element of a parsed descriptor as an AppItem (false for an unreadable element).
    /// Kept under the name the game's design gives it; nothing in the game calls it yet.
    static bool parseItem(const hr::Json& node, AppItem& out) { return parsePromoItem(node, out); }

    static hr::HttpLimits defaultDescriptorLimits();
    static hr::HttpLimits defaultIconLimits();

    void onEnable() override;
    void onStart() override;

protected:
    explicit PromoHandler(const PromoKind& kind) : kind_(kind) {}

    /// The display pass (timed sequence). It starts with `beginPass` and ends with `endPass`.
    virtual hr::Sequence<> updateUI(bool forceReplace) = 0;
    /// Runs at the start of the start-up entry (the page hides its button and shows the editor list).
    virtual void beforeStartUp() {}

    void startUpEntry();
    /// `_currentDesc` <- the cache file's descriptor (null when it cannot be read).
    void loadConfig();
    /// Marks the class as checked and starts DownloadJsonDescriptor.
    void checkForUpdates();
    hr::Sequence<> DownloadJsonDescriptor();
    /// The update step: decides whether a downloaded descriptor replaces the cached one.
    hr::Sequence<> updateStep(std::string responseJson);
    /// Fetches the icon of position `index` into its cache file; produces whether it was written.
    hr::Sequence<bool> downloadImage(int32_t index);

    // --- for the display passes -----------------------------------------------------------------
    /// The descriptor the pass works on; logs "desciptor is NULL" when there is none, and then
    /// still starts the class's update check (so an unreadable cache can be repaired).
    std::shared_ptr<const CrossPromoDescriptor> beginPass(bool forceReplace);
    /// Makes sure the icon of `index` is cached (fetching it when forced or missing, through a
    /// SequenceWithData); logs "Failded to load image" when the fetch failed. Produces whether an
    /// icon file is there to show.
    hr::Sequence<bool> ensureIcon(int32_t index, bool forceReplace);
    /// The icon picture of `index`; logs an error and removes the file when its bytes are no image
    /// (so that the next pass fetches it again). Null when there is nothing to show.
    std::shared_ptr<hr::Sprite> iconSprite(int32_t index);
    /// The last step of a pass: the update check when not forced and not yet made.
    void endPass(bool forceReplace);

    bool configFileExists() const { return PromoFiles::configFileExists(kind_.files); }
    std::string settingsFilePath() const { return PromoFiles::settingsFilePath(kind_.files); }
    std::string imagePath(int32_t index) const { return PromoFiles::imagePath(kind_.files, index); }

    void info(std::string_view text) const;
    void error(std::string_view text) const;

    const PromoKind& kind_;
    std::shared_ptr<const CrossPromoDescriptor> _currentDesc;

private:
    void deleteIcon(int32_t index);
};
