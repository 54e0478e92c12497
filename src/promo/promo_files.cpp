#include "promo/promo_files.h"

#include "platform/core/files.h"
#include "platform/image/image_decode.h"

std::string PromoFiles::settingsFilePath(const PromoFileNames& names) {
    return hr::files::dataPath(names.descriptorFile);
}

bool PromoFiles::configFileExists(const PromoFileNames& names) {
    std::string path = settingsFilePath(names);
    return !path.empty() && hr::files::exists(path);
}

std::string PromoFiles::imagePath(const PromoFileNames& names, int32_t index) {
    if (index < 0) return {};
    return hr::files::dataPath(std::string(names.iconPrefix) + std::to_string(index) + ".png");
}

std::shared_ptr<hr::Texture> PromoFiles::loadPng(const std::string& path, std::string* error) {
    if (path.empty() || !hr::files::exists(path)) return nullptr;
    std::optional<hr::files::Bytes> bytes = hr::files::readFile(path);
    if (!bytes) {
        if (error) *error = "the file could not be read";
        return nullptr;
    }
    hr::ImageDecodeResult decoded = hr::decodeImage(*bytes);
    if (!decoded.ok() && error) *error = decoded.error;
    return decoded.texture;
}

std::shared_ptr<hr::Sprite> PromoFiles::spriteFromTexture(const hr::Texture& texture) {
    return hr::spriteOf(hr::copyTexture(texture), {0.5f, 0.5f}, kIconPixelsPerUnit);
}

IconPicture PromoFiles::loadIcon(const PromoFileNames& names, int32_t index) {
    IconPicture out;
    std::string path = imagePath(names, index);
    if (path.empty() || !hr::files::exists(path)) {
        out.fileMissing = true;
        return out;
    }
    std::shared_ptr<hr::Texture> texture = loadPng(path, &out.error);
    if (texture) out.sprite = spriteFromTexture(*texture);
    return out;
}
