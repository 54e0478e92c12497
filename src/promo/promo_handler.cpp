/*
 * Carries a promotion from cache or network to the screen as a chain of sequences. The start-up
 * entry displays the cached descriptor or fetches one, a fetch hands its text to the update step,
 * and an accepted download leads to a display pass. Derived classes supply the pass and call back
 * into the icon helpers here. The stages share _currentDesc, which must be set before a pass
 * starts because the pass reads it from there.
 */
#include "promo/promo_handler.h"

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/net/http.h"
#include "promo/sequence_with_data.h"

// The byte limit also bounds reading the cache file back, so lowering it makes a larger file that
// is already cached unreadable and leads to a new download.
hr::HttpLimits PromoHandler::defaultDescriptorLimits() {
    hr::HttpLimits l;
    l.maxBytes = 256 * 1024;
    l.connectTimeoutSeconds = 10;
    l.totalTimeoutSeconds = 30;
    l.maxRedirects = 5;
    return l;
}

// Timeouts and the redirect limit are inherited, so changing them for descriptors changes them for
// icons too. The byte limit must not exceed kIconFileMaxBytes (8 MiB), or loadPng would refuse
// icons that were downloaded successfully.
hr::HttpLimits PromoHandler::defaultIconLimits() {
    hr::HttpLimits l = defaultDescriptorLimits();
    l.maxBytes = 2 * 1024 * 1024;
    return l;
}

void PromoHandler::info(std::string_view text) const {
    if (logOn) hr::Log::info(std::string(kind_.prefix) + std::string(text));
}

namespace {
/// The cached list, when it is a regular file no larger than a download may be.
std::optional<std::string> readCachedDescriptor(const std::string& path) {
    std::optional<hr::files::Bytes> b =
        hr::files::readRegularFile(path, PromoHandler::defaultDescriptorLimits().maxBytes);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}
}  // namespace

void PromoHandler::error(std::string_view text) const { hr::Log::error(std::string(kind_.prefix) + std::string(text)); }

void PromoHandler::onEnable() {
    if (kind_.startUp == PromoKind::StartUp::EachEnable) startUpEntry();
}

void PromoHandler::onStart() {
    if (kind_.startUp == PromoKind::StartUp::OnceAtStart) startUpEntry();
}

void PromoHandler::startUpEntry() {
    beforeStartUp();
    // Tests only that the file exists. A file that cannot be parsed still takes this branch with a
    // null descriptor, and beginPass then starts the update check.
    if (configFileExists()) {
        loadConfig();
        startSequence("updateUI", updateUI(false));
    } else {
        checkForUpdates();
    }
    info("data path: " + settingsFilePath());
}

void PromoHandler::loadConfig() {
    std::optional<std::string> text = readCachedDescriptor(settingsFilePath());
    // A file that could not be read is parsed as empty text, so it is logged like malformed JSON
    // and clears _currentDesc.
    _currentDesc = kind_.parse(text ? *text : std::string());
}

// The flag is set before anything is downloaded, so a failed fetch is not repeated by a later
// endPass. The start-up entry calls this without looking at the flag when there is no cache file.
void PromoHandler::checkForUpdates() {
    *kind_.updatesChecked = true;
    // A game built with no promotion address (content/promo.json's "") has nothing to download:
    // what it has cached, or the scene's own list, stays.
    if (configFileUrl.empty()) return;
    startSequence("DownloadJsonDescriptor", DownloadJsonDescriptor());
}

hr::Sequence<> PromoHandler::DownloadJsonDescriptor() {
    std::shared_ptr<hr::HttpFetch> fetch = world().system<hr::Http>().get(configFileUrl, descriptorLimits);
    co_await *fetch;
    if (!fetch->ok()) {
        error("WWW error: " + fetch->error());
        co_return;
    }
    info("Descriptor downloaded");
    hr::SequenceHandle step = startSequence(std::string(kind_.updateStepName), updateStep(fetch->text()));
    co_await step;
}

hr::Sequence<> PromoHandler::updateStep(std::string responseJson) {
    std::shared_ptr<const CrossPromoDescriptor> response = kind_.parse(responseJson);
    if (!response) {
        error("Error parsing downloaded descriptor file");
        co_return;
    }
    bool forceReplace = false;
    if (configFileExists()) {
        std::shared_ptr<const CrossPromoDescriptor> cached = _currentDesc;
        if (!cached) {
            // Another handler of this kind wrote the file since this one started, or the file is
            // unreadable: compare with what the file holds now.
            std::optional<std::string> text = readCachedDescriptor(settingsFilePath());
            if (text) cached = parsePromoDescriptorText(*text);
        }
        if (cached) {
            // An equal version is refused too: with version 7 cached, 6 and 7 are dropped and 8 is
            // accepted. A changed list therefore needs a higher Version to replace a readable
            // cache.
            if (response->Version <= cached->Version) {
                info("Downloaded version is not new.");
                if (!_currentDesc) {
                    _currentDesc = cached;
                    // This pass cannot start another download from endPass, because
                    // checkForUpdates has already set the flag.
                    hr::SequenceHandle pass = startSequence("updateUI", updateUI(false));
                    co_await pass;
                }
                co_return;
            }
            // With 5 apps cached and 3 in the new list, this deletes icons 3 and 4. Positions 0 to
            // 2 are left for the forced pass to overwrite.
            for (int32_t i = response->AppsCount; i < cached->AppsCount; ++i) deleteIcon(i);
        } else {
            // The cached text is unreadable: the download repairs it. Its old list is unknown, so
            // every icon file past the new list goes (no list is longer than kMaxPromoApps).
            for (int32_t i = response->AppsCount; i < kMaxPromoApps; ++i) deleteIcon(i);
        }
        // Icon files are named by position alone, so an existing file may show the app that held
        // that position in the old list.
        forceReplace = true;
    } else {
        info("First time file load");
        forceReplace = false;
    }
    std::string path = settingsFilePath();
    if (path.empty() || !hr::files::writeFileAtomic(path, responseJson))
        error("Could not write the descriptor cache file");
    _currentDesc = response;
    hr::SequenceHandle pass = startSequence("updateUI", updateUI(forceReplace));
    co_await pass;
}

void PromoHandler::deleteIcon(int32_t index) {
    std::string path = imagePath(index);
    if (path.empty() || !hr::files::exists(path)) return;
    if (!hr::files::removeFile(path)) error("Could not delete the icon cache file " + std::to_string(index));
}

hr::Sequence<bool> PromoHandler::downloadImage(int32_t index) {
    std::shared_ptr<const CrossPromoDescriptor> desc = _currentDesc;
    // The index is checked against the elements actually held, not against AppsCount.
    if (!desc || index < 0 || size_t(index) >= desc->Items.size()) co_return false;
    std::string url = desc->Items[size_t(index)].IconUrl;
    std::shared_ptr<hr::HttpFetch> fetch = world().system<hr::Http>().get(url, iconLimits);
    co_await *fetch;
    if (!fetch->ok()) {
        error("WWW error: " + fetch->error());
        co_return false;
    }
    std::string path = imagePath(index);
    const std::vector<uint8_t>& body = fetch->body();
    // The body is stored without being decoded; bytes that are no image are only found when
    // iconSprite loads the file.
    if (path.empty() || !hr::files::writeFileAtomic(path, body.data(), body.size())) {
        error("Could not write the icon cache file " + std::to_string(index));
        co_return false;
    }
    co_return true;
}

// Without a descriptor this also runs endPass, so the caller can simply stop on null.
std::shared_ptr<const CrossPromoDescriptor> PromoHandler::beginPass(bool forceReplace) {
    std::shared_ptr<const CrossPromoDescriptor> desc = _currentDesc;
    if (!desc) {
        error("desciptor is NULL");
        endPass(forceReplace);
    }
    return desc;
}

hr::Sequence<bool> PromoHandler::ensureIcon(int32_t index, bool forceReplace) {
    if (!forceReplace && hr::files::exists(imagePath(index))) co_return true;
    SequenceWithData<bool> download(*this, downloadImage(index));
    co_await download.coroutine;
    // A download that ended without producing a value counts as a failure.
    bool ok = download.result().value_or(false);
    if (!ok) error("Failded to load image");
    co_return ok;
}

// An icon refused by the memory budget ends here as well, and its file is removed. At 256 by 256
// pixels and 4 bytes each, an icon takes 256 KiB, so 96 of them fill the 24 MiB.
std::shared_ptr<hr::Sprite> PromoHandler::iconSprite(int32_t index) {
    IconPicture icon = PromoFiles::loadIcon(kind_.files, index);
    if (!icon.sprite && !icon.fileMissing) {
        error("Icon " + std::to_string(index) + " is not a readable image: " + icon.error);
        hr::files::removeFile(imagePath(index));
    }
    return icon.sprite;
}

void PromoHandler::endPass(bool forceReplace) {
    if (!forceReplace && !*kind_.updatesChecked) checkForUpdates();
}
