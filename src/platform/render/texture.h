#pragma once
// Texture: an RGBA8 picture in memory. Scenes draw theirs in code (checker roads, grass noise, faces,
// icons) or decode them from bytes; the front end uploads a copy to the GPU and re-uploads whenever
// version() moves, so edit the pixels and call apply().
//
// Rows run bottom-up: row 0 is the bottom of the picture (texture coordinate v = 0), as the GPU
// samples it. Decoders that produce top-down rows flip them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace hr {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Nearest, Linear };

class Texture {
public:
    /// A `width` x `height` texture (each at least 1) filled with `fill`.
    Texture(int width, int height, Color fill = Color::white());
    /// A `width` x `height` texture whose pixels `make` writes (onto clear ones) when they are first
    /// read or edited: a picture that is never drawn (a headless run) is never made.
    Texture(int width, int height, std::function<void(Texture&)> make);

    int width() const { return width_; }
    int height() const { return height_; }
    /// width * height * 4 bytes, RGBA, rows bottom-up.
    const std::vector<uint8_t>& pixels() const {
        if (make_) makeNow();
        return pixels_;
    }
    std::vector<uint8_t>& pixels() {
        if (make_) makeNow();
        return pixels_;
    }
    /// False while the pixels wait to be made.
    bool made() const { return !make_; }

    /// Colour at (x, y); out-of-range coordinates are clamped to the edge.
    Color getPixel(int x, int y) const;
    /// Writes one pixel; out-of-range writes are ignored.
    void setPixel(int x, int y, Color c);
    void fill(Color c);
    /// Publishes pixel edits to the front end.
    void apply() { ++version_; }

    std::string name;
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    // --- generated pictures ---------------------------------------------------------------------
    static std::shared_ptr<Texture> solid(Color c, int size = 4);
    /// `cells` x `cells` squares of `a` and `b`, `size` pixels square.
    static std::shared_ptr<Texture> checker(Color a, Color b, int size = 64, int cells = 8);
    /// `base` with a per-pixel brightness jitter of up to ±`amount` (seeded, so the same every run):
    /// grass, gravel, asphalt.
    static std::shared_ptr<Texture> noise(Color base, float amount, int size = 64, uint32_t seed = 1);

private:
    void makeNow() const;

    int width_, height_;
    mutable std::vector<uint8_t> pixels_;
    mutable std::function<void(Texture&)> make_;  // until the pixels are made
    uint64_t id_;
    uint64_t version_ = 1;
};

/// 0..1 float to a byte, rounded and clamped.
uint8_t toByte(float v);

}  // namespace hr
