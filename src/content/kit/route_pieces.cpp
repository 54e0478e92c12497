/*
 * Builds the drivable pieces of a route: the road surface, the gates across it and the ponds
 * beside it. The road mesh holds world coordinates with heights sampled from the ground, so its
 * object must stay at the origin, unrotated and unscaled. A gate is built round its own local
 * origin for the caller to place, while a pond creates and positions its own object. Gates and
 * ponds carry box triggers, which detect a truck without stopping it.
 */
#include "content/kit/route_pieces.h"

#include <cmath>

#include "behaviours/scene_props.h"
#include "content/kit/land_settings.h"
#include "content/kit/route_dressing.h"
#include "content/kit/scene_parts.h"
#include "content/kit/textures.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace content {
namespace {

using hr::Color;
using hr::Vec2;
using hr::Vec3;

// Measured along the gate's local z, so the gate has to be turned to face along the road.
constexpr float kGateDepth = 3.0f;
constexpr float kGateHeight = 5.0f;

// Heading +z (0, 1) gives +x (1, 0). The lower bound on the length avoids dividing by zero.
Vec2 rightOf(Vec2 d) { return Vec2{d.y, -d.x} / std::max(1e-6f, d.length()); }

}  // namespace

// The road as one mesh in world coordinates: a strip per segment following the ground, and a disc
// at each bend so the strips join without gaps.
std::shared_ptr<hr::Mesh> roadMesh(const RouteLayout& l, const LevelGround& g, float width) {
    auto m = std::make_shared<hr::Mesh>();
    // The lift keeps the road from flickering against the ground it follows.
    const float half = width / 2, lift = 0.06f, step = 2.0f, uvMetres = 8.0f;
    float along = 0;
    for (size_t s = 0; s + 1 < l.route.size(); ++s) {
        Vec2 a = l.route[s], b = l.route[s + 1], d = b - a;
        float len = d.length();
        Vec2 r = rightOf(d), dir = d / len;
        // Rounding up keeps rows at most 2 m apart: a 25 m segment gets 13 steps of about 1.92 m.
        int n = std::max(1, int(std::ceil(len / step)));
        // Indices count from the start of the whole mesh, so the strip's first vertex is noted
        // before any are added.
        uint32_t base = uint32_t(m->positions.size());
        for (int k = 0; k <= n; ++k) {
            Vec2 c = a + dir * (len * float(k) / float(n));
            for (int side = 0; side < 2; ++side) {
                Vec2 p = c + r * (side == 0 ? -half : half);
                m->positions.push_back({p.x, g.heightAt(p.x, p.y) + lift, p.y});
                m->normals.push_back(Vec3::up());
                // The texture repeats every 8 m, and `along` carries the distance over from
                // earlier segments so the pattern does not restart at a bend.
                m->uvs.push_back({side == 0 ? 0.0f : 1.0f, (along + len * float(k) / float(n)) / uvMetres});
            }
        }
        for (int k = 0; k < n; ++k) {
            // Vertices come in left and right pairs, so row k starts at base + 2k. Both triangles
            // wind the same way to face up.
            uint32_t l0 = base + uint32_t(2 * k), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
            m->indices.insert(m->indices.end(), {l0, l1, r0, r0, l1, r1});
        }
        along += len;
    }
    for (size_t s = 1; s + 1 < l.route.size(); ++s) {
        Vec2 c = l.route[s];
        uint32_t centre = uint32_t(m->positions.size());
        // Discs lie 1 cm below the strips, so the strips win where the two overlap.
        m->positions.push_back({c.x, g.heightAt(c.x, c.y) + lift - 0.01f, c.y});
        m->normals.push_back(Vec3::up());
        m->uvs.push_back({0.3f, 0.25f});
        const int seg = 20;
        // The rim's last vertex repeats the first, giving 21 for 20 triangles, so the indices need
        // no wrap-around.
        for (int k = 0; k <= seg; ++k) {
            float ang = -2 * hr::kPi * float(k) / float(seg);  // decreasing angle keeps the faces up
            Vec2 p = c + Vec2{std::cos(ang), std::sin(ang)} * half;
            m->positions.push_back({p.x, g.heightAt(p.x, p.y) + lift - 0.01f, p.y});
            m->normals.push_back(Vec3::up());
            m->uvs.push_back({0.3f, 0.25f});
        }
        for (int k = 0; k < seg; ++k)
            m->indices.insert(m->indices.end(), {centre, centre + 1 + uint32_t(k), centre + 2 + uint32_t(k)});
    }
    return m;
}

void buildGate(hr::GameObject& gate, float roadWidth, bool first) {
    auto post = hr::Mesh::cylinder(0.35f, kGateHeight, hr::Axis::Y, 16);
    auto postMat = lit(Color::hex(0xf2f2f2));
    auto banner = glow(first ? Color::hex(0xffb020) : Color::hex(0xffd23a));
    // On a 9 m road the posts stand at 5.7 m, and the banner's 12.1 m width reaches their outer
    // faces.
    float x = roadWidth / 2 + 1.2f;
    part(gate, "PostLeft", post, postMat, {-x, kGateHeight / 2, 0});
    part(gate, "PostRight", post, postMat, {x, kGateHeight / 2, 0});
    part(gate, "Banner", hr::Mesh::box({2 * x + 0.7f, 0.9f, 0.3f}), banner, {0, kGateHeight - 0.45f, 0});
    // A low glowing line across the road marks where to drive through.
    part(gate, "Line", hr::Mesh::box({roadWidth, 0.05f, 0.6f}), glow(Color(1.0f, 0.85f, 0.2f, 0.9f)), {0, 0.08f, 0});
    // Raised by half its height, the box starts at the gate's base.
    auto& trigger = gate.addComponent<hr::BoxCollider>(Vec3{roadWidth + 3.0f, kGateHeight, kGateDepth},
                                                       Vec3{0, kGateHeight / 2, 0});
    trigger.setIsTrigger(true);
}

void buildPond(hr::GameObject& level, int n, const RouteWater& w, float surface) {
    hr::GameObject& pond = level.world().create("Water_" + std::to_string(n), level);
    pond.setTag("Water");
    pond.transform().setPosition({w.center.x, surface, w.center.y});
    // The texture scale set below depends on this pond's size. The surface is 8 m larger than the
    // pond each way, so its edges run 4 m into the banks.
    auto mat = lit(Color(1, 1, 1, 0.85f), textures::water());
    mat->transparent = true;
    mat->setTextureScale("_MainTex", {w.size.x / 10, w.size.y / 10});
    auto& face = part(pond, "Surface", hr::Mesh::plane({w.size.x + 8, w.size.y + 8}), mat, {0, 0, 0});
    face.addComponent<Animationtexture>().Animationspeed = {0.03f, 0.012f};  // a slow drift of ripples
    // The trigger reaches from the pond's floor to just above the surface.
    auto& trigger = pond.addComponent<hr::BoxCollider>(Vec3{w.size.x, 2.5f, w.size.y}, Vec3{0, -0.9f, 0});
    // Centred 0.9 m down and 2.5 m tall, the box spans 2.15 m below the surface to 0.35 m above
    // it.
    trigger.setIsTrigger(true);
}

}  // namespace content
