/*
 * Turns PNG or JPEG bytes into a Texture, refusing bad input with an error text instead of
 * throwing it at the caller. The bytes pass a length check, then a header check on width and
 * height, and only then are pixels decoded as RGBA. If the caller asked for a smaller picture, the
 * decoded rows are averaged down before they are copied, flipped, into the texture. The header
 * checks can also be used alone, to judge a picture from its first bytes. No state is shared
 * between calls here.
 */
#include "platform/image/image_decode.h"

#include <algorithm>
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
// Has to be defined before stb_image.h is included, because the decoder compiles this limit into
// its own size checks. The preprocessor cannot read a constexpr, so the number is repeated and the
// static_assert below keeps the two equal.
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

namespace {

/// Scales top-down RGBA rows of w x h down to nw x nh by averaging the source pixels under each
/// target pixel; colour is weighted by alpha so transparent pixels lend no colour to the edges.
std::vector<uint8_t> shrink(const unsigned char* src, int w, int h, int nw, int nh) {
    std::vector<uint8_t> out(size_t(nw) * size_t(nh) * 4);
    for (int ty = 0; ty < nh; ++ty) {
        // Source rows y0 up to but not including y1 fall under target row ty. With h = 5 and nh =
        // 2, row 0 averages source rows 0-1 and row 1 averages rows 2-4, so no source row is
        // skipped or counted twice. The max keeps a band at least one row high, so n below cannot
        // be zero.
        const int y0 = int(int64_t(ty) * h / nh), y1 = std::max(y0 + 1, int(int64_t(ty + 1) * h / nh));
        for (int tx = 0; tx < nw; ++tx) {
            const int x0 = int(int64_t(tx) * w / nw), x1 = std::max(x0 + 1, int(int64_t(tx + 1) * w / nw));
            // 64 bits are needed: one target pixel covering 4096 x 4096 opaque white pixels sums
            // to about 1.1e12 per colour.
            uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int y = y0; y < y1; ++y) {
                const unsigned char* p = src + (size_t(y) * size_t(w) + size_t(x0)) * 4;
                for (int x = x0; x < x1; ++x, p += 4) {
                    r += uint64_t(p[0]) * p[3];
                    g += uint64_t(p[1]) * p[3];
                    b += uint64_t(p[2]) * p[3];
                    a += p[3];
                    ++n;
                }
            }
            uint8_t* q = &out[(size_t(ty) * size_t(nw) + size_t(tx)) * 4];
            // Adding half the divisor rounds to nearest. An opaque red pixel averaged with a
            // transparent one gives r = 65025 and a = 255, so red stays 255 while alpha becomes
            // (255 + 1) / 2 = 128. With a = 0 there is no colour to recover and the division must
            // be avoided.
            q[0] = uint8_t(a ? (r + a / 2) / a : 0);
            q[1] = uint8_t(a ? (g + a / 2) / a : 0);
            q[2] = uint8_t(a ? (b + a / 2) / a : 0);
            q[3] = uint8_t((a + n / 2) / n);
        }
    }
    return out;
}

}  // namespace

// stb_image takes the length as an int, hence the upper bound. Failure returns a fresh header
// rather than h, so callers see zeros whatever the failed read left in it.
ImageHeader readImageHeader(std::span<const uint8_t> bytes) {
    ImageHeader h;
    int channels = 0;
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<int>::max()) ||
        !stbi_info_from_memory(bytes.data(), int(bytes.size()), &h.width, &h.height, &channels))
        return {};
    return h;
}

// The limit is inclusive, and a header of zeros counts as fitting; decodeImage tests for empty
// pictures itself.
std::string oversizeError(const ImageHeader& header, int maxSide) {
    if (header.width <= maxSide && header.height <= maxSide) return {};
    return "image of " + std::to_string(header.width) + " x " + std::to_string(header.height) +
           " pixels is over the limit of " + std::to_string(maxSide) + " a side";
}

ImageDecodeResult decodeImage(std::span<const uint8_t> bytes) { return decodeImage(bytes, ImageFit{}); }

ImageDecodeResult decodeImage(std::span<const uint8_t> bytes, const ImageFit& fit) {
    ImageDecodeResult result;
    // A caller can tighten the limit but not raise it above kMaxImageSide.
    const int maxSide = std::min(fit.maxSide, kMaxImageSide);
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
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        result.error = w <= 0 || h <= 0 ? "image without pixels" : oversizeError({w, h}, maxSide);
        return result;
    }
    // The 4 asks for RGBA whatever the file holds; channels still receives the file's own count
    // and is not used.
    unsigned char* rgba = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!rgba) {
        result.error = std::string("image could not be decoded (") + stbi_failure_reason() + ")";
        return result;
    }
    std::vector<uint8_t> small;
    // Points at whichever buffer holds the final rows: the decoder's, or small after scaling.
    const unsigned char* rows = rgba;
    if (fit.fitSide > 0 && std::max(w, h) > fit.fitSide) {
        // The longer side becomes fitSide and the other follows: 4000 x 1000 with fitSide 1000
        // gives 1000 x 250. A very thin picture would round to nothing (2 * 100 / 4000 = 0), so
        // each side is held at 1 or more.
        const int nw = std::max(1, int(int64_t(w) * fit.fitSide / std::max(w, h)));
        const int nh = std::max(1, int(int64_t(h) * fit.fitSide / std::max(w, h)));
        small = shrink(rgba, w, h, nw, nh);
        stbi_image_free(rgba);
        // The null tells the later free that the decoder's buffer is already released.
        rgba = nullptr;
        rows = small.data();
        w = nw;
        h = nh;
    }
    auto texture = std::make_shared<Texture>(w, h);
    std::vector<uint8_t>& px = texture->pixels();
    const size_t row = size_t(w) * 4;
    // stb_image gives rows top-down; Texture keeps them bottom-up.
    for (int y = 0; y < h; ++y) std::memcpy(px.data() + size_t(h - 1 - y) * row, rows + size_t(y) * row, row);
    if (rgba) stbi_image_free(rgba);
    texture->wrap = TextureWrap::Clamp;
    texture->filter = TextureFilter::Linear;
    // Called once pixels, wrap and filter are all in place, as copyTexture does too.
    texture->apply();
    result.texture = std::move(texture);
    return result;
}

std::shared_ptr<Texture> copyTexture(const Texture& source) {
    auto copy = std::make_shared<Texture>(source.width(), source.height());
    // Assigns the pixel vector by value, so later edits to either texture leave the other alone.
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
