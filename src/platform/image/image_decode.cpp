#include "platform/image/image_decode.h"

#include <cstring>
#include <limits>

// stb_image, built here for PNG and JPEG only (less decoder to trust with downloaded bytes), with
// file-local symbols so no other part of the program can clash with it.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 4096
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

static_assert(STBI_MAX_DIMENSIONS == hr::kMaxImageSide);

namespace hr {

ImageDecodeResult decodeImage(std::span<const uint8_t> bytes) {
    ImageDecodeResult result;
    if (bytes.empty()) {
        result.error = "no image bytes";
        return result;
    }
    if (bytes.size() > size_t(std::numeric_limits<int>::max())) {
        result.error = "image too large";
        return result;
    }
    const int length = int(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Read the header first: a picture over the size limit is refused before any pixel is allocated.
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        result.error = std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
        return result;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        result.error = "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is over the limit of " +
                       std::to_string(kMaxImageSide) + " a side";
        return result;
    }
    unsigned char* rgba = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!rgba) {
        result.error = std::string("image could not be decoded (") + stbi_failure_reason() + ")";
        return result;
    }
    auto texture = std::make_shared<Texture>(w, h);
    std::vector<uint8_t>& px = texture->pixels();
    const size_t row = size_t(w) * 4;
    // stb_image gives rows top-down; Texture keeps them bottom-up.
    for (int y = 0; y < h; ++y) std::memcpy(px.data() + size_t(h - 1 - y) * row, rgba + size_t(y) * row, row);
    stbi_image_free(rgba);
    texture->wrap = TextureWrap::Clamp;
    texture->filter = TextureFilter::Linear;
    texture->apply();
    result.texture = std::move(texture);
    return result;
}

std::shared_ptr<Texture> copyTexture(const Texture& source) {
    auto copy = std::make_shared<Texture>(source.width(), source.height());
    copy->pixels() = source.pixels();
    copy->name = source.name;
    copy->wrap = source.wrap;
    copy->filter = source.filter;
    copy->apply();
    return copy;
}

std::shared_ptr<Sprite> spriteOf(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    return Sprite::create(std::move(texture), pivot, pixelsPerUnit);
}

}  // namespace hr
