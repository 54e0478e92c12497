/*
 * Draws the menu's icons and driver faces pixel by pixel, without image files. Small functions
 * build shapes as distance functions, which can be clipped against each other, and a Picture
 * blends them one after another into a square texture, so the order of the paint calls is the
 * order of the layers, back to front. Once all painting is done, the picture is turned into a
 * sprite. Each public function does this work on its first call, keeps the result in a local
 * static and hands out the same shared sprites from then on.
 */
#include "content/menu/menu_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace content::menu {
namespace {

using hr::Color;

// Shapes as signed distances in picture units (0..1 across, y up): negative inside. Painting a
// shape blends its colour by the coverage of each pixel, so edges come out smooth.
using Shape = std::function<float(float, float)>;

// The result is zero on the outline and grows by one per picture width, the scale paint() relies
// on for its soft edges.
Shape circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Shape ellipse(float cx, float cy, float rx, float ry) {
    // A cheap ellipse distance: exact on the axes, close enough elsewhere for pictures this size.
    return [=](float x, float y) {
        // Dividing by the radii maps the outline to the unit circle, so both must be above zero;
        // the smaller radius then scales the result back to picture units. Past the end of the
        // longer axis this reads low: with radii 0.4 and 0.24, a point 0.04 outside gives 0.1 *
        // 0.24 = 0.024.
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
    };
}
Shape box(float cx, float cy, float hw, float hh, float round = 0) {
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - hw + round, qy = std::fabs(y - cy) - hh + round;
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // Only one of the first two terms is non-zero at a time: the hypot outside the shrunken
        // box, the min inside it. Subtracting `round` grows the box back to full size with its
        // corners as arcs.
        return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - round;
    };
}
Shape segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        // t is the nearest point along the line, held to 0..1 so that the stroke gets round caps.
        // The two ends must differ, or this divides by zero.
        float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(px - dx * t, py - dy * t) - halfWidth;
    };
}
// The band reaches halfWidth to either side of r: r = 0.34 with 0.035 covers radii from 0.305 to
// 0.375.
Shape ring(float cx, float cy, float r, float halfWidth) {
    return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}
/// A five-pointed star, point up, of outer radius r and inner radius ri: the distance to its
/// outline, negative inside (the even-odd rule over its ten edges).
Shape star(float cx, float cy, float r, float ri) {
    std::vector<std::pair<float, float>> pts;
    for (int k = 0; k < 10; ++k) {
        // Corners start straight up at 90 degrees and advance by 36, with even k on the outer
        // radius and odd k on the inner one.
        float ang = 3.14159265f / 2 + float(k) * 3.14159265f / 5, rad = k % 2 ? ri : r;
        pts.push_back({cx + rad * std::cos(ang), cy + rad * std::sin(ang)});
    }
    return [pts](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        // j trails i by one corner and starts at the last, which includes the edge that closes the
        // outline.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [ax, ay] = pts[j];
            auto [bx, by] = pts[i];
            float dx = bx - ax, dy = by - ay;
            float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            best = std::min(best, std::hypot(x - ax - dx * t, y - ay - dy * t));
            // Each edge crossed to the right of the point flips the state. Comparing both ends
            // with > counts a shared corner once, and it skips horizontal edges before the
            // division by dy.
            if ((ay > y) != (by > y) && x < ax + (y - ay) * dx / dy) inside = !inside;
        }
        return inside ? -best : best;
    };
}
/// The part of `a` inside `b`.
Shape intersect(Shape a, Shape b) {
    // The larger distance wins, so a point is inside only when both shapes hold it. The shapes are
    // captured by value, so the result stays valid after the arguments are gone.
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
/// The part of `a` below the line y = `level` (or above it when `above`).
Shape cutY(Shape a, float level, bool above) {
    // The cut is a half plane written as a distance. With `above`, level - y is positive below the
    // line, which puts everything there outside.
    return [=](float x, float y) { return std::max(a(x, y), above ? level - y : y - level); };
}

// A square canvas that starts fully transparent. Make every paint() call before sprite(), which
// applies the texture once and passes it on; the shared pointer lets the texture outlive the
// Picture.
class Picture {
public:
    explicit Picture(int size) : size_(size), tex_(std::make_shared<hr::Texture>(size, size, Color::clear())) {}

    void paint(const Shape& s, Color c) {
        const float px = 1.0f / float(size_);
        for (int j = 0; j < size_; ++j)
            for (int i = 0; i < size_; ++i) {
                // Shapes are sampled at pixel centres, and row 0 is the bottom of the picture
                // because y runs up.
                float x = (float(i) + 0.5f) * px, y = (float(j) + 0.5f) * px;
                // The distance is measured in pixels here: half a pixel inside gives full cover,
                // the outline itself 0.5, half a pixel outside none. The colour's alpha scales
                // that, so a white of alpha 0.10 only tints what lies below.
                float cover = std::clamp(0.5f - s(x, y) / px, 0.0f, 1.0f) * c.a;
                if (cover <= 0) continue;
                Color d = tex_->getPixel(i, j);
                // "Over" blending with straight alpha.
                float a = cover + d.a * (1 - cover);
                // Colours are weighted by their alpha and divided by the total. On an untouched
                // pixel d.a is 0, so the result is exactly the source colour, and soft edges pick
                // up no dark fringe from the clear background.
                auto mixc = [&](float src, float dst) { return a > 0 ? (src * cover + dst * d.a * (1 - cover)) / a : 0.0f; };
                tex_->setPixel(i, j, {mixc(c.r, d.r), mixc(c.g, d.g), mixc(c.b, d.b), a});
            }
    }

    std::shared_ptr<hr::Sprite> sprite(const char* name) {
        tex_->name = name;
        // Clamping keeps filtering at the border from picking up pixels of the opposite side.
        tex_->wrap = hr::TextureWrap::Clamp;
        tex_->apply();
        return hr::Sprite::create(tex_, {0.5f, 0.5f}, float(size_));
    }

private:
    int size_;
    std::shared_ptr<hr::Texture> tex_;
};

enum class Hair { Short, Cap, Curly, Long, HardHat, Beanie };

// `hair` colours more than hair: caps, hats, eyebrows, beard and moustache use it too. Eyebrows
// are drawn only without glasses.
struct FaceLook {
    Color background, shirt, skin, hair;
    Hair style;
    bool beard, glasses, moustache;
};

// Paints from back to front: badge, long hair, shirt, neck, ears, head, hair or headgear, beard,
// eyes, nose, moustache, mouth and rim. Moving a step changes what covers what.
std::shared_ptr<hr::Sprite> drawFace(const FaceLook& f, const char* name) {
    Picture p(192);
    Shape disc = circle(0.5f, 0.5f, 0.5f);
    // Clips parts that would otherwise stick out of the round badge, such as the shoulders.
    auto inDisc = [&](Shape s) { return intersect(std::move(s), disc); };
    Color skinShade = {f.skin.r * 0.85f, f.skin.g * 0.8f, f.skin.b * 0.78f, 1};

    p.paint(disc, f.background);
    p.paint(circle(0.5f, 0.5f, 0.44f), {1, 1, 1, 0.10f});
    // Long hair is painted twice: this part before the neck and head so that it falls behind them,
    // and the top in the switch below.
    if (f.style == Hair::Long) p.paint(inDisc(box(0.5f, 0.42f, 0.25f, 0.26f, 0.12f)), f.hair);
    p.paint(inDisc(ellipse(0.5f, 0.03f, 0.4f, 0.24f)), f.shirt);
    // The neck spans y 0.12 to 0.32. It goes over the shirt, whose top is at 0.27, and under the
    // face, which starts at 0.25, so neither join shows a gap.
    p.paint(inDisc(box(0.5f, 0.22f, 0.08f, 0.1f)), skinShade);
    p.paint(circle(0.29f, 0.5f, 0.055f), skinShade);
    p.paint(circle(0.71f, 0.5f, 0.055f), skinShade);
    p.paint(ellipse(0.5f, 0.5f, 0.21f, 0.25f), f.skin);

    switch (f.style) {
        case Hair::Short:
            // Only the top of the ellipse is kept: it spans y 0.4 to 0.8 and the cut leaves 0.64
            // to 0.8, a little above the head's top at 0.75.
            p.paint(cutY(ellipse(0.5f, 0.6f, 0.23f, 0.2f), 0.64f, true), f.hair);
            p.paint(ellipse(0.42f, 0.68f, 0.13f, 0.06f), f.hair);
            break;
        case Hair::Cap:
            p.paint(cutY(ellipse(0.5f, 0.62f, 0.23f, 0.2f), 0.66f, true), f.hair);
            // The peak is centred at 0.56 rather than 0.5, so the cap points to one side.
            p.paint(box(0.56f, 0.665f, 0.2f, 0.03f, 0.03f), {f.hair.r * 0.75f, f.hair.g * 0.75f, f.hair.b * 0.75f, 1});
            p.paint(circle(0.5f, 0.76f, 0.05f), {1, 1, 1, 0.9f});
            break;
        case Hair::Curly:
            for (int k = 0; k < 7; ++k) {
                // Seven curls sit on an arc from 18 to 162 degrees in steps of 24. The divisor is
                // the curl count less one, so change both together.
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

    // The ellipse reaches up to 0.59, and the cut keeps what is below 0.45. Painting it before the
    // mouth keeps the smile visible.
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
    // The rim comes last and covers radii 0.478 to 0.502, hiding the edges of the parts clipped to
    // the badge.
    p.paint(ring(0.5f, 0.5f, 0.49f, 0.012f), {1, 1, 1, 0.85f});
    return p.sprite(name);
}

}  // namespace

// The position in `looks` is the index that the profile's buttons pass on, so reordering the rows
// changes which face an index means. The returned reference stays valid because the list is
// static.
const std::vector<std::shared_ptr<hr::Sprite>>& faceSprites() {
    static const std::vector<std::shared_ptr<hr::Sprite>> faces = [] {
        const FaceLook looks[] = {
            {Color::hex(0x2d6fd0), Color::hex(0xe8e2d0), Color::hex(0xf1c9a5), Color::hex(0x6b4424), Hair::Short, false, false, false},
            {Color::hex(0xf08a1c), Color::hex(0x2f4a7a), Color::hex(0xd9a17a), Color::hex(0xd8402a), Hair::Cap, false, false, false},
            {Color::hex(0x2f9a48), Color::hex(0xf0b21e), Color::hex(0x8a5a3c), Color::hex(0x1c1410), Hair::Curly, true, false, false},
            {Color::hex(0x8a4fc8), Color::hex(0x2fa3a0), Color::hex(0xf4d2b4), Color::hex(0xe3b04a), Hair::Long, false, false, false},
            {Color::hex(0x1f8f9a), Color::hex(0xf07820), Color::hex(0xc58a62), Color::hex(0xf5c518), Hair::HardHat, false, true, false},
            {Color::hex(0xc83a3a), Color::hex(0x3a3d46), Color::hex(0xeec0a0), Color::hex(0x9aa0a8), Hair::Beanie, false, false, true},
        };
        std::vector<std::shared_ptr<hr::Sprite>> out;
        int k = 0;
        for (const FaceLook& f : looks) {
            // This needs one name for each row of `looks`, as k runs through both together.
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
        // The dark disc sits 0.05 lower than the bright one painted over it, so its lower edge
        // shows as the coin's thickness.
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
        // The ring is cut at 0.55 and the body painted next reaches up to 0.6, so it covers the
        // open ends of the shackle.
        p.paint(cutY(ring(0.5f, 0.58f, 0.2f, 0.06f), 0.55f, true), Color::hex(0xc9ced8));
        p.paint(box(0.5f, 0.36f, 0.31f, 0.24f, 0.07f), Color::hex(0xf0b21e));
        // Both boxes end at y 0.6, but this one starts at 0.2 instead of 0.12, leaving a darker
        // strip along the bottom.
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
        // The darker star is larger and 0.03 lower, so it outlines the bright one, more heavily
        // below.
        p.paint(star(0.5f, 0.47f, 0.48f, 0.21f), Color::hex(0xb07a10));
        p.paint(star(0.5f, 0.5f, 0.42f, 0.18f), Color::hex(0xffc83d));
        p.paint(star(0.47f, 0.55f, 0.2f, 0.09f), Color(1, 1, 1, 0.35f));
        return p.sprite("star");
    }();
    return s;
}

std::shared_ptr<hr::Sprite> tickIcon() {
    static auto s = [] {
        Picture p(96);
        p.paint(circle(0.5f, 0.5f, 0.46f), Color::hex(0x1f6b2a));
        p.paint(circle(0.5f, 0.53f, 0.44f), Color::hex(0x4cc25a));
        // The two strokes share the point (0.44, 0.36), where their round caps merge into a smooth
        // corner.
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
        // The wheels come after the body because they overlap it: their tops are at 0.41 and its
        // underside is at 0.33.
        for (float x : {0.25f, 0.77f}) {
            p.paint(circle(x, 0.31f, 0.1f), tyre);
            p.paint(circle(x, 0.31f, 0.045f), Color::hex(0xb8bcc4));
        }
        return p.sprite("truck");
    }();
    return s;
}

// The icons are 0 digger, 1 plough and 2 bus, in the order they are pushed below. Callers choose
// by number, so add new ones at the end.
std::shared_ptr<hr::Sprite> appIcon(int which) {
    static const std::vector<std::shared_ptr<hr::Sprite>> icons = [] {
        const Color white{1, 1, 1, 0.96f}, tyre = Color::hex(0x1a1a1e), hub = Color::hex(0xb8bcc4);
        auto tile = [](Picture& p, Color base) {
            // The dark tile starts at y 0.02 and the bright one at 0.06, with a common top at
            // 0.98, which leaves a shaded lower edge.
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
            // Both arm segments meet at (0.7, 0.74), so move that elbow in both calls.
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
            // The window centres run 0.22, 0.38, 0.54, 0.70; each window is 0.1 wide, which leaves
            // 0.06 between them.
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
    // A number outside the list yields a null sprite, so callers must allow for one. Negative
    // values are caught before the cast to size_t would turn them into huge indices.
    if (which < 0 || which >= int(icons.size())) return nullptr;
    return icons[size_t(which)];
}

}  // namespace content::menu
