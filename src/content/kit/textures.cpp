/*
 * Computes small square pictures from colour functions of u and v. Each public function keeps its
 * texture in a local static, so the first call obtains it and later calls return the same shared
 * object. paint() derives a recipe from the colour function, asks the picture cache for that
 * recipe's texture, handing over a painter, then names and applies the result. Apart from the
 * stripes, the colours are varied with seeded lattice noise.
 */
#include "content/kit/textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "content/kit/picture_cache.h"
#include "platform/render/texture.h"

namespace content::textures {
namespace {

// A repeatable value noise in [0, 1]: hashed lattice values, smoothly interpolated, wrapping at
// `period` cells so the picture tiles without seams.
float hash(int x, int y, int seed) {
    // The arithmetic is unsigned because it is meant to overflow: unsigned values wrap, where
    // signed overflow would be undefined.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
float noise(float x, float y, int period, int seed) {
    // floor, not a plain cast, keeps the fractions in [0, 1) below zero too: -0.3 lies in cell -1
    // at 0.7.
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float tx = x - x0, ty = y - y0;
    // Smoothstep flattens the slope at the lattice points, so cells join without visible creases:
    // 0.25 becomes 0.156.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto v = [&](int xi, int yi) {
        // % keeps the sign of its left side, hence the added period: with period 4, cell -1 reads
        // 3 and cell 4 reads 0.
        return hash(((xi % period) + period) % period, ((yi % period) + period) % period, seed);
    };
    float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
    float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}
float fractal(float u, float v, int seed) {
    float sum = 0, amp = 0.5f;
    int period = 4;
    // Four octaves of 4, 8, 16 and 32 cells, each with half the weight of the one before. The
    // coordinates are scaled by the same period the noise wraps at, so u = 1 meets u = 0 in every
    // octave.
    for (int o = 0; o < 4; ++o) {
        sum += amp * noise(u * period, v * period, period, seed + o);
        amp *= 0.5f;
        period *= 2;
    }
    // The weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375; dividing by it brings the range
    // back to [0, 1].
    return sum / 0.9375f;
}
hr::Color mix(hr::Color a, hr::Color b, float t) { return hr::lerp(a, b, t); }

uint32_t packed(hr::Color c) {
    // Without the clamp a red of 1.2 would become 306 and spill into the green byte.
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// Painted once and kept in the picture cache: its recipe samples the colour function, so a change
// to the function paints it afresh.
template <class F>
std::shared_ptr<hr::Texture> paint(const char* name, int size, F&& colourAt) {
    const uint64_t recipe =
        picture_cache::sampledRecipe(name, size, [&](float u, float v) { return packed(colourAt(u, v)); });
    // The painter holds its own copy of the colour function, so it does not depend on the caller's
    // temporary.
    auto make = [size, colourAt = std::decay_t<F>(colourAt)](hr::Texture& tex) {
        // Colours are taken at pixel centres: at size 128 the first column reads u = 0.0039 and
        // the last 0.9961, so tiling repeats no column.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) tex.setPixel(x, y, colourAt((x + 0.5f) / size, (y + 0.5f) / size));
    };
    auto t = picture_cache::texture(recipe, size, size, make);
    t->name = name;
    t->apply();
    return t;
}
}  // namespace

std::shared_ptr<hr::Texture> grass() {
    static auto t = paint("grass", 256, [](float u, float v) {
        float n = fractal(u, v, 11), fine = noise(u * 64, v * 64, 64, 5);
        hr::Color c = mix(hr::Color::hex(0x4f8a32), hr::Color::hex(0x79a844), n);
        return mix(c, hr::Color::hex(0x3d6e27), fine * 0.35f);
    });
    return t;
}

std::shared_ptr<hr::Texture> dirt() {
    static auto t = paint("dirt", 128, [](float u, float v) {
        return mix(hr::Color::hex(0x8a6a45), hr::Color::hex(0xa88a5c), fractal(u, v, 23));
    });
    return t;
}

std::shared_ptr<hr::Texture> road() {
    static auto t = paint("road", 128, [](float u, float v) {
        hr::Color c = mix(hr::Color::hex(0x3b3d42), hr::Color::hex(0x4a4c52), noise(u * 32, v * 32, 32, 3));
        if ((u > 0.05f && u < 0.08f) || (u > 0.92f && u < 0.95f)) c = hr::Color::hex(0xe8e8e0);
        // Two dashes per repeat of v, each 0.275 long with a gap of 0.225.
        if (std::fabs(u - 0.5f) < 0.018f && std::fmod(v * 2, 1.0f) < 0.55f) c = hr::Color::hex(0xf2c230);
        return c;
    });
    return t;
}

std::shared_ptr<hr::Texture> stripes() {
    static auto t = paint("stripes", 64, [](float u, float v) {
        // The stripe period of 0.5 fits twice into the picture, so the diagonals carry on across
        // its edges.
        return std::fmod(u + v, 0.5f) < 0.25f ? hr::Color::hex(0xf2c230) : hr::Color::hex(0x22242a);
    });
    return t;
}

std::shared_ptr<hr::Texture> water() {
    static auto t = paint("water", 128, [](float u, float v) {
        float n = fractal(u, v, 41);
        // Both colours have alpha 0.86, so the noise changes the tint and not the transparency.
        return mix(hr::Color(0.10f, 0.36f, 0.62f, 0.86f), hr::Color(0.30f, 0.62f, 0.85f, 0.86f), n);
    });
    return t;
}

std::shared_ptr<hr::Texture> planks() {
    static auto t = paint("planks", 64, [](float u, float v) {
        float board = std::fmod(v * 4, 1.0f);
        hr::Color c = mix(hr::Color::hex(0xa06a32), hr::Color::hex(0xc48a4a), noise(u * 16, v * 4, 16, 7));
        // A board is 16 pixels high, so the dark joint is its first row alone: 0.5 / 16 = 0.031 is
        // below 0.06, 1.5 / 16 = 0.094 is not.
        if (board < 0.06f) c = hr::Color::hex(0x5a3a1a);
        return c;
    });
    return t;
}

namespace {
// A ground picture: two colours mixed by a fractal of `seed`, with a fine grain of ±`grain`.
std::shared_ptr<hr::Texture> ground(const char* name, uint32_t a, uint32_t b, int seed, float grain) {
    return paint(name, 128, [=](float u, float v) {
        hr::Color c = mix(hr::Color::hex(a), hr::Color::hex(b), fractal(u, v, seed));
        // seed + 9 keeps the grain apart from the fractal, which uses seed to seed + 3. A grain of
        // 0.12 scales the brightness between 0.88 and 1.12.
        float k = 1.0f + grain * (noise(u * 64, v * 64, 64, seed + 9) - 0.5f) * 2.0f;
        return hr::Color{c.r * k, c.g * k, c.b * k, 1};
    });
}
}  // namespace

std::shared_ptr<hr::Texture> wetGrass() {
    static auto t = ground("wetGrass", 0x2f5e2a, 0x4a7a34, 31, 0.12f);
    return t;
}

std::shared_ptr<hr::Texture> wheat() {
    static auto t = paint("wheat", 128, [](float u, float v) {
        hr::Color c = mix(hr::Color::hex(0xc9a64a), hr::Color::hex(0xe2c266), fractal(u, v, 37));
        // Eight whole waves across u, so the rows tile; the brightness runs from 0.7 to 1.
        float row = 0.85f + 0.15f * std::sin(u * 2 * hr::kPi * 8);  // furrows
        return hr::Color{c.r * row, c.g * row, c.b * row, 1};
    });
    return t;
}

std::shared_ptr<hr::Texture> gravel() {
    static auto t = ground("gravel", 0x75726b, 0x928e84, 43, 0.22f);
    return t;
}

std::shared_ptr<hr::Texture> rock() {
    static auto t = paint("rock", 128, [](float u, float v) {
        float n = fractal(u, v, 47);
        hr::Color c = mix(hr::Color::hex(0x6e6660), hr::Color::hex(0x9b918a), n);
        // Cracks follow the lines where a second fractal crosses 0.5. They fade with distance from
        // it: 0.003 away gives three quarters of the crack colour, 0.012 none.
        float crack = std::fabs(fractal(u, v, 53) - 0.5f);
        if (crack < 0.012f) c = mix(c, hr::Color::hex(0x4a443e), 1.0f - crack / 0.012f);  // fine cracks
        return c;
    });
    return t;
}

std::shared_ptr<hr::Texture> sand() {
    static auto t = ground("sand", 0xb89f74, 0xcdb68a, 59, 0.1f);
    return t;
}

std::shared_ptr<hr::Texture> moss() {
    static auto t = ground("moss", 0x2c4a22, 0x4f6b2c, 61, 0.18f);
    return t;
}

std::shared_ptr<hr::Texture> needles() {
    static auto t = ground("needles", 0x6a4126, 0x8c5a32, 67, 0.25f);
    return t;
}

std::shared_ptr<hr::Texture> mud() {
    static auto t = ground("mud", 0x4a3a2a, 0x5e4a34, 71, 0.10f);
    return t;
}

std::shared_ptr<hr::Texture> dryGrass() {
    static auto t = ground("dryGrass", 0x8a8a3a, 0xb09a4a, 73, 0.15f);
    return t;
}

}  // namespace content::textures
