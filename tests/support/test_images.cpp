/*
 * Fills an RGBA buffer from a colour function or a single colour and has stb encode it in memory,
 * with append gathering the output into a string.
 */
#include "support/test_images.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace test {
namespace {
// The encoder may hand over its output in several pieces, so each is added to the end.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

std::vector<uint8_t> pixels(int width, int height, const PixelFn& pixel) {
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t c = pixel(x, y);
            // Rows run from the top with four bytes a pixel: at width 4, pixel (1, 2) starts at
            // byte (2 * 4 + 1) * 4 = 36. Shifting keeps the order R, G, B, A on any machine.
            uint8_t* p = &px[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
        }
    return px;
}
}  // namespace

std::string makePng(int width, int height, const PixelFn& pixel) {
    std::vector<uint8_t> px = pixels(width, height, pixel);
    std::string out;
    stbi_write_png_to_func(&append, &out, width, height, 4, px.data(), width * 4);
    return out;
}

std::string makePng(int width, int height, uint32_t rgba) {
    return makePng(width, height, [rgba](int, int) { return rgba; });
}

std::string makeJpeg(int width, int height, uint32_t rgb) {
    // Moves 0xRRGGBB up to make room for an opaque alpha: 0x336699 becomes 0x336699ff.
    std::vector<uint8_t> px = pixels(width, height, [rgb](int, int) { return (rgb << 8) | 0xffu; });
    std::string out;
    stbi_write_jpg_to_func(&append, &out, width, height, 4, px.data(), 95);
    return out;
}

}  // namespace test
