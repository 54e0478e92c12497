#include "content/kit/level_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/kit/picture_cache.h"

namespace content {
namespace {

// Distance from p to segment ab, and the point on it.
float segmentDistance(hr::Vec2 p, hr::Vec2 a, hr::Vec2 b, hr::Vec2& closest) {
    hr::Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    closest = a + ab * t;
    return (p - closest).length();
}

float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

constexpr float kZoneRadius = 14;   // flat ground around the final zone (metres)
constexpr float kStartRadius = 12;  // flat ground around the start, so a truck left alone stays put
constexpr float kShoulder = 10;     // metres over which the ground blends back to the hills
constexpr float kPondDepth = 1.6f;  // metres below the surface
constexpr float kPondBank = 6;      // metres of slope around a pond

}  // namespace

float hillHeight(const TerrainSettings& ground, float x, float z) {
    // Three octaves of sines at unrelated angles: smooth, cheap and the same on every machine.
    float k = 2 * hr::kPi / ground.hillWavelength;
    float h = std::sin(x * k * 0.83f + 1.3f) * std::cos(z * k * 0.71f - 0.4f);
    h += 0.45f * std::sin((x * 0.6f + z * 0.8f) * k * 1.9f + 2.1f);
    h += 0.2f * std::cos((x * 0.9f - z * 0.43f) * k * 3.7f + 0.7f);
    return ground.hillHeight * h / 1.65f;
}

float pondSurface(const TerrainSettings& terrain, const RouteWater& w) {
    // Below the lowest hill point around the pond, so the water never stands above its banks.
    float lowest = 1e9f;
    for (float fx = -0.5f; fx <= 0.5f; fx += 0.25f)
        for (float fz = -0.5f; fz <= 0.5f; fz += 0.25f)
            lowest = std::min(lowest, hillHeight(terrain, w.center.x + fx * w.size.x, w.center.y + fz * w.size.y));
    return lowest - 0.4f;
}

namespace {

// The ground's height at any point: the hills, levelled under each layout's roads, start and final
// zone, and sunk under its ponds. What does not change from one point to the next is worked out
// once: each layout's region, its segments' reach (past it a road leaves the ground alone) and its
// ponds' floors.
class GroundShaper {
public:
    GroundShaper(const TerrainSettings& terrain, const std::vector<const RouteLayout*>& routes)
        : ground_(terrain), roadHalf_(ground_.roadWidth / 2 + 1.0f), reach_(roadHalf_ + kShoulder) {
        for (const RouteLayout* route : routes) {
            const RouteLayout& l = *route;
            Region r{&l, regionCenter(l.index), {}, {}};
            for (size_t s = 0; s + 1 < l.route.size(); ++s) {
                hr::Vec2 a = l.route[s], b = l.route[s + 1];
                const float box = reach_ + 1;  // a metre to spare, so rounding never skips a point in reach
                r.segments.push_back({a,
                                      b,
                                      {std::min(a.x, b.x) - box, std::min(a.y, b.y) - box},
                                      {std::max(a.x, b.x) + box, std::max(a.y, b.y) + box}});
            }
            for (const RouteWater& wa : l.water) r.ponds.push_back({&wa, pondSurface(terrain, wa) - kPondDepth});
            regions_.push_back(std::move(r));
        }
    }

    float height(hr::Vec2 p) const {
        float h = hillHeight(ground_, p.x, p.y);
        for (const Region& r : regions_) {
            const RouteLayout& l = *r.layout;
            hr::Vec2 c = r.center;
            if (std::fabs(p.x - c.x) > 230 || std::fabs(p.y - c.y) > 230) continue;
            // Roads: the ground across a road is level with the road's centre line.
            for (const Segment& sg : r.segments) {
                if (p.x < sg.lo.x || p.x > sg.hi.x || p.y < sg.lo.y || p.y > sg.hi.y) continue;  // beyond its reach
                hr::Vec2 q;
                float d = segmentDistance(p, sg.a, sg.b, q);
                float w = 1 - smoothstep(roadHalf_, reach_, d);
                if (w > 0) h = h + (hillHeight(ground_, q.x, q.y) - h) * w;
            }
            if (!l.route.empty()) {
                hr::Vec2 start = l.route.front();
                float d = (p - start).length();
                float w = 1 - smoothstep(kStartRadius, kStartRadius + kShoulder, d);
                if (w > 0) h = h + (hillHeight(ground_, start.x, start.y) - h) * w;
            }
            if (!l.route.empty()) {
                hr::Vec2 end = l.route.back();
                float d = (p - end).length();
                float w = 1 - smoothstep(kZoneRadius, kZoneRadius + kShoulder, d);
                if (w > 0) h = h + (hillHeight(ground_, end.x, end.y) - h) * w;
            }
            for (const Pond& pond : r.ponds) {
                const RouteWater& wa = *pond.water;
                float dx = std::max(0.0f, std::fabs(p.x - wa.center.x) - wa.size.x / 2);
                float dz = std::max(0.0f, std::fabs(p.y - wa.center.y) - wa.size.y / 2);
                float outside = std::sqrt(dx * dx + dz * dz);
                float w = 1 - smoothstep(0, kPondBank, outside);
                if (w > 0) h = std::min(h, h + (pond.floor - h) * w);
            }
        }
        return h;
    }

    // What the ground is made from, with heights read at every route point and beside it, so that a
    // change to the levels or to the shaping itself names another grid.
    uint64_t recipe(int resolution) const {
        namespace pc = picture_cache;
        // The tag keeps its first name: grids cached under it stay valid.
        uint64_t h = pc::hashBytes(pc::kHashStart, "cargo ground 1", 14);
        h = pc::hashBytes(h, &resolution, sizeof resolution);
        for (float v : {ground_.size, ground_.hillHeight, ground_.hillWavelength, ground_.roadWidth})
            h = pc::hashBytes(h, &v, sizeof v);
        auto add = [&](hr::Vec2 p) {
            const float v[3] = {p.x, p.y, height(p)};
            h = pc::hashBytes(h, v, sizeof v);
        };
        for (int i = 0; i < 64; ++i) {  // a scatter over the whole map, for the hills
            const auto [u, v] = pc::scatter(i);
            add({(u - 0.5f) * ground_.size, (v - 0.5f) * ground_.size});
        }
        for (const Region& r : regions_) {
            for (hr::Vec2 p : r.layout->route) {
                add(p);
                add(p + hr::Vec2{roadHalf_ + 3, 0});
            }
            for (const Pond& pond : r.ponds) add(pond.water->center);
        }
        return h;
    }

private:
    struct Segment {
        hr::Vec2 a, b, lo, hi;
    };
    struct Pond {
        const RouteWater* water;
        float floor;
    };
    struct Region {
        const RouteLayout* layout;
        hr::Vec2 center;
        std::vector<Segment> segments;
        std::vector<Pond> ponds;
    };
    const TerrainSettings& ground_;
    float roadHalf_, reach_;
    std::vector<Region> regions_;
};

}  // namespace

LevelGround buildLevelGround(const TerrainSettings& terrain, const std::vector<const RouteLayout*>& routes) {
    const TerrainSettings& ground = terrain;
    LevelGround g;
    g.resolution = std::max(2, ground.resolution);
    g.size = ground.size;
    const float half = ground.size / 2, step = ground.size / float(g.resolution - 1);
    const GroundShaper shaper(terrain, routes);
    // The grid is the same on every start: worked out once and read back afterwards.
    const size_t n = size_t(g.resolution) * size_t(g.resolution);
    std::vector<float> world = picture_cache::floats(shaper.recipe(g.resolution), n, [&](std::vector<float>& out) {
        for (int zi = 0; zi < g.resolution; ++zi)
            for (int xi = 0; xi < g.resolution; ++xi)
                out[size_t(zi) * size_t(g.resolution) + size_t(xi)] =
                    shaper.height({-half + xi * step, -half + zi * step});
    });
    auto [lo, hi] = std::minmax_element(world.begin(), world.end());
    g.baseHeight = *lo;
    g.heightRange = std::max(1.0f, *hi - *lo);
    g.heights.resize(world.size());
    for (size_t i = 0; i < world.size(); ++i) g.heights[i] = world[i] - g.baseHeight;
    return g;
}

float LevelGround::heightAt(float x, float z) const {
    if (resolution < 2 || heights.empty()) return baseHeight;
    const float step = size / float(resolution - 1);
    float fx = std::clamp((x + size / 2) / step, 0.0f, float(resolution - 1));
    float fz = std::clamp((z + size / 2) / step, 0.0f, float(resolution - 1));
    int x0 = std::min(int(fx), resolution - 2), z0 = std::min(int(fz), resolution - 2);
    float tx = fx - x0, tz = fz - z0;
    auto at = [&](int xi, int zi) { return heights[size_t(zi) * size_t(resolution) + size_t(xi)]; };
    float a = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx;
    float b = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * tx;
    return baseHeight + a + (b - a) * tz;
}

}  // namespace content
