#pragma once
// Image bytes made in the test: PNG and JPEG encodings of small generated pictures.

#include <cstdint>
#include <functional>
#include <string>

namespace test {

/// RGBA of pixel (x, y), y counted from the top row of the picture.
using PixelFn = std::function<uint32_t(int x, int y)>;

/// A PNG of `width` x `height` pixels; `pixel` returns 0xRRGGBBAA.
std::string makePng(int width, int height, const PixelFn& pixel);
/// A PNG filled with one colour (0xRRGGBBAA).
std::string makePng(int width, int height, uint32_t rgba);
/// A JPEG (quality 95) of one colour (0xRRGGBB).
std::string makeJpeg(int width, int height, uint32_t rgb);

}  // namespace test
