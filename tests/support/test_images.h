#pragma once
// Image bytes made in the test: PNG and JPEG encodings of small generated pictures.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace test {

/// RGBA of pixel (x, y), y counted from the top row of the picture.
using PixelFn = std::function<uint32_t(int x, int y)>;

/// A PNG of `width` x `height` pixels; `pixel` returns 0xRRGGBBAA.
std::string makePng(int width, int height, const PixelFn& pixel);
/// A PNG filled with one colour (0xRRGGBBAA).
std::string makePng(int width, int height, uint32_t rgba);
/// A JPEG (quality 95) of one colour (0xRRGGBB).
std::string makeJpeg(int width, int height, uint32_t rgb);

/// One PNG chunk: its length, `name`, `data` and the checksum over name and data.
std::string pngChunk(std::string_view name, std::string_view data);
/// A PNG's signature and a header chunk declaring `width` x `height` RGBA pixels at 8 bits.
std::string pngHead(int width, int height);
/// A PNG that declares `width` x `height` RGBA pixels but whose pixel stream inflates to
/// `inflatedBytes` zero bytes, in IDAT chunks of at most `chunkBytes`: a file about a thousandth of
/// the inflated size (a decompression bomb).
std::string makeInflatingPng(int width, int height, uint64_t inflatedBytes, size_t chunkBytes = 256 * 1024);

}  // namespace test
