#include "content/kit/route_dressing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "behaviours/atmo_xfade.h"
#include "behaviours/land_look.h"
#include "behaviours/scene_props.h"
#include "content/kit/prop_kit.h"
#include "content/kit/scene_parts.h"
#include "content/kit/textures.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace content {
namespace {

using hr::Color;
using hr::Vec2;
using hr::Vec3;

// A repeatable hash in [0, 1) of a few integers: the same dressing on every run.
float hash01(int a, int b, int c, int d = 0) {
    uint32_t h =
        uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u ^ uint32_t(c) * 83492791u ^ uint32_t(d) * 2654435761u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    return float(h & 0xffffff) / float(0x1000000);
}

bool inWater(const RouteLayout& l, Vec2 p, float margin) {
    for (const RouteWater& w : l.water)
        if (std::fabs(p.x - w.center.x) < w.size.x / 2 + margin && std::fabs(p.y - w.center.y) < w.size.y / 2 + margin)
            return true;
    return false;
}

// Where a dark zone runs: its centre, direction and half length along its segment.
struct Stretch {
    Vec2 centre, dir;
    float half;
};
Stretch stretchOf(const RouteLayout& l, const DarkZone& z) {
    Vec2 a = l.route[size_t(z.segment)], b = l.route[size_t(z.segment) + 1];
    Vec2 d = (b - a) / std::max(1e-6f, (b - a).length());
    return {a + (b - a) * z.t, d, z.length / 2};
}
bool inStretch(const Stretch& s, Vec2 p, float margin) {
    Vec2 q = p - s.centre;
    float along = q.x * s.dir.x + q.y * s.dir.y;
    return std::fabs(along) < s.half + margin;
}
bool inTunnel(const RouteLayout& l, Vec2 p) {
    for (const DarkZone& z : l.darkZones)
        if (z.kind == "tunnel" && inStretch(stretchOf(l, z), p, 6)) {
            Stretch s = stretchOf(l, z);
            Vec2 q = p - s.centre;
            if (std::fabs(q.x * s.dir.y - q.y * s.dir.x) < 16) return true;
        }
    return false;
}

bool faces(PropModel m) { return m == PropModel::Fence || m == PropModel::Sign || m == PropModel::Lamp; }

void roadside(hr::GameObject& level, const RouteLayout& l, const LevelGround& g, const LandSetting& s, float roadHalf,
              int& serial) {
    const float clear = roadHalf + 3.0f;
    for (size_t seg = 0; seg + 1 < l.route.size(); ++seg) {
        Vec2 a = l.route[seg], b = l.route[seg + 1];
        float len = (b - a).length();
        Vec2 dir = (b - a) / len, right{dir.y, -dir.x};
        int step = 0;
        for (float d = 12; d < len - 8; d += s.propSpacing * 0.5f, ++step) {
            float side = step % 2 ? 1.0f : -1.0f;
            float h = hash01(l.index, int(seg), step);
            PropModel m = s.roadside[size_t(h * float(s.roadside.size())) % s.roadside.size()];
            bool small = faces(m);
            // Nothing solid within 3 m of the road's edge, even where another stretch of the road
            // passes by (a corner's inside): a truck that runs wide does not stop dead against it.
            float off = small ? roadHalf + 3.5f : roadHalf + 6.0f + 9.0f * hash01(l.index, int(seg), step, 1);
            if (m == PropModel::Barn || m == PropModel::House || m == PropModel::Shed) off += 6;
            Vec2 p = a + dir * d + right * (side * off);
            // A big one's solid stands 3 m clear of every stretch of road, the widest rock included.
            if (nearRoad(l, p, clear + 3.0f) && !small) continue;
            if (small && nearRoad(l, p, roadHalf + 3.0f)) continue;
            if ((p - l.route.front()).length() < 18 || inWater(l, p, 5) || inTunnel(l, p)) continue;
            float yaw = small ? yawOf(dir) + (m == PropModel::Lamp && side > 0 ? 180.0f : 0.0f)
                              : 360.0f * hash01(l.index, int(seg), step, 2);
            if (m == PropModel::Lamp && side < 0) yaw += 180;  // the lamp's arm reaches over the road
            float scale = small ? 1.0f : 0.85f + 0.35f * hash01(l.index, int(seg), step, 3);
            placeProp(level, m, "Prop_" + std::to_string(serial++), {p.x, g.heightAt(p.x, p.y), p.y}, yaw, scale);
        }
        // A wood's further rows, on both sides.
        for (int row = 1; row <= s.treeRows; ++row)
            for (float d = 8 + 5.0f * float(row); d < len - 8; d += s.propSpacing * 0.8f)
                for (float side : {-1.0f, 1.0f}) {
                    int k = int(d) * 4 + row * 2 + (side > 0);
                    float off = roadHalf + 8.0f + 9.0f * float(row) + 4.0f * hash01(l.index, int(seg), k, 4);
                    Vec2 p = a + dir * d + right * (side * off);
                    if (nearRoad(l, p, clear + 4) || inWater(l, p, 5) || inTunnel(l, p)) continue;
                    placeProp(level, s.treeModel, "Prop_" + std::to_string(serial++), {p.x, g.heightAt(p.x, p.y), p.y},
                              360.0f * hash01(l.index, int(seg), k, 5), 0.9f + 0.4f * hash01(l.index, int(seg), k, 6));
                }
    }
}

}  // namespace

void buildPropGroup(hr::GameObject& level, const RouteLayout& l, const RouteProp& prop, const LevelGround& g,
                    const LandSetting& s, int& serial) {
    const bool houses = prop.kind == "houses";
    for (int k = 0; k < 9; ++k) {
        // A loose 3 x 3 grid around the group's centre, jittered the same way every time.
        Vec2 p = prop.center + Vec2{float(k % 3 - 1) * 22.0f + float((k * 7) % 5) - 2.0f,
                                    float(k / 3 - 1) * 22.0f + float((k * 3) % 5) - 2.0f};
        // A barn's corner reaches 6.4 m from its centre: 14.5 m keeps it 3 m off a 9 m road.
        if (nearRoad(l, p, 14.5f) || inWater(l, p, 4)) continue;
        PropModel m = houses ? (k % 4 == 3 ? PropModel::Barn : s.houseModel) : s.treeModel;
        std::string name = (houses ? "House_" : "Tree_") + std::to_string(serial++);
        placeProp(level, m, name, {p.x, g.heightAt(p.x, p.y), p.y}, float(k * 37 % 90));
    }
}

namespace {

hr::GameObject& dressingPart(hr::GameObject& parent, const char* name, std::shared_ptr<hr::Mesh> mesh,
                             std::shared_ptr<hr::Material> mat, Vec3 at, Vec3 euler = {}, Vec3 scale = Vec3::one()) {
    hr::GameObject& o = parent.world().create(name, parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalRotation(hr::Quat::euler(euler));
    o.transform().setLocalScale(scale);
    o.addComponent<hr::MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}

// Chevron boards on the outside of every bend of 30° or more, straight ahead of a truck coming in
// and pointing the way the road turns: the bend is announced from as far off as the boards show.
// A truck that runs wide knocks them aside.
void chevrons(hr::GameObject& level, const RouteLayout& l, const LevelGround& g, float roadHalf) {
    static auto board = hr::Mesh::box({1.8f, 1.3f, 0.08f});
    static auto stroke = hr::Mesh::box({0.28f, 0.8f, 0.04f});
    static auto post = hr::Mesh::cylinder(0.08f, 1.8f, hr::Axis::Y, 6);
    static auto yellow = [] {
        auto m = hr::Material::create(Color::hex(0xffd21e));
        m->unlit = true;  // reads at dusk and in a wood's shade
        return m;
    }();
    static auto black = hr::Material::create(Color::hex(0x141418));
    static auto grey = hr::Material::create(Color::hex(0x9aa0a8));
    int serial = 0;
    for (size_t k = 1; k + 1 < l.route.size(); ++k) {
        Vec2 in = l.route[k] - l.route[k - 1], out = l.route[k + 1] - l.route[k];
        in = in / std::max(1e-3f, in.length());
        out = out / std::max(1e-3f, out.length());
        const float turn = std::remainder(std::atan2(out.x, out.y) - std::atan2(in.x, in.y), 2 * hr::kPi);
        if (std::fabs(turn) < 30 * hr::kDeg2Rad) continue;
        const float way = turn > 0 ? 1.0f : -1.0f;  // +1: the road bends right
        for (int b = -1; b <= 1; ++b) {
            const Vec2 p = l.route[k] + in * (roadHalf + 3.5f) + out * (4.0f * float(b));
            if (nearRoad(l, p, roadHalf + 3.0f) || inWater(l, p, 2) || inTunnel(l, p)) continue;
            hr::GameObject& sign = level.world().create("Chevron_" + std::to_string(serial++), level);
            sign.transform().setPosition({p.x, g.heightAt(p.x, p.y), p.y});
            sign.transform().setRotation(hr::Quat::euler(0, yawOf(in) + 180, 0));  // its face to the truck
            dressingPart(sign, "Post", post, grey, {0, 0.9f, 0.06f});
            dressingPart(sign, "Board", board, yellow, {0, 2.3f, 0});
            // A ">" in two strokes on the face (its +Z side, towards the truck),
            // its point on the side the road turns to as the driver sees it.
            const float x = way * 0.15f;
            dressingPart(sign, "Stroke", stroke, black, {x, 2.52f, 0.06f}, {0, 0, -way * 40});
            dressingPart(sign, "Stroke", stroke, black, {x, 2.08f, 0.06f}, {0, 0, way * 40});
            makeKnockable(sign, {1.8f, 3.0f, 0.3f});
        }
    }
}

// A small flock wheeling round a point high over the middle of the route. Rotate steps per frame,
// so the flock flies half as fast at 30 frames per second.
void flock(hr::GameObject& level, const RouteLayout& l, const LevelGround& g) {
    static auto body = hr::Mesh::box({0.25f, 0.18f, 0.5f});
    static auto wing = hr::Mesh::box({0.8f, 0.04f, 0.3f});
    static auto mat = hr::Material::create(Color::hex(0x2a2a30));
    Vec2 c = l.route[l.route.size() / 2];
    hr::GameObject& centre = level.world().create("Flock", level);
    centre.transform().setPosition({c.x, g.heightAt(c.x, c.y) + 16, c.y});
    for (int k = 0; k < 5; ++k) {
        float ang = float(k) * 72.0f * hr::kDeg2Rad, r = 10.0f + 3.0f * float(k % 3);
        hr::GameObject& bird = level.world().create("Bird_" + std::to_string(k), level);
        bird.transform().setPosition(centre.transform().position() +
                                     Vec3{r * std::cos(ang), float(k % 2) * 2.5f, r * std::sin(ang)});
        bird.transform().setRotation(hr::Quat::euler(0, -float(k) * 72.0f, 0));
        dressingPart(bird, "Body", body, mat, {});
        dressingPart(bird, "WingL", wing, mat, {-0.45f, 0.05f, 0}, {0, 0, -18});
        dressingPart(bird, "WingR", wing, mat, {0.45f, 0.05f, 0}, {0, 0, 18});
        bird.addComponent<Rotate>().target = &centre;
    }
}

// A helicopter circling the final zone, nose on the zone, its rotor spinning (RotateCar: one
// degree a frame).
void helicopter(hr::GameObject& level, const RouteLayout& l, const LevelGround& g) {
    static auto hull = hr::Mesh::sphere(1.0f, 14, 10);
    static auto boom = hr::Mesh::box({0.3f, 0.3f, 3.6f});
    static auto blade = hr::Mesh::box({8.0f, 0.06f, 0.3f});
    static auto skid = hr::Mesh::box({0.1f, 0.1f, 2.6f});
    static auto paint = hr::Material::create(Color::hex(0xd8402a));
    static auto dark = hr::Material::create(Color::hex(0x2a2c30));
    static auto glass = hr::Material::create(Color::hex(0x304a5e));
    Vec2 end = l.route.back();
    float y = g.heightAt(end.x, end.y) + 28;
    hr::GameObject& centre = level.world().create("HeliCentre", level);
    centre.transform().setPosition({end.x, y, end.y});
    hr::GameObject& heli = level.world().create("Helicopter", level);
    heli.transform().setPosition({end.x + 45, y, end.y});
    dressingPart(heli, "Hull", hull, paint, {0, 0, 0}, {}, {1.4f, 1.3f, 2.4f});
    dressingPart(heli, "Canopy", hull, glass, {0, 0.25f, 1.3f}, {}, {1.0f, 0.8f, 1.0f});
    dressingPart(heli, "Boom", boom, paint, {0, 0.3f, -3.2f});
    dressingPart(heli, "Fin", hr::Mesh::box({0.1f, 1.2f, 0.6f}), paint, {0, 0.9f, -4.8f});
    dressingPart(heli, "SkidL", skid, dark, {-0.9f, -1.4f, 0});
    dressingPart(heli, "SkidR", skid, dark, {0.9f, -1.4f, 0});
    hr::GameObject& rotor = heli.world().create("Rotor", heli);
    rotor.transform().setLocalPosition({0, 1.45f, 0});
    dressingPart(rotor, "BladeA", blade, dark, {});
    dressingPart(rotor, "BladeB", blade, dark, {}, {0, 90, 0});
    rotor.addComponent<RotateCar>();
    heli.addComponent<Rotation>().Ambulance = &centre;
}

void tunnel(hr::GameObject& zone, const Stretch& s, const LevelGround& g, float roadHalf) {
    // A concrete shell on the road's lowest point along the stretch, tall enough over its highest.
    float lo = 1e9f, hi = -1e9f;
    for (float f = -1; f <= 1.001f; f += 0.125f) {
        Vec2 p = s.centre + s.dir * (f * s.half);
        lo = std::min(lo, g.heightAt(p.x, p.y));
        hi = std::max(hi, g.heightAt(p.x, p.y));
    }
    const float inner = roadHalf + 2.5f, wall = 1.2f, clearance = 7.0f;
    const float top = hi - lo + clearance, length = s.half * 2;
    static auto concrete = hr::Material::create(Color::hex(0x8e8c86));
    static auto portal = hr::Material::create(Color::hex(0xf2c230));
    static auto lamp = [] {
        auto m = hr::Material::create(Color::hex(0xffd890));
        m->unlit = true;
        return m;
    }();
    zone.transform().setPosition({s.centre.x, lo, s.centre.y});
    auto side = hr::Mesh::box({wall, top + 3, length});
    for (float x : {-(inner + wall / 2), inner + wall / 2}) {
        hr::GameObject& w = dressingPart(zone, "Wall", side, concrete, {x, (top + 3) / 2 - 3, 0});
        w.addComponent<hr::BoxCollider>(Vec3{wall, top + 3, length});
    }
    dressingPart(zone, "Roof", hr::Mesh::box({2 * (inner + wall), 1.2f, length}), concrete, {0, top + 0.6f, 0});
    // Hazard stripes round both mouths and a row of lamps under the roof.
    for (float z : {-s.half, s.half})
        dressingPart(zone, "Portal", hr::Mesh::box({2 * (inner + wall) + 0.2f, 0.8f, 0.3f}), portal,
                     {0, top - 0.2f, z});
    auto lampMesh = hr::Mesh::box({0.5f, 0.12f, 1.4f});
    for (float z = -s.half + 4; z < s.half - 2; z += 8) dressingPart(zone, "Lamp", lampMesh, lamp, {0, top - 0.1f, z});
}

void wood(hr::GameObject& zone, const RouteLayout& l, const Stretch& s, const LevelGround& g, float roadHalf,
          int& serial) {
    zone.transform().setPosition({s.centre.x, g.heightAt(s.centre.x, s.centre.y), s.centre.y});
    Vec2 right{s.dir.y, -s.dir.x};
    int k = 0;
    for (float d = -s.half; d <= s.half; d += 4.5f)
        for (float side : {-1.0f, 1.0f})
            for (int row = 0; row < 3; ++row, ++k) {
                // The first row's trunks (up to 0.64 m round at the largest scale) 3 m off the road,
                // their crowns clear of a chase camera over the road's edge.
                float off = roadHalf + 4.5f + float(row) * 4.5f + 2.0f * hash01(l.index, k, 7);
                Vec2 p = s.centre + s.dir * (d + 2.0f * hash01(l.index, k, 8)) + right * (side * off);
                if (nearRoad(l, p, roadHalf + 4.0f) || inWater(l, p, 3)) continue;
                float scale = 1.1f + 0.5f * hash01(l.index, k, 9);
                placeProp(zone, PropModel::Pine, "Pine_" + std::to_string(serial++), {p.x, g.heightAt(p.x, p.y), p.y},
                          360.0f * hash01(l.index, k, 10), scale);
            }
}

}  // namespace

bool nearRoad(const RouteLayout& l, Vec2 p, float clearance) {
    for (size_t s = 0; s + 1 < l.route.size(); ++s) {
        Vec2 a = l.route[s], ab = l.route[s + 1] - a;
        float len2 = ab.x * ab.x + ab.y * ab.y;
        float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
        if ((p - (a + ab * t)).length() < clearance) return true;
    }
    return (p - l.route.back()).length() < clearance + 8;
}

void dressRoute(hr::GameObject& level, const RouteLayout& l, const LevelGround& g, const LandSetting& s,
                float roadWidth) {
    int serial = 0;
    roadside(level, l, g, s, roadWidth / 2, serial);
    chevrons(level, l, g, roadWidth / 2);
    for (const RouteProp& p : l.props) buildPropGroup(level, l, p, g, s, serial);
    if (s.flyer == Flyer::Birds)
        flock(level, l, g);
    else
        helicopter(level, l, g);
}

BrightLook brightLookOf(const LandLook& look) {
    BrightLook b;
    b.sky = look.sky;
    b.sun = look.sun;
    b.sunColor = look.sunColor;
    b.sunIntensity = look.sunIntensity;
    b.fog = look.fog;
    b.fogDensity = look.fogDensity;
    return b;
}

void buildDarkZones(hr::GameObject& level, const RouteLayout& l, const LevelGround& g, const BrightLook& bright,
                    float roadWidth) {
    int serial = 0;
    for (size_t k = 0; k < l.darkZones.size(); ++k) {
        const DarkZone& z = l.darkZones[k];
        const Stretch s = stretchOf(l, z);
        hr::GameObject& zone = level.world().create("DarkZone_" + std::to_string(k), level);
        zone.transform().setRotation(hr::Quat::euler(0, yawOf(s.dir), 0));
        if (z.kind == "tunnel")
            tunnel(zone, s, g, roadWidth / 2);
        else
            wood(zone, l, s, g, roadWidth / 2, serial);
        auto& trigger = zone.addComponent<hr::BoxCollider>(Vec3{roadWidth + 4, 12, z.length}, Vec3{0, 4, 0});
        trigger.setIsTrigger(true);

        // Bright is the level's own look; dark is a deep shade of it.
        auto& fade = zone.addComponent<AtmoXfade>();
        fade.skyMat = bright.sky;
        fade.dirLight = bright.sun;
        fade.skyBright = Color{0.5f, 0.5f, 0.5f, 1};
        fade.lightBright = bright.sunColor;
        fade.maxLightIntensity = bright.sunIntensity;
        fade.fogBright = bright.fog;
        fade.minFog = bright.fogDensity;
        const bool tunnelZone = z.kind == "tunnel";
        fade.skyDark = tunnelZone ? Color{0.04f, 0.04f, 0.05f, 1} : Color{0.12f, 0.16f, 0.12f, 1};
        fade.lightDark = tunnelZone ? Color{0.35f, 0.3f, 0.25f, 1} : Color{0.45f, 0.55f, 0.45f, 1};
        fade.minLightIntensity = tunnelZone ? 0.15f : 0.3f;
        fade.fogDark = tunnelZone ? Color::hex(0x141310) : Color::hex(0x1e2a20);
        fade.maxFog = tunnelZone ? 0.03f : 0.022f;
        // Seconds for the blend to reach 1: a tunnel is dark within a second or two of driving in.
        fade.fadeTime = tunnelZone ? 10.0f : 16.0f;
    }
}

}  // namespace content
