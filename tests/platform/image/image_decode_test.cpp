/*
 * Builds small PNG and JPEG files in memory, decodes them with hr::decodeImage and checks either
 * the texture or the wording of the refusal. A good picture must keep its size and pixels, with
 * rows stored bottom up, and a bad one must give no texture and a reason. Further tests pass an
 * hr::ImageFit, whose limits refuse a file or shrink the result, and use hand-built PNG chunks and
 * JPEG segments to reach single limits. The last one checks that a copied texture has its own
 * pixels and that a sprite spans its texture.
 */
#include "platform/image/image_decode.h"

#include <gtest/gtest.h>

#include "support/test_images.h"

namespace {

// The span points into the string and copies nothing. Passing a temporary is fine inside one call
// expression, since the temporary lives until that full expression ends, but a span kept in a
// variable would outlive it.
std::span<const uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(ImageDecode, PngKeepsItsSizeAndPixelsWithRowsStoredBottomUp) {
    // Top row red then green; bottom row blue then half-transparent white.
    const uint32_t colours[2][3] = {{0xff0000ff, 0x00ff00ff, 0x000000ff}, {0x0000ffff, 0xffffff80, 0x000000ff}};
    std::string png = test::makePng(3, 2, [&](int x, int y) { return colours[y][x]; });
    hr::ImageDecodeResult r = hr::decodeImage(bytesOf(png));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.texture->width(), 3);
    EXPECT_EQ(r.texture->height(), 2);
    const auto& px = r.texture->pixels();
    // Joins the four bytes with red highest, so the result compares directly with the RGBA
    // literals whatever the host's byte order. With 3 pixels a row, at(0, 1) starts at byte (1 * 3
    // + 0) * 4 = 12.
    auto at = [&](int x, int yFromBottom) {
        const uint8_t* p = &px[(size_t(yFromBottom) * 3 + size_t(x)) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    EXPECT_EQ(at(0, 1), 0xff0000ffu);  // the picture's top-left is the texture's last row
    EXPECT_EQ(at(1, 1), 0x00ff00ffu);
    EXPECT_EQ(at(0, 0), 0x0000ffffu);
    EXPECT_EQ(at(1, 0), 0xffffff80u);
}

TEST(ImageDecode, JpegDecodesToItsSize) {
    hr::ImageDecodeResult r = hr::decodeImage(bytesOf(test::makeJpeg(17, 9, 0x3080c0)));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.texture->width(), 17);
    EXPECT_EQ(r.texture->height(), 9);
    EXPECT_NEAR(r.texture->pixels()[2], 0xc0, 8);  // blue of the first pixel, within JPEG's loss
    // JPEG carries no alpha here, so the decoder has to fill in an opaque one.
    EXPECT_EQ(r.texture->pixels()[3], 0xff);
}

TEST(ImageDecode, BytesThatAreNotAUsableImageGiveAnErrorAndNoTexture) {
    // The 40-byte cut below keeps the 8-byte signature and the 25-byte header chunk and ends 7
    // bytes into what follows, so the header is intact while the pixel data is not.
    std::string png = test::makePng(8, 8, 0x102030ffu);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "<html><body>Not here</body></html>"},
        {"truncated png", png.substr(0, 40)},
        {"png signature only", png.substr(0, 8)},
        {"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"},
        {"wider than the limit", test::makePng(hr::kMaxImageSide + 1, 1, 0xffffffffu)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        hr::ImageDecodeResult r = hr::decodeImage(bytesOf(bytes));
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.texture, nullptr);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(ImageDecode, AFitRefusesByTheHeaderAndShrinksWhatIsLargerThanItKeeps) {
    // Left half opaque red, right half transparent: the shrunk picture keeps both halves, and
    // the transparent pixels lend no colour to the red.
    std::string png = test::makePng(600, 300, [](int x, int) { return x < 300 ? 0xff0000ffu : 0x00ff0000u; });
    // The first number is the longest side accepted, the second the longest side kept. 600 passes
    // 1024 but exceeds 256, so the height becomes 300 * 256 / 600 = 128.
    hr::ImageDecodeResult r = hr::decodeImage(bytesOf(png), hr::ImageFit{1024, 256});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.texture->width(), 256);
    EXPECT_EQ(r.texture->height(), 128);
    const auto& px = r.texture->pixels();
    EXPECT_EQ((std::vector<uint8_t>(px.begin(), px.begin() + 4)), (std::vector<uint8_t>{255, 0, 0, 255}));
    // Alpha of the last pixel in the first stored row, which lies in the transparent right half.
    EXPECT_EQ(px[255 * 4 + 3], 0);

    hr::ImageDecodeResult small = hr::decodeImage(bytesOf(test::makePng(40, 20, 0x336699ffu)), hr::ImageFit{1024, 256});
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(small.texture->width(), 40);  // smaller than the fit: kept as it came

    // One pixel past the accepted side: the picture is refused, not shrunk to 256.
    hr::ImageDecodeResult big = hr::decodeImage(bytesOf(test::makePng(1025, 2, 0xffffffffu)), hr::ImageFit{1024, 256});
    EXPECT_FALSE(big.ok());
    EXPECT_EQ(big.error, "image of 1025 x 2 pixels is over the limit of 1024 a side");
}

/// An ordinary JPEG with one more Huffman table right after its start: 16 counts of `codes` in all
/// and `symbols` symbol bytes (all of them when negative).
std::string jpegWithHuffmanCodes(int codes, int symbols = -1) {
    const std::string ordinary = test::makeJpeg(8, 8, 0x808080);
    if (symbols < 0) symbols = codes;
    std::string table(1, '\0');  // a DC table, index 0
    // Spreads the codes evenly over the 16 counts and gives the remainder to the first ones: 200
    // codes make eight counts of 13 and eight of 12, while 272 make sixteen of 17.
    for (int i = 0; i < 16; ++i) table += char(codes / 16 + (i < codes % 16 ? 1 : 0));
    table += std::string(size_t(symbols), '\0');
    // A JPEG segment's length includes its own two bytes. For 272 codes that is 1 + 16 + 272 + 2 =
    // 291, written high byte first as 0x01 0x23.
    const size_t length = table.size() + 2;
    // The first two bytes are the start marker, which has to stay in front of the inserted table.
    return ordinary.substr(0, 2) + "\xff\xc4" + char(length >> 8) + char(length & 0xff) + table + ordinary.substr(2);
}

// Pictures whose header looks harmless but whose chunks or pixel stream ask for far more. Each is
// refused with its reason before the picture is decoded.
TEST(ImageDecode, PngLimitsAreKeptWhileTheFileIsRead) {
    const std::string tail = test::pngChunk("IEND", "");
    const std::string ordinary = test::makePng(16, 16, 0x102030ffu);
    // A header chunk takes 25 bytes: 4 of length, 4 of name, 13 of data and 4 of checksum.
    const std::string idat = ordinary.substr(8 + 25);  // everything after the signature and header
    hr::ImageFit tight;
    tight.maxPixels = 1000;
    tight.maxChunkBytes = 4096;
    tight.maxInflatedBytes = 1 << 20;
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // The 1040 bytes expected in the first case are 16 rows of one filter byte plus 16 pixels of 4
    // bytes, 16 * 65. The other PNG cases likewise pair a small declared size with one broken
    // rule, so the message shows which check refused the file.
    const std::vector<Case> cases = {
        {"StreamInflatingToAGigabyte", test::makeInflatingPng(16, 16, 1ull << 30, 4096),
         "PNG whose pixel data is damaged or inflates past the 1040 bytes its size needs"},
        {"ChunkOverTheLimit", test::pngHead(8, 8) + test::pngChunk("zTXt", std::string(5000, 'x')) + idat,
         "a PNG chunk of 5000 bytes is over the limit of 4096 bytes"},
        {"ChunkNameWithALineBreak", test::pngHead(8, 8) + test::pngChunk("a\nb!", "") + idat,
         "a PNG chunk whose name is not four letters"},
        {"MorePixelsThanAllowed", test::pngHead(40, 40) + tail, "image of 1600 pixels is over the limit of 1000"},
        {"DeclaredToDecodeOverTheLimit", test::pngHead(1, 600) + tail, nullptr},
        {"StreamCutOff", ordinary.substr(0, ordinary.size() - 20), "PNG cut off inside a chunk"},
        {"JpegHuffmanTableOfTooManyCodes", jpegWithHuffmanCodes(272), "JPEG with a damaged Huffman table"},
        {"JpegHuffmanTableLongerThanItsSegment", jpegWithHuffmanCodes(200, 100), "JPEG with a damaged Huffman table"},
        {"JpegHuffmanTableCutOffByTheEnd", std::string("\xff\xd8\xff\xff\xc4\x65\x09\x00", 8) + std::string(16, '\x19'),
         "JPEG cut off inside a segment"},
        {"JpegStartAfterFillBytes", std::string("\xff\xff\xff\xd8\xff\xc4\x00\xe0\x00\x02", 10),
         "JPEG cut off inside a segment"},
        {"HeaderNotFirst", std::string("\x89PNG\r\n\x1a\n", 8) + test::pngChunk("tEXt", "a") + ordinary.substr(8),
         "PNG without its header chunk first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hr::ImageDecodeResult r = hr::decodeImage(bytesOf(c.bytes), tight);
        EXPECT_FALSE(r.ok());
        // A null error means that the refusal is required but its wording is left open.
        if (c.error) {
            EXPECT_EQ(r.error, c.error);
        }
        // Messages stay on one line even when the chunk's name holds a line break.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
    // The height alone at the limit of bytes: 600 rows of 1 + 4 bytes pass one of 2999 bytes.
    hr::ImageFit bytes;
    bytes.maxInflatedBytes = 2999;
    EXPECT_EQ(hr::checkPng(bytesOf(test::pngHead(1, 600) + tail), bytes),
              "PNG that decodes to 3000 bytes, over the limit of 2999 bytes");
    // The same limits accept the ordinary picture, with 256 pixels and 1040 decoded bytes, so the
    // refusals above come from the files and not from limits too tight for anything.
    EXPECT_TRUE(hr::decodeImage(bytesOf(ordinary), tight).ok());
}

TEST(ImageDecode, CopyIsIndependentAndSpriteCoversTheWholeTexture) {
    hr::ImageDecodeResult r = hr::decodeImage(bytesOf(test::makePng(64, 32, 0x112233ffu)));
    ASSERT_TRUE(r.ok());
    std::shared_ptr<hr::Texture> copy = hr::copyTexture(*r.texture);
    // Writes to the copy alone; the original's first red byte must still be 0x11 afterwards.
    copy->pixels()[0] = 0;
    EXPECT_EQ(r.texture->pixels()[0], 0x11);
    EXPECT_EQ(copy->width(), 64);

    std::shared_ptr<hr::Sprite> sprite = hr::spriteOf(copy, {0.5f, 0.5f}, 40);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, copy);
    EXPECT_FLOAT_EQ(sprite->rect.width, 64);
    EXPECT_FLOAT_EQ(sprite->rect.height, 32);
    EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 40);
    EXPECT_EQ(hr::spriteOf(nullptr), nullptr);
}

}  // namespace
