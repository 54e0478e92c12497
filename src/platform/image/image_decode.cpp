#include "platform/image/image_decode.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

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

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

bool isLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

/// Channels of a PNG colour type (0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA); 0 for others.
int pngChannels(uint8_t colourType) {
    switch (colourType) {
        case 0:
            return 1;
        case 2:
            return 3;
        case 3:
            return 1;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 0;
    }
}

std::string bytesText(int64_t n) { return std::to_string(n) + " bytes"; }

}  // namespace

std::string checkPng(std::span<const uint8_t> bytes, const ImageFit& fit) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return {};
    const int maxSide = std::min(fit.maxSide, kMaxImageSide);
    const int64_t maxPixels = std::min(fit.maxPixels, kMaxImagePixels);
    const int64_t maxInflated = std::min(fit.maxInflatedBytes, kMaxImageInflatedBytes);
    const uint32_t maxChunk = std::min(fit.maxChunkBytes, kMaxPngChunkBytes);

    // Every chunk: 4 bytes of length, 4 letters of name, the data, 4 bytes of checksum.
    int64_t needed = -1;  // what the pixel stream inflates to at most, once the header is read
    std::vector<uint8_t> stream;
    stream.reserve(bytes.size());  // never more than the file; only what is written costs memory
    size_t at = 8;
    bool ended = false;
    while (!ended) {
        if (bytes.size() - at < 12) return "PNG cut off before its end";
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t length = be32(chunk);
        if (length > maxChunk)
            return "a PNG chunk of " + bytesText(length) + " is over the limit of " + bytesText(maxChunk);
        if (!std::all_of(chunk + 4, chunk + 8, isLetter)) return "a PNG chunk whose name is not four letters";
        if (bytes.size() - at - 12 < length) return "PNG cut off inside a chunk";
        const std::string_view name(reinterpret_cast<const char*>(chunk + 4), 4);
        const uint8_t* data = chunk + 8;
        if (at == 8 && name != "IHDR") return "PNG without its header chunk first";
        if (name == "IHDR") {
            if (at != 8 || length != 13) return "PNG with a malformed header chunk";
            const int64_t w = be32(data), h = be32(data + 4);
            const int depth = data[8], channels = pngChannels(data[9]), interlace = data[12];
            if (w <= 0 || h <= 0) return "image without pixels";
            if (w > maxSide || h > maxSide)
                return oversizeError({int(std::min<int64_t>(w, INT32_MAX)), int(std::min<int64_t>(h, INT32_MAX))},
                                     maxSide);
            if (w * h > maxPixels)
                return "image of " + std::to_string(w * h) + " pixels is over the limit of " +
                       std::to_string(maxPixels);
            if (channels == 0 || (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) || interlace > 1)
                return "PNG of an unknown pixel format";
            // Each row is a filter byte and its packed pixels; an interlaced picture's seven passes
            // add at most two bytes a row each (a filter byte and a partly used byte).
            const int64_t rowBytes = (w * depth * channels + 7) / 8;
            needed = h * (rowBytes + 1) + (interlace ? 14 * h : 0);
            if (needed > maxInflated)
                return "PNG that decodes to " + bytesText(needed) + ", over the limit of " + bytesText(maxInflated);
        } else if (name == "IDAT") {
            stream.insert(stream.end(), data, data + length);
        } else if (name == "IEND") {
            ended = true;
        }
        at += 12 + size_t(length);
    }
    if (stream.empty()) return "PNG without pixel data";
    // Inflate into a buffer of exactly the size the header allows: the decoder gives up the moment
    // the stream would write past it. Left uninitialised, so only what is written costs memory.
    auto out = std::make_unique_for_overwrite<char[]>(size_t(needed));
    const int got = stbi_zlib_decode_buffer(out.get(), int(needed), reinterpret_cast<const char*>(stream.data()),
                                            int(stream.size()));
    if (got < 0) return "PNG whose pixel data is damaged or inflates past the " + bytesText(needed) + " its size needs";
    return {};
}

std::string checkJpeg(std::span<const uint8_t> bytes) {
    const size_t size = bytes.size();
    // The start marker, after any number of fill bytes (0xff), as the decoder takes it.
    size_t at = 0;
    if (size < 2 || bytes[0] != 0xff) return {};
    while (at < size && bytes[at] == 0xff) ++at;
    if (at >= size || bytes[at] != 0xd8) return {};
    ++at;
    auto be16 = [&](size_t i) { return size_t(bytes[i]) << 8 | bytes[i + 1]; };
    while (at < size) {
        if (bytes[at] != 0xff) {  // padding between segments: the decoder skips it, and so do we
            ++at;
            continue;
        }
        while (at < size && bytes[at] == 0xff) ++at;  // fill bytes
        if (at >= size) return {};
        const uint8_t marker = bytes[at++];
        if (marker == 0xd9) return {};                                       // end of image
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        // A segment cut off by the file's end would be read on as zeros by the decoder.
        if (size - at < 2) return "JPEG cut off inside a segment";
        const size_t length = be16(at);
        if (length < 2 || length > size - at) return "JPEG cut off inside a segment";
        const size_t end = at + length;
        if (marker == 0xc4) {
            // Huffman tables: a class/index byte, 16 code counts, then that many symbols. Counts
            // over 256 in all would write past the decoder's table.
            for (size_t p = at + 2; p < end;) {
                if (end - p < 17) return "JPEG with a damaged Huffman table";
                size_t symbols = 0;
                for (size_t i = 0; i < 16; ++i) symbols += bytes[p + 1 + i];
                if (symbols > 256 || end - p - 17 < symbols) return "JPEG with a damaged Huffman table";
                p += 17 + symbols;
            }
        }
        at = end;
        if (marker == 0xda) {
            // The compressed scan runs to the next marker: 0xff followed by neither a stuffed zero
            // nor a restart marker.
            while (at + 1 < size &&
                   !(bytes[at] == 0xff && bytes[at + 1] != 0 && (bytes[at + 1] < 0xd0 || bytes[at + 1] > 0xd7)))
                ++at;
            if (at + 1 >= size) return {};
        }
    }
    return {};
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
    // A PNG's chunks and pixel stream are checked against the limits before the decoder sees them.
    if (std::string refused = checkPng(bytes, fit); !refused.empty() || !(refused = checkJpeg(bytes)).empty()) {
        result.error = refused;
        return result;
    }
    // Read the header first: a picture over the size limit is refused before any pixel is allocated.
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        result.error = std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
        return result;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        result.error = w <= 0 || h <= 0 ? "image without pixels" : oversizeError({w, h}, maxSide);
        return result;
    }
    if (int64_t(w) * h > std::min(fit.maxPixels, kMaxImagePixels)) {
        result.error = "image of " + std::to_string(int64_t(w) * h) + " pixels is over the limit of " +
                       std::to_string(std::min(fit.maxPixels, kMaxImagePixels));
        return result;
    }
    unsigned char* rgba = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!rgba) {
        result.error = std::string("image could not be decoded (") + stbi_failure_reason() + ")";
        return result;
    }
    std::vector<uint8_t> small;
    const unsigned char* rows = rgba;
    if (fit.fitSide > 0 && std::max(w, h) > fit.fitSide) {
        const int nw = std::max(1, int(int64_t(w) * fit.fitSide / std::max(w, h)));
        const int nh = std::max(1, int(int64_t(h) * fit.fitSide / std::max(w, h)));
        small = shrink(rgba, w, h, nw, nh);
        stbi_image_free(rgba);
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
