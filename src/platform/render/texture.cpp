/*
 * Holds RGBA8 pixels that are either filled on construction or left to a maker function until they
 * are first needed. Reads and single-pixel edits call makeNow first, while fill drops the maker
 * instead of running it. Edits leave the version alone, so a caller must call apply afterwards for
 * the front end to see them.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>

namespace hr {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

uint8_t toByte(float v) { return uint8_t(std::lround(mathf::clamp01(v) * 255.0f)); }

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(size_t(width_) * size_t(height_) * 4),
      id_(g_nextTextureId++) {
    this->fill(fill);
}

Texture::Texture(int width, int height, std::function<void(Texture&)> make)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), make_(std::move(make)), id_(g_nextTextureId++) {
    // An empty function counts as no maker, so the pixels must exist at once; with a maker the
    // vector stays empty until makeNow.
    if (!make_) pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
}

void Texture::makeNow() const {
    // Taken out before the call: were make_ still set, the maker's own setPixel would enter
    // makeNow again without end.
    auto make = std::move(make_);
    make_ = nullptr;  // the maker edits through the usual calls
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
    make(const_cast<Texture&>(*this));
}

Color Texture::getPixel(int x, int y) const {
    if (make_) makeNow();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) {
    if (make_) makeNow();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

void Texture::fill(Color c) {
    make_ = nullptr;  // whatever it would have made is painted over
    pixels_.resize(size_t(width_) * size_t(height_) * 4);
    const uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
}

std::shared_ptr<Texture> Texture::solid(Color c, int size) { return std::make_shared<Texture>(size, size, c); }

std::shared_ptr<Texture> Texture::checker(Color a, Color b, int size, int cells) {
    auto t = std::make_shared<Texture>(size, size, a);
    // At least one pixel, so the divisions below cannot be by zero: size 4 with 8 cells would give
    // 0.
    int cell = std::max(1, size / std::max(cells, 1));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (((x / cell) + (y / cell)) % 2) t->setPixel(x, y, b);
    return t;
}

std::shared_ptr<Texture> Texture::noise(Color base, float amount, int size, uint32_t seed) {
    auto t = std::make_shared<Texture>(size, size, base);
    // Xorshift turns zero into zero for good, so seed 0 runs as seed 1.
    uint32_t s = seed ? seed : 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // xorshift32: cheap, and its own stream so pictures never disturb the game's random numbers.
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            // Maps the low 16 bits to the range -amount to +amount; one j scales all three
            // channels, which keeps the hue.
            float j = (float(s & 0xffff) / 65535.0f * 2.0f - 1.0f) * amount;
            t->setPixel(x, y, {base.r * (1 + j), base.g * (1 + j), base.b * (1 + j), base.a});
        }
    return t;
}

}  // namespace hr
