#pragma once
// Decoding downloaded or stored image bytes (PNG, JPEG) into a Texture, and the picture the UI shows
// for it. Bytes from outside are not trusted: anything that is not a PNG or JPEG within the limits
// of ImageFit gives an error, never a crash or a huge allocation. A PNG's chunks are walked and its
// compressed pixel stream inflated into a buffer no larger than its declared size needs before the
// picture is decoded, so a small file whose stream inflates without end is refused as soon as it
// passes that size, not after.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace hr {

/// Largest width or height accepted (pixels): 4096 x 4096 RGBA is 64 MiB, the most one image may
/// take. Icons are far smaller.
inline constexpr int kMaxImageSide = 4096;

struct ImageDecodeResult {
    /// The decoded picture (RGBA8, rows bottom-up as Texture keeps them); null on error.
    std::shared_ptr<Texture> texture;
    /// Empty on success; else one line saying why the bytes are not a usable image.
    std::string error;
    bool ok() const { return texture != nullptr; }
};

/// Decodes PNG or JPEG bytes. The texture gets the image's width and height, clamp wrapping and
/// linear filtering.
ImageDecodeResult decodeImage(std::span<const uint8_t> bytes);

/// Most pixels one picture may have (width x height).
inline constexpr int64_t kMaxImagePixels = int64_t(kMaxImageSide) * kMaxImageSide;
/// Most bytes a PNG's pixel stream may inflate to (64 MiB: 4096 x 4096 RGBA at 8 bits).
inline constexpr int64_t kMaxImageInflatedBytes = 64ll << 20;
/// Largest PNG chunk accepted (bytes of data).
inline constexpr uint32_t kMaxPngChunkBytes = 8u << 20;

/// How big a picture may come and how big it is kept.
struct ImageFit {
    /// Largest width or height accepted, judged from the header before any pixel is decoded.
    int maxSide = kMaxImageSide;
    /// A picture larger than this a side is scaled down (area average, aspect kept) to fit; 0 keeps
    /// it as it came.
    int fitSide = 0;
    /// Most pixels (width x height) accepted, judged from the header.
    int64_t maxPixels = kMaxImagePixels;
    /// Most bytes a PNG's pixel stream may inflate to; the inflating stops there. The stream may
    /// in any case inflate only to what the declared size and format need.
    int64_t maxInflatedBytes = kMaxImageInflatedBytes;
    /// Largest PNG chunk accepted (bytes).
    uint32_t maxChunkBytes = kMaxPngChunkBytes;
};
ImageDecodeResult decodeImage(std::span<const uint8_t> bytes, const ImageFit& fit);

/// The width and height (pixels) a picture's header declares.
struct ImageHeader {
    int width = 0, height = 0;
};
/// "" when `header` fits in `maxSide` a side, else the error decodeImage gives for it.
std::string oversizeError(const ImageHeader& header, int maxSide);

/// "" when `bytes` are not a PNG or are a PNG within `fit`'s limits (chunk sizes and names, the
/// declared size, what the pixel stream inflates to); else why it is refused. decodeImage runs it
/// on every PNG; the inflating stops at the limit, so it costs no more memory than the limit.
std::string checkPng(std::span<const uint8_t> bytes, const ImageFit& fit = {});
/// "" when `bytes` are not a JPEG or are one whose Huffman tables are well formed (at most 256
/// codes a table, all inside their segment); else why it is refused. The system's stb_image
/// writes past its table for more codes, so decodeImage runs this on every JPEG first.
std::string checkJpeg(std::span<const uint8_t> bytes);

/// A new texture with the same size and pixels as `source` (a copy the caller may change freely).
std::shared_ptr<Texture> copyTexture(const Texture& source);

/// A picture over the whole of `texture` (null when `texture` is null).
/// `pivot` is a fraction of the picture (0.5, 0.5 is its centre); `pixelsPerUnit` is texture
/// pixels per world unit (icons use 40).
std::shared_ptr<Sprite> spriteOf(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                 float pixelsPerUnit = 100);

}  // namespace hr
