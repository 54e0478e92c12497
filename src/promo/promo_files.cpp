#include "promo/promo_files.h"

#include "platform/core/files.h"
#include "platform/core/process_statics.h"
#include "platform/image/image_decode.h"

std::string PromoFiles::settingsFilePath(const PromoFileNames& names) {
    return hr::files::cachePath(names.descriptorFile);
}

bool PromoFiles::configFileExists(const PromoFileNames& names) {
    std::string path = settingsFilePath(names);
    return !path.empty() && hr::files::exists(path);
}

std::string PromoFiles::imagePath(const PromoFileNames& names, int32_t index) {
    if (index < 0) return {};
    return hr::files::cachePath(std::string(names.iconPrefix) + std::to_string(index) + ".png");
}

namespace {

size_t gIconBytes = 0;
// Counts what is alive, so it is back at zero whenever no icon is held; nothing to reset.
HR_PROCESS_STATIC_WITH(
    PromoFiles_iconBytes, [] {}, [] { return gIconBytes == 0; });

size_t pixelBytes(const hr::Texture& t) { return size_t(t.width()) * size_t(t.height()) * 4; }

/// `texture`, counted in the icons' memory until its last user lets go; null (and `error` set)
/// when it does not fit in what the budget has left.
std::shared_ptr<hr::Texture> counted(std::shared_ptr<hr::Texture> texture, std::string* error) {
    const size_t bytes = pixelBytes(*texture);
    if (gIconBytes + bytes > kIconMemoryBudget) {
        if (error) *error = "the icons' memory budget of " + std::to_string(kIconMemoryBudget >> 20) + " MiB is spent";
        return nullptr;
    }
    gIconBytes += bytes;
    hr::Texture* raw = texture.get();
    return std::shared_ptr<hr::Texture>(raw, [keep = std::move(texture), bytes](hr::Texture*) mutable {
        gIconBytes -= bytes;
        keep.reset();
    });
}

}  // namespace

size_t PromoFiles::iconBytes() { return gIconBytes; }

std::shared_ptr<hr::Texture> PromoFiles::loadPng(const std::string& path, std::string* error) {
    if (path.empty() || !hr::files::exists(path)) return nullptr;
    // Read whole, within its byte limit; the decoder then judges the header before any pixel.
    std::string why;
    std::optional<hr::files::Bytes> bytes = hr::files::readRegularFile(path, kIconFileMaxBytes, &why);
    if (!bytes) {
        if (error) *error = "the file could not be read: " + why;
        return nullptr;
    }
    hr::ImageDecodeResult decoded = hr::decodeImage(*bytes, hr::ImageFit{kIconMaxSide, kIconKeptSide});
    if (!decoded.ok()) {
        if (error) *error = decoded.error;
        return nullptr;
    }
    return counted(std::move(decoded.texture), error);
}

std::shared_ptr<hr::Sprite> PromoFiles::spriteFromTexture(const hr::Texture& texture) {
    std::shared_ptr<hr::Texture> copy = counted(hr::copyTexture(texture), nullptr);
    return copy ? hr::spriteOf(std::move(copy), {0.5f, 0.5f}, kIconPixelsPerUnit) : nullptr;
}

IconPicture PromoFiles::loadIcon(const PromoFileNames& names, int32_t index) {
    IconPicture out;
    std::string path = imagePath(names, index);
    if (path.empty() || !hr::files::exists(path)) {
        out.fileMissing = true;
        return out;
    }
    // The decoded texture itself goes into the picture: a copy would hold the pixels twice.
    std::shared_ptr<hr::Texture> texture = loadPng(path, &out.error);
    if (texture) out.sprite = hr::spriteOf(std::move(texture), {0.5f, 0.5f}, kIconPixelsPerUnit);
    return out;
}
