#include "content/kit/menu_pictures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "content/kit/picture_cache.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace content::menu {
namespace {

using hr::Color;

// Shapes as signed distances in picture units (0..1 across, y up): negative inside. Painting a
// shape blends its colour by the coverage of each pixel, so edges come out smooth. A shape is the
// intersection of its parts (the largest of their distances), each a primitive with a bounding
// box, so painting visits only the pixels the shape can touch.
struct Part {
    enum class Kind : uint8_t { Circle, Ellipse, Box, Segment, Ring, Below, Above, Outside } kind;
    float a = 0, b = 0, c = 0, d = 0, e = 0;

    float distance(float x, float y) const {
        switch (kind) {
            case Kind::Circle:
                return length(x - a, y - b) - c;
            case Kind::Ellipse: {
                // A cheap ellipse distance: exact on the axes, close enough elsewhere for pictures
                // this size.
                float dx = (x - a) / c, dy = (y - b) / d;
                return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(c, d);
            }
            case Kind::Box: {
                float qx = std::fabs(x - a) - c + e, qy = std::fabs(y - b) - d + e;
                return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - e;
            }
            case Kind::Segment: {
                float px = x - a, py = y - b, dx = c - a, dy = d - b;
                float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
                return length(px - dx * t, py - dy * t) - e;
            }
            case Kind::Ring:
                return std::fabs(length(x - a, y - b) - c) - d;
            case Kind::Below:
                return y - a;
            case Kind::Above:
                return a - y;
            case Kind::Outside:
                return a * x + b * y - c;  // the side (a, b) points to is outside
        }
        return 1;
    }
    /// Where the part can be inside: x0, y0, x1, y1.
    void bounds(float out[4]) const {
        switch (kind) {
            case Kind::Circle:
                out[0] = a - c, out[1] = b - c, out[2] = a + c, out[3] = b + c;
                break;
            case Kind::Ellipse:
                out[0] = a - c, out[1] = b - d, out[2] = a + c, out[3] = b + d;
                break;
            case Kind::Box:
                out[0] = a - c, out[1] = b - d, out[2] = a + c, out[3] = b + d;
                break;
            case Kind::Segment:
                out[0] = std::min(a, c) - e, out[1] = std::min(b, d) - e;
                out[2] = std::max(a, c) + e, out[3] = std::max(b, d) + e;
                break;
            case Kind::Ring:
                out[0] = a - c - d, out[1] = b - c - d, out[2] = a + c + d, out[3] = b + c + d;
                break;
            case Kind::Below:
                out[0] = -1e9f, out[1] = -1e9f, out[2] = 1e9f, out[3] = a;
                break;
            case Kind::Above:
                out[0] = -1e9f, out[1] = a, out[2] = 1e9f, out[3] = 1e9f;
                break;
            // A half-plane reaches past the picture: its bounds are the picture (0..1) itself.
            case Kind::Outside:
                out[0] = 0, out[1] = 0, out[2] = 1, out[3] = 1;
                break;
        }
    }
    static float length(float x, float y) { return std::sqrt(x * x + y * y); }
};

struct Shape {
    std::vector<Part> parts;
    float distance(float x, float y) const {
        float dist = -1e9f;
        for (const Part& p : parts) dist = std::max(dist, p.distance(x, y));
        return dist;
    }
};

Shape circle(float cx, float cy, float r) { return {{{Part::Kind::Circle, cx, cy, r}}}; }
Shape ellipse(float cx, float cy, float rx, float ry) { return {{{Part::Kind::Ellipse, cx, cy, rx, ry}}}; }
Shape box(float cx, float cy, float hw, float hh, float round = 0) {
    return {{{Part::Kind::Box, cx, cy, hw, hh, round}}};
}
Shape segment(float ax, float ay, float bx, float by, float halfWidth) {
    return {{{Part::Kind::Segment, ax, ay, bx, by, halfWidth}}};
}
Shape ring(float cx, float cy, float r, float halfWidth) { return {{{Part::Kind::Ring, cx, cy, r, halfWidth}}}; }
/// The side of the line through (x0, y0) and (x1, y1) on its left, walking from the first point.
Part leftOf(float x0, float y0, float x1, float y1) {
    float nx = y1 - y0, ny = x0 - x1, len = Part::length(nx, ny);  // the right-hand normal
    nx /= len, ny /= len;
    return {Part::Kind::Outside, nx, ny, nx * x0 + ny * y0};
}
/// A five-pointed star, point up, of outer radius r and inner radius ri, as its five points: each
/// the wedge between a point's two edges, running on to the centre, so the wedges overlap there
/// and paint the star without seams.
std::vector<Shape> star(float cx, float cy, float r, float ri) {
    auto at = [&](int k, float rad) {
        float ang = 3.14159265f / 2 + float(k) * 3.14159265f / 5;
        return std::pair<float, float>{cx + rad * std::cos(ang), cy + rad * std::sin(ang)};
    };
    std::vector<Shape> points;
    for (int k = 0; k < 10; k += 2) {
        auto [px, py] = at(k, r);
        auto [lx, ly] = at(k + 1, ri);  // the inner corner on the left, counter-clockwise
        auto [rx, ry] = at(k - 1, ri);  // and on the right
        // The two edges, walked counter-clockwise round the star (inside on their left).
        Shape wedge;
        wedge.parts.push_back(leftOf(px, py, lx, ly));
        wedge.parts.push_back(leftOf(rx, ry, px, py));
        // Cut at the line through the centre, across the point: the point's side stays.
        float dx = px - cx, dy = py - cy;
        wedge.parts.push_back(leftOf(cx - dy, cy + dx, cx + dy, cy - dx));
        points.push_back(std::move(wedge));
    }
    return points;
}
/// The part of `a` inside `b`.
Shape intersect(Shape a, const Shape& b) {
    a.parts.insert(a.parts.end(), b.parts.begin(), b.parts.end());
    return a;
}
/// The part of `a` below the line y = `level` (or above it when `above`).
Shape cutY(Shape a, float level, bool above) {
    a.parts.push_back({above ? Part::Kind::Above : Part::Kind::Below, level});
    return a;
}

// What a picture is made of, painted in order; the list is its recipe for the picture cache.
class Picture {
public:
    explicit Picture(int size) : size_(size) {}

    void paint(const Shape& s, Color c) { strokes_.push_back({s, c}); }

    std::shared_ptr<hr::Sprite> sprite(const char* name) {
        auto tex = picture_cache::texture(recipe(), size_, size_, [self = *this](hr::Texture& t) {
            for (const Stroke& k : self.strokes_) self.draw(t, k.shape, k.colour);
        });
        tex->name = name;
        tex->wrap = hr::TextureWrap::Clamp;
        tex->apply();
        return hr::Sprite::create(tex, {0.5f, 0.5f}, float(size_));
    }

private:
    struct Stroke {
        Shape shape;
        Color colour;
    };

    // Bump when the painting below changes what a recipe paints.
    static constexpr uint32_t kPainterVersion = 1;

    uint64_t recipe() const {
        uint64_t h = picture_cache::hashBytes(picture_cache::kHashStart, &kPainterVersion, sizeof kPainterVersion);
        h = picture_cache::hashBytes(h, &size_, sizeof size_);
        for (const Stroke& k : strokes_) {
            for (const Part& p : k.shape.parts) {
                const float v[6] = {float(int(p.kind)), p.a, p.b, p.c, p.d, p.e};
                h = picture_cache::hashBytes(h, v, sizeof v);
            }
            const float c[5] = {-1, k.colour.r, k.colour.g, k.colour.b, k.colour.a};
            h = picture_cache::hashBytes(h, c, sizeof c);
        }
        return h;
    }

    void draw(hr::Texture& tex, const Shape& s, Color c) const {
        const float px = 1.0f / float(size_);
        float box[4] = {-1e9f, -1e9f, 1e9f, 1e9f};
        for (const Part& p : s.parts) {
            float b[4] = {};
            p.bounds(b);
            box[0] = std::max(box[0], b[0]), box[1] = std::max(box[1], b[1]);
            box[2] = std::min(box[2], b[2]), box[3] = std::min(box[3], b[3]);
        }
        // Pixels whose centre lies within half a pixel of the shape get some coverage; the cheap
        // ellipse distance reaches up to (long / short radius) half-pixels out, hence the margin.
        auto first = [&](float lo) { return std::clamp(int(std::floor(lo * float(size_) - 3)), 0, size_); };
        auto last = [&](float hi) { return std::clamp(int(std::ceil(hi * float(size_) + 3)), 0, size_); };
        const int i0 = first(box[0]), i1 = last(box[2]), j0 = first(box[1]), j1 = last(box[3]);
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i) {
                float x = (float(i) + 0.5f) * px, y = (float(j) + 0.5f) * px;
                float cover = std::clamp(0.5f - s.distance(x, y) / px, 0.0f, 1.0f) * c.a;
                if (cover <= 0) continue;
                Color d = tex.getPixel(i, j);
                // "Over" blending with straight alpha.
                float a = cover + d.a * (1 - cover);
                auto mixc = [&](float src, float dst) {
                    return a > 0 ? (src * cover + dst * d.a * (1 - cover)) / a : 0.0f;
                };
                tex.setPixel(i, j, {mixc(c.r, d.r), mixc(c.g, d.g), mixc(c.b, d.b), a});
            }
    }

    int size_;
    std::vector<Stroke> strokes_;
};

enum class Hair { Short, Cap, Curly, Long, HardHat, Beanie };

struct FaceLook {
    Color background, shirt, skin, hair;
    Hair style;
    bool beard, glasses, moustache;
};

std::shared_ptr<hr::Sprite> drawFace(const FaceLook& f, const char* name) {
    Picture p(192);
    Shape disc = circle(0.5f, 0.5f, 0.5f);
    auto inDisc = [&](Shape s) { return intersect(std::move(s), disc); };
    Color skinShade = {f.skin.r * 0.85f, f.skin.g * 0.8f, f.skin.b * 0.78f, 1};

    p.paint(disc, f.background);
    p.paint(circle(0.5f, 0.5f, 0.44f), {1, 1, 1, 0.10f});
    if (f.style == Hair::Long) p.paint(inDisc(box(0.5f, 0.42f, 0.25f, 0.26f, 0.12f)), f.hair);
    p.paint(inDisc(ellipse(0.5f, 0.03f, 0.4f, 0.24f)), f.shirt);
    p.paint(inDisc(box(0.5f, 0.22f, 0.08f, 0.1f)), skinShade);
    p.paint(circle(0.29f, 0.5f, 0.055f), skinShade);
    p.paint(circle(0.71f, 0.5f, 0.055f), skinShade);
    p.paint(ellipse(0.5f, 0.5f, 0.21f, 0.25f), f.skin);

    switch (f.style) {
        case Hair::Short:
            p.paint(cutY(ellipse(0.5f, 0.6f, 0.23f, 0.2f), 0.64f, true), f.hair);
            p.paint(ellipse(0.42f, 0.68f, 0.13f, 0.06f), f.hair);
            break;
        case Hair::Cap:
            p.paint(cutY(ellipse(0.5f, 0.62f, 0.23f, 0.2f), 0.66f, true), f.hair);
            p.paint(box(0.56f, 0.665f, 0.2f, 0.03f, 0.03f), {f.hair.r * 0.75f, f.hair.g * 0.75f, f.hair.b * 0.75f, 1});
            p.paint(circle(0.5f, 0.76f, 0.05f), {1, 1, 1, 0.9f});
            break;
        case Hair::Curly:
            for (int k = 0; k < 7; ++k) {
                float a = hr::kPi * (0.1f + 0.8f * float(k) / 6.0f);
                p.paint(circle(0.5f + std::cos(a) * 0.19f, 0.6f + std::sin(a) * 0.15f, 0.075f), f.hair);
            }
            break;
        case Hair::Long:
            p.paint(cutY(ellipse(0.5f, 0.6f, 0.24f, 0.21f), 0.62f, true), f.hair);
            p.paint(ellipse(0.6f, 0.68f, 0.14f, 0.06f), f.hair);
            break;
        case Hair::HardHat:
            p.paint(cutY(ellipse(0.5f, 0.64f, 0.25f, 0.22f), 0.66f, true), f.hair);
            p.paint(box(0.5f, 0.665f, 0.29f, 0.028f, 0.028f), f.hair);
            p.paint(box(0.5f, 0.78f, 0.03f, 0.08f, 0.02f), {1, 1, 1, 0.35f});
            break;
        case Hair::Beanie:
            p.paint(cutY(ellipse(0.5f, 0.62f, 0.24f, 0.21f), 0.64f, true), f.hair);
            p.paint(box(0.5f, 0.655f, 0.245f, 0.035f, 0.03f), {f.hair.r * 0.8f, f.hair.g * 0.8f, f.hair.b * 0.8f, 1});
            p.paint(circle(0.5f, 0.84f, 0.045f), {1, 1, 1, 0.95f});
            break;
    }

    if (f.beard) p.paint(cutY(ellipse(0.5f, 0.42f, 0.22f, 0.17f), 0.45f, false), f.hair);
    // Eyes, or sunglasses.
    if (f.glasses) {
        Color dark = Color::hex(0x15171c);
        p.paint(box(0.415f, 0.535f, 0.065f, 0.04f, 0.025f), dark);
        p.paint(box(0.585f, 0.535f, 0.065f, 0.04f, 0.025f), dark);
        p.paint(segment(0.45f, 0.55f, 0.55f, 0.55f, 0.01f), dark);
        p.paint(segment(0.38f, 0.55f, 0.41f, 0.52f, 0.006f), {1, 1, 1, 0.5f});
    } else {
        for (float x : {0.42f, 0.58f}) {
            p.paint(circle(x, 0.54f, 0.034f), Color::white());
            p.paint(circle(x + 0.006f, 0.535f, 0.019f), Color::hex(0x2a2018));
        }
        p.paint(segment(0.37f, 0.61f, 0.46f, 0.62f, 0.011f), f.hair);
        p.paint(segment(0.54f, 0.62f, 0.63f, 0.61f, 0.011f), f.hair);
    }
    p.paint(ellipse(0.5f, 0.48f, 0.025f, 0.035f), skinShade);
    if (f.moustache) p.paint(cutY(ellipse(0.5f, 0.41f, 0.09f, 0.04f), 0.4f, true), f.hair);
    // The smile: the lower half of a ring.
    p.paint(cutY(ring(0.5f, 0.43f, 0.075f, 0.013f), 0.42f, false), Color::hex(0x7a2e22));
    p.paint(ring(0.5f, 0.5f, 0.49f, 0.012f), {1, 1, 1, 0.85f});
    return p.sprite(name);
}

}  // namespace

const std::vector<std::shared_ptr<hr::Sprite>>& faceSprites() {
    static const std::vector<std::shared_ptr<hr::Sprite>> faces = [] {
        const FaceLook looks[] = {
            {Color::hex(0x2d6fd0), Color::hex(0xe8e2d0), Color::hex(0xf1c9a5), Color::hex(0x6b4424), Hair::Short, false,
             false, false},
            {Color::hex(0xf08a1c), Color::hex(0x2f4a7a), Color::hex(0xd9a17a), Color::hex(0xd8402a), Hair::Cap, false,
             false, false},
            {Color::hex(0x2f9a48), Color::hex(0xf0b21e), Color::hex(0x8a5a3c), Color::hex(0x1c1410), Hair::Curly, true,
             false, false},
            {Color::hex(0x8a4fc8), Color::hex(0x2fa3a0), Color::hex(0xf4d2b4), Color::hex(0xe3b04a), Hair::Long, false,
             false, false},
            {Color::hex(0x1f8f9a), Color::hex(0xf07820), Color::hex(0xc58a62), Color::hex(0xf5c518), Hair::HardHat,
             false, true, false},
            {Color::hex(0xc83a3a), Color::hex(0x3a3d46), Color::hex(0xeec0a0), Color::hex(0x9aa0a8), Hair::Beanie,
             false, false, true},
        };
        std::vector<std::shared_ptr<hr::Sprite>> out;
        int k = 0;
        for (const FaceLook& f : looks) {
            static const char* names[] = {"face0", "face1", "face2", "face3", "face4", "face5"};
            out.push_back(drawFace(f, names[k++]));
        }
        return out;
    }();
    return faces;
}

std::shared_ptr<hr::Sprite> coinIcon() {
    static auto s = [] {
        Picture p(96);
        p.paint(circle(0.5f, 0.47f, 0.46f), Color::hex(0xb07a10));
        p.paint(circle(0.5f, 0.52f, 0.46f), Color::hex(0xffc83d));
        p.paint(ring(0.5f, 0.52f, 0.34f, 0.035f), Color::hex(0xe09a18));
        p.paint(box(0.5f, 0.52f, 0.07f, 0.2f, 0.05f), Color::hex(0xe09a18));
        p.paint(circle(0.36f, 0.68f, 0.07f), {1, 1, 1, 0.55f});
        return p.sprite("coin");
    }();
    return s;
}

std::shared_ptr<hr::Sprite> padlockIcon() {
    static auto s = [] {
        Picture p(96);
        p.paint(cutY(ring(0.5f, 0.58f, 0.2f, 0.06f), 0.55f, true), Color::hex(0xc9ced8));
        p.paint(box(0.5f, 0.36f, 0.31f, 0.24f, 0.07f), Color::hex(0xf0b21e));
        p.paint(box(0.5f, 0.4f, 0.31f, 0.2f, 0.07f), Color::hex(0xffc83d));
        p.paint(circle(0.5f, 0.42f, 0.06f), Color::hex(0x5a3e0a));
        p.paint(box(0.5f, 0.32f, 0.025f, 0.07f), Color::hex(0x5a3e0a));
        return p.sprite("padlock");
    }();
    return s;
}

std::shared_ptr<hr::Sprite> starIcon() {
    static auto s = [] {
        Picture p(96);
        auto paintStar = [&p](float cx, float cy, float r, float ri, Color c) {
            for (const Shape& point : star(cx, cy, r, ri)) p.paint(point, c);
        };
        paintStar(0.5f, 0.47f, 0.48f, 0.21f, Color::hex(0xb07a10));
        paintStar(0.5f, 0.5f, 0.42f, 0.18f, Color::hex(0xffc83d));
        paintStar(0.47f, 0.55f, 0.2f, 0.09f, Color(1, 1, 1, 0.35f));
        return p.sprite("star");
    }();
    return s;
}

std::shared_ptr<hr::Sprite> tickIcon() {
    static auto s = [] {
        Picture p(96);
        p.paint(circle(0.5f, 0.5f, 0.46f), Color::hex(0x1f6b2a));
        p.paint(circle(0.5f, 0.53f, 0.44f), Color::hex(0x4cc25a));
        p.paint(segment(0.27f, 0.54f, 0.44f, 0.36f, 0.075f), Color::white());
        p.paint(segment(0.44f, 0.36f, 0.74f, 0.7f, 0.075f), Color::white());
        return p.sprite("tick");
    }();
    return s;
}

std::shared_ptr<hr::Sprite> truckIcon() {
    static auto s = [] {
        Picture p(192);
        const Color body{1, 1, 1, 0.95f}, glass{0.2f, 0.25f, 0.35f, 0.85f}, tyre = Color::hex(0x1a1a1e);
        // Facing right: bed on the left, cab and hood on the right, wheels under both ends.
        p.paint(box(0.5f, 0.42f, 0.44f, 0.09f, 0.03f), body);
        p.paint(box(0.62f, 0.58f, 0.12f, 0.1f, 0.04f), body);
        p.paint(box(0.66f, 0.6f, 0.06f, 0.06f, 0.02f), glass);
        p.paint(box(0.84f, 0.5f, 0.1f, 0.04f, 0.03f), body);
        p.paint(box(0.26f, 0.53f, 0.2f, 0.03f, 0.01f), body);
        for (float x : {0.25f, 0.77f}) {
            p.paint(circle(x, 0.31f, 0.1f), tyre);
            p.paint(circle(x, 0.31f, 0.045f), Color::hex(0xb8bcc4));
        }
        return p.sprite("truck");
    }();
    return s;
}

std::shared_ptr<hr::Sprite> appIcon(int which) {
    static const std::vector<std::shared_ptr<hr::Sprite>> icons = [] {
        const Color white{1, 1, 1, 0.96f}, tyre = Color::hex(0x1a1a1e), hub = Color::hex(0xb8bcc4);
        auto tile = [](Picture& p, Color base) {
            p.paint(box(0.5f, 0.5f, 0.48f, 0.48f, 0.16f), {base.r * 0.7f, base.g * 0.7f, base.b * 0.7f, 1});
            p.paint(box(0.5f, 0.52f, 0.48f, 0.46f, 0.16f), base);
            p.paint(box(0.5f, 0.16f, 0.48f, 0.1f), {0, 0, 0, 0.22f});  // the ground
        };
        std::vector<std::shared_ptr<hr::Sprite>> out;
        {  // A digger: body on tracks, the arm reaching up and out, the bucket down.
            Picture p(160);
            tile(p, Color::hex(0xf08a1c));
            p.paint(box(0.4f, 0.3f, 0.26f, 0.06f, 0.06f), tyre);
            p.paint(box(0.38f, 0.46f, 0.2f, 0.1f, 0.03f), white);
            p.paint(box(0.33f, 0.6f, 0.09f, 0.07f, 0.02f), white);
            p.paint(segment(0.52f, 0.5f, 0.7f, 0.74f, 0.04f), white);
            p.paint(segment(0.7f, 0.74f, 0.82f, 0.42f, 0.035f), white);
            p.paint(box(0.8f, 0.36f, 0.07f, 0.06f, 0.02f), white);
            out.push_back(p.sprite("app_digger"));
        }
        {  // A snow plough: a truck behind its blade, flakes falling.
            Picture p(160);
            tile(p, Color::hex(0x2d6fd0));
            p.paint(box(0.42f, 0.42f, 0.22f, 0.08f, 0.03f), white);
            p.paint(box(0.52f, 0.56f, 0.1f, 0.08f, 0.03f), white);
            p.paint(segment(0.78f, 0.28f, 0.84f, 0.52f, 0.035f), white);
            for (float x : {0.3f, 0.58f}) {
                p.paint(circle(x, 0.31f, 0.07f), tyre);
                p.paint(circle(x, 0.31f, 0.03f), hub);
            }
            for (auto [x, y] : {std::pair{0.22f, 0.8f}, {0.46f, 0.86f}, {0.7f, 0.78f}, {0.84f, 0.88f}})
                p.paint(circle(x, y, 0.03f), white);
            out.push_back(p.sprite("app_plough"));
        }
        {  // A night bus: a long body with a row of lit windows, under a moon.
            Picture p(160);
            tile(p, Color::hex(0x6a3fb0));
            p.paint(circle(0.76f, 0.8f, 0.08f), Color::hex(0xffe27a));
            p.paint(box(0.5f, 0.45f, 0.38f, 0.14f, 0.05f), white);
            for (int k = 0; k < 4; ++k)
                p.paint(box(0.22f + 0.16f * float(k), 0.5f, 0.05f, 0.04f, 0.01f), Color::hex(0xffc83d));
            for (float x : {0.27f, 0.73f}) {
                p.paint(circle(x, 0.3f, 0.07f), tyre);
                p.paint(circle(x, 0.3f, 0.03f), hub);
            }
            out.push_back(p.sprite("app_bus"));
        }
        return out;
    }();
    if (which < 0 || which >= int(icons.size())) return nullptr;
    return icons[size_t(which)];
}

}  // namespace content::menu
