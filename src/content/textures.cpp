/*
 * Paints surface pictures from formulas over u and v and hands each out as a shared texture. A
 * public function gives paint() a name, a size and a colour function; paint() derives a recipe
 * from that function and asks the picture cache for the texture, passing a callback that can fill
 * it pixel by pixel. The noise rests on hash(), which depends on nothing but its arguments, so the
 * pictures repeat from run to run. Function-local statics make later calls return the same
 * texture.
 */
#include "content/textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/picture_cache.h"
#include "platform/render/texture.h"

namespace content::textures {
namespace {

// A repeatable value noise in [0, 1]: hashed lattice values, smoothly interpolated, wrapping at
// `period` cells so the picture tiles without seams.
float hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
float noise(float x, float y, int period, int seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float tx = x - x0, ty = y - y0;
    // Smoothstep: the slope is zero at both ends, so no creases show along the lattice lines. For
    // example 0.25 becomes 0.156.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // In C++ the remainder of a negative number is negative, hence the second modulo: with period
    // 4, -1 becomes 3. Cell 4 becomes 0, which joins the right edge to the left.
    auto v = [&](int xi, int yi) { return hash(((xi % period) + period) % period, ((yi % period) + period) % period, seed); };
    float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
    float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
}
float fractal(float u, float v, int seed) {
    float sum = 0, amp = 0.5f;
    int period = 4;
    for (int o = 0; o < 4; ++o) {
        sum += amp * noise(u * period, v * period, period, seed + o);
        amp *= 0.5f;
        period *= 2;
    }
    // The four amplitudes 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, so the division restores
    // the full 0 to 1 range.
    return sum / 0.9375f;
}
hr::Color mix(hr::Color a, hr::Color b, float t) { return hr::lerp(a, b, t); }

uint32_t packed(hr::Color c) {
    // Clamped first, since a value above 255 would spill into the next channel's bits.
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// Painted once and kept in the picture cache: its recipe samples the colour function, so a change
// to the function paints it afresh.
template <class F>
std::shared_ptr<hr::Texture> paint(const char* name, int size, F&& colourAt) {
    const uint64_t recipe =
        picture_cache::sampledRecipe(name, size, [&](float u, float v) { return packed(colourAt(u, v)); });
    auto t = picture_cache::texture(recipe, size, size, [&](hr::Texture& tex) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) tex.setPixel(x, y, colourAt((x + 0.5f) / size, (y + 0.5f) / size));
    });
    t->name = name;
    t->apply();
    return t;
}
}  // namespace

std::shared_ptr<hr::Texture> grass() {
    static auto t = paint("grass", 256, [](float u, float v) {
        // Scale and period are both 64 and must change together, or the fine grain stops tiling.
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
        // Two dashes per repeat, each painted for 55 percent of its half.
        if (std::fabs(u - 0.5f) < 0.018f && std::fmod(v * 2, 1.0f) < 0.55f) c = hr::Color::hex(0xf2c230);
        return c;
    });
    return t;
}

std::shared_ptr<hr::Texture> stripes() {
    static auto t = paint("stripes", 64, [](float u, float v) {
        // The stripe period of 0.5 fits twice into 1, so the diagonals meet across tile edges. u +
        // v = 0.6 leaves 0.1 and is yellow; 0.8 leaves 0.3 and is dark.
        return std::fmod(u + v, 0.5f) < 0.25f ? hr::Color::hex(0xf2c230) : hr::Color::hex(0x22242a);
    });
    return t;
}

std::shared_ptr<hr::Texture> water() {
    static auto t = paint("water", 128, [](float u, float v) {
        float n = fractal(u, v, 41);
        return mix(hr::Color(0.10f, 0.36f, 0.62f, 0.86f), hr::Color(0.30f, 0.62f, 0.85f, 0.86f), n);
    });
    return t;
}

std::shared_ptr<hr::Texture> planks() {
    static auto t = paint("planks", 64, [](float u, float v) {
        float board = std::fmod(v * 4, 1.0f);
        hr::Color c = mix(hr::Color::hex(0xa06a32), hr::Color::hex(0xc48a4a), noise(u * 16, v * 4, 16, 7));
        if (board < 0.06f) c = hr::Color::hex(0x5a3a1a);
        return c;
    });
    return t;
}

}  // namespace content::textures
