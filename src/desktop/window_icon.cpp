#include "desktop/window_icon.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

struct Shape {
    float x0, y0, x1, y1, radius;  // in the 256-unit square of the menu entry's picture
    uint32_t color;
};

// The picture's shapes, drawn in order (later ones over earlier ones).
constexpr Shape kShapes[] = {
    {8, 186, 248, 248, 0, 0xFF3A4150},     // the road
    {44, 120, 136, 160, 6, 0xFF2F6FD6},    // the bed
    {58, 92, 110, 124, 4, 0xFFB8794A},     // the crate
    {132, 86, 212, 160, 10, 0xFF2F6FD6},   // the cab
    {146, 98, 180, 126, 2, 0xFFCFE8FF},    // its window
    {40, 152, 220, 166, 6, 0xFF1F4EA0},    // the frame
    {58, 150, 98, 190, 20, 0xFF1D2330},    // the rear wheel: a square rounded into a circle
    {162, 150, 202, 190, 20, 0xFF1D2330},  // the front wheel
    {70, 162, 86, 178, 8, 0xFFC9CED8},     // the hubs
    {174, 162, 190, 178, 8, 0xFFC9CED8},
};

bool inside(const Shape& s, float x, float y) {
    if (x < s.x0 || x > s.x1 || y < s.y0 || y > s.y1) return false;
    const float cx = std::clamp(x, s.x0 + s.radius, s.x1 - s.radius);
    const float cy = std::clamp(y, s.y0 + s.radius, s.y1 - s.radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= s.radius * s.radius;
}

uint32_t lerpColor(uint32_t a, uint32_t b, float t) {
    uint32_t out = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
        const float ca = float((a >> shift) & 0xFF), cb = float((b >> shift) & 0xFF);
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

}  // namespace

std::vector<uint32_t> windowIconPixels(int size) {
    size = std::clamp(size, 16, 512);
    std::vector<uint32_t> pixels(size_t(size) * size, 0);
    const Shape square{8, 8, 248, 248, 48, 0};
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float x = (float(px) + 0.5f) * 256.0f / float(size), y = (float(py) + 0.5f) * 256.0f / float(size);
            if (!inside(square, x, y)) continue;
            uint32_t c = lerpColor(0xFFFFB33A, 0xFFF07A1A, (y - 8) / 240.0f);  // the sky
            for (const Shape& s : kShapes)
                if (inside(s, x, y)) c = s.color;
            pixels[size_t(py) * size + px] = c;
        }
    return pixels;
}

}  // namespace desktop
