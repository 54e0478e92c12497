/*
 * Checks the disk cache behind painted textures and computed number grids: when the maker function
 * has to run and when a stored file serves instead. The tests count the maker's calls after each
 * request, so their steps depend on their order. Two of them shorten or copy stored files in
 * between to force a new making. The counts hold only if no file for these recipes is left over at
 * the start.
 */
#include "content/kit/picture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/files.h"
#include "platform/render/texture.h"

namespace pc = content::picture_cache;

namespace {

// Paints a diagonal gradient and counts how often it had to.
struct Painter {
    int calls = 0;
    uint8_t shade = 40;
    // The function keeps a pointer to this Painter and painting is put off until pixels are
    // wanted, so the Painter must outlive the textures that may still call it.
    std::function<void(hr::Texture&)> fn() {
        return [this](hr::Texture& t) {
            ++calls;
            // Red grows with x + y; the largest picture here, 16 by 12, reaches 26 / 30, so the
            // gradient stays below 1.
            for (int y = 0; y < t.height(); ++y)
                for (int x = 0; x < t.width(); ++x)
                    t.setPixel(x, y, {float(x + y) / 30.0f, float(shade) / 255.0f, 0.5f, 1});
        };
    }
};

// Must match the cache's own naming: recipe 42 gives 000000000000002a.rgba.
std::filesystem::path cacheFile(uint64_t recipe) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.rgba", static_cast<unsigned long long>(recipe));
    return std::filesystem::path(hr::files::dataPath("pictures")) / name;
}

}  // namespace

// Pixels are asked for with pixels(), as drawing does: until then nothing is read or painted.
TEST(PictureCache, PaintsOnceWhenFirstAskedThenReadsTheSamePixelsBack) {
    Painter p;
    auto first = pc::texture(42, 16, 12, p.fn());
    EXPECT_EQ(p.calls, 0) << "nothing is painted before the pixels are wanted";
    EXPECT_FALSE(first->made());
    EXPECT_EQ(first->width(), 16);
    first->pixels();
    EXPECT_EQ(p.calls, 1);
    auto second = pc::texture(42, 16, 12, p.fn());
    EXPECT_EQ(first->pixels(), second->pixels());
    EXPECT_EQ(p.calls, 1);

    pc::texture(43, 16, 12, p.fn())->pixels();  // another recipe is painted afresh
    EXPECT_EQ(p.calls, 2);
}

TEST(PictureCache, AShortOrForeignFileIsPaintedAgainAndReplaced) {
    Painter p;
    auto good = pc::texture(7, 8, 8, p.fn());
    good->pixels();
    const auto file = cacheFile(7);
    ASSERT_TRUE(std::filesystem::exists(file));

    // 64 pixels of four channels need at least 256 bytes, so 100 cannot hold the picture.
    std::filesystem::resize_file(file, 100);  // cut short
    auto again = pc::texture(7, 8, 8, p.fn());
    EXPECT_EQ(again->pixels(), good->pixels());
    EXPECT_EQ(p.calls, 2);

    // Another recipe's file under this name (or a size that no longer fits) is not used either.
    std::filesystem::copy_file(cacheFile(7), cacheFile(8));
    // The copied file has the right size for this request, so refusing it takes a check of the
    // recipe and not just of the length.
    pc::texture(8, 8, 8, p.fn())->pixels();
    EXPECT_EQ(p.calls, 3);
    pc::texture(7, 8, 8, p.fn())->pixels();
    EXPECT_EQ(p.calls, 3);  // the repaired file serves again
    pc::texture(7, 4, 4, p.fn())->pixels();
    EXPECT_EQ(p.calls, 4);
}

TEST(PictureCache, ASampledRecipeFollowsTheColourFunction) {
    auto flat = [](uint32_t c) { return [c](float, float) { return c; }; };
    const uint64_t a = pc::sampledRecipe("grass", 64, flat(0xff00ff00u));
    // Two separately built functions with equal colours must agree: the recipe follows what the
    // function returns, not which object it is.
    EXPECT_EQ(a, pc::sampledRecipe("grass", 64, flat(0xff00ff00u)));
    EXPECT_NE(a, pc::sampledRecipe("grass", 64, flat(0xff00ff01u)));
    EXPECT_NE(a, pc::sampledRecipe("grass", 128, flat(0xff00ff00u)));
    EXPECT_NE(a, pc::sampledRecipe("dirt", 64, flat(0xff00ff00u)));
    // A change in one corner of the picture is seen too.
    auto corner = [](float u, float v) { return u > 0.8f && v > 0.8f ? 1u : 0u; };
    // The two differ where u and v both exceed 0.8, about 4% of the picture, so the samples must
    // reach into that corner.
    EXPECT_NE(pc::sampledRecipe("grass", 64, flat(0)), pc::sampledRecipe("grass", 64, corner));
}

TEST(PictureCache, ComputedNumbersAreMadeOnceAndAShortFileIsMadeAgain) {
    int calls = 0;
    auto make = [&](std::vector<float>& out) {
        ++calls;
        for (size_t i = 0; i < out.size(); ++i) out[i] = float(i) * 0.5f - 3.0f;
    };
    const auto first = pc::floats(99, 300, make);
    const auto second = pc::floats(99, 300, make);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first, second);
    // 7 * 0.5 - 3 = 0.5, which shows that the numbers read back are the computed ones.
    EXPECT_EQ(second[7], 0.5f);

    char name[32];
    std::snprintf(name, sizeof name, "%016llx.f32", 99ull);
    // 300 floats take 1200 bytes, so 40 bytes cannot serve.
    std::filesystem::resize_file(std::filesystem::path(hr::files::dataPath("computed")) / name, 40);
    EXPECT_EQ(pc::floats(99, 300, make), first);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(pc::floats(99, 200, make).size(), 200u) << "another count is another grid";
    EXPECT_EQ(calls, 3);
}
