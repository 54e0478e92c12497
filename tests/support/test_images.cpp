/*
 * Builds encoded images in memory. Ordinary pictures go from a pixel function through one RGBA
 * buffer to the stb writer, whose output comes back through a callback that appends to a string.
 * The PNG with the huge pixel stream is put together by hand instead: signature and header, a zlib
 * stream cut into IDAT chunks, then IEND. No state is kept between calls.
 */
#include "support/test_images.h"

#include <zlib.h>

#include <algorithm>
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
// The stb writers may deliver one image in several pieces, so each call must add to the string and
// not replace it.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

std::vector<uint8_t> pixels(int width, int height, const PixelFn& pixel) {
    std::vector<uint8_t> px(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t c = pixel(x, y);
            // Rows follow each other without padding: in a picture 4 wide, pixel (1, 2) starts at
            // byte (2 * 4 + 1) * 4 = 36.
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
    // Moves the colour up one byte and makes it opaque, as pixels() expects: 0x102030 becomes
    // 0x102030ff.
    std::vector<uint8_t> px = pixels(width, height, [rgb](int, int) { return (rgb << 8) | 0xffu; });
    std::string out;
    stbi_write_jpg_to_func(&append, &out, width, height, 4, px.data(), 95);
    return out;
}

namespace {
// PNG and zlib store integers high byte first: 258 becomes the bytes 0, 0, 1, 2.
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
}  // namespace

std::string pngChunk(std::string_view name, std::string_view data) {
    std::string body = std::string(name) + std::string(data);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return be32(uint32_t(data.size())) + body + be32(uint32_t(crc));
}

std::string pngHead(int width, int height) {
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    std::string ihdr = be32(uint32_t(width)) + be32(uint32_t(height)) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr);
}

std::string makeInflatingPng(int width, int height, uint64_t inflatedBytes, size_t chunkBytes) {
    // A full flush ends each megabyte on a byte boundary with nothing carried over, so every
    // megabyte after the first compresses to the same bytes: compress three, repeat the middle one.
    constexpr uint64_t kPiece = 1 << 20;
    const std::vector<Bytef> zeros(kPiece, 0);
    z_stream z{};
    deflateInit(&z, 9);
    auto piece = [&](int flush) {
        std::string out(kPiece, '\0');
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = uInt(kPiece);
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, flush);
        // avail_out is what deflate left unused, so the difference is the compressed size.
        out.resize(out.size() - z.avail_out);
        return out;
    };
    // Counts whole pieces, rounding down and using at least three: 10.5 MiB gives 10.
    const uint64_t pieces = std::max<uint64_t>(3, inflatedBytes / kPiece);
    std::string stream = piece(Z_FULL_FLUSH);
    const std::string middle = piece(Z_FULL_FLUSH);
    // Adds pieces - 2 copies: for 5 pieces, three middles between the first and the last.
    for (uint64_t i = 1; i + 1 < pieces; ++i) stream += middle;
    std::string last = piece(Z_FINISH);
    deflateEnd(&z);
    // The stream's own checksum covers the three pieces it saw; put in that of all of them.
    last.resize(last.size() - 4);
    uLong one = adler32(1, zeros.data(), uInt(kPiece)), all = one;
    // Joins the checksums arithmetically, so the full run of zeros is never held in memory.
    for (uint64_t i = 1; i < pieces; ++i) all = adler32_combine(all, one, z_off_t(kPiece));
    stream += last + be32(uint32_t(all));

    std::string png = pngHead(width, height);
    // chunkBytes must be above zero or the loop would not advance; substr shortens the last chunk.
    for (size_t at = 0; at < stream.size(); at += chunkBytes) png += pngChunk("IDAT", stream.substr(at, chunkBytes));
    return png + pngChunk("IEND", "");
}

}  // namespace test
