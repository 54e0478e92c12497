/*
 * Builds the cargo levels' whole scene in a single pass: first the global sky, fog, sun and the
 * one terrain, then for each layout a level root with its road, gates, final zone, ponds, ramps,
 * dressing and dark zones. Levels share the terrain and the sun light, and each level root is
 * switched off once it is complete. The result holds parallel lists, so entry k of each belongs to
 * the same layout. Layouts are expected to be validated already, because route points are indexed
 * here without checks. The load looks are built separately from any level, so a waiting load needs
 * only a parent object and a footprint.
 */
#include "content/cargo/cargo_world.h"

#include <cmath>

#include "behaviours/final_zone_gate.h"
#include "behaviours/land_look.h"
#include "behaviours/scene_props.h"
#include "cargo/arena_level_fail.h"
#include "content/kit/land_settings.h"
#include "content/kit/route_dressing.h"
#include "content/kit/scene_parts.h"
#include "content/kit/textures.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"

namespace content {
namespace {

using hr::Color;
using hr::Vec2;
using hr::Vec3;

// Side of the square pad in metres. The cones and sign stand at half of it (6 m), and the waiting
// load is placed outside that edge.
constexpr float kZoneSize = 12.0f;

}  // namespace

namespace {

// Works in the zone's own frame, with the origin on the ground at the pad's centre. Colour alone
// separates the two kinds here: green for pick-up, blue for delivery. The caller sets the tag,
// position and heading.
void buildZone(hr::GameObject& zone, bool pickup) {
    auto pad = lit(pickup ? Color(0.25f, 0.85f, 0.35f, 0.85f) : Color(0.25f, 0.6f, 1.0f, 0.85f), textures::stripes());
    pad->setTextureScale("_MainTex", {3, 3});
    // Parts are centred on their position, so y is half the height: a 0.12 m slab at 0.06 rests on
    // the ground.
    part(zone, "Pad", hr::Mesh::box({kZoneSize, 0.12f, kZoneSize}), pad, {0, 0.06f, 0});
    auto cone = hr::Mesh::cylinder(0.35f, 1.2f, hr::Axis::Y, 12);
    auto coneMat = lit(Color::hex(0xff6a1a));
    float c = kZoneSize / 2;
    part(zone, "Cone_0", cone, coneMat, {-c, 0.6f, -c});
    part(zone, "Cone_1", cone, coneMat, {c, 0.6f, -c});
    part(zone, "Cone_2", cone, coneMat, {-c, 0.6f, c});
    part(zone, "Cone_3", cone, coneMat, {c, 0.6f, c});
    // The board spans 4 to 5 m above the ground, and the 4.5 m posts end at its middle, leaving
    // room to drive underneath.
    part(zone, "Sign", hr::Mesh::box({kZoneSize, 1.0f, 0.25f}),
         glow(pickup ? Color::hex(0x3ad45a) : Color::hex(0x3a9cff)), {0, 4.5f, c});
    part(zone, "SignPostL", hr::Mesh::cylinder(0.2f, 4.5f), lit(Color::hex(0xdddddd)), {-c, 2.25f, c});
    part(zone, "SignPostR", hr::Mesh::cylinder(0.2f, 4.5f), lit(Color::hex(0xdddddd)), {c, 2.25f, c});
    // The trigger is 10 m square, 1 m inside the pad on each side, so touching the pad's rim does
    // not count yet. Centred at y 2 and 4 m tall, it starts at ground level, and as a trigger it
    // does not block the truck.
    auto& trigger = zone.addComponent<hr::BoxCollider>(Vec3{kZoneSize - 2, 4, kZoneSize - 2}, Vec3{0, 2, 0});
    trigger.setIsTrigger(true);
}

}  // namespace

namespace {

// Places a hump at fraction t of a route segment: from (0, 0) to (40, 0) with t 0.25 it stands at
// x 10. The segment needs a following route point, which the level parser has checked.
void buildRamp(hr::GameObject& level, int n, const CargoLayout& l, const CargoRamp& r, const LevelGround& g) {
    Vec2 a = l.route[size_t(r.segment)], b = l.route[size_t(r.segment) + 1];
    Vec2 p = a + (b - a) * r.t;
    hr::GameObject& hump = level.world().create("Ramp_" + std::to_string(n), level);
    hump.transform().setPosition({p.x, g.heightAt(p.x, p.y), p.y});
    hump.transform().setRotation(hr::Quat::euler(0, yawOf(b - a), 0));
    // Width, height and length of one wedge. Two wedges meet at the origin, so the hump covers 7 m
    // either side of its centre along the road.
    const Vec3 size{6, 0.8f, 7};
    auto wedge = hr::Mesh::ramp(size);
    auto mat = lit(Color::white(), textures::stripes());
    mat->setTextureScale("_MainTex", {2, 2});
    // Up along +Z to the crest, then the mirrored wedge down again.
    auto& up = part(hump, "Up", wedge, mat, {0, size.y / 2, -size.z / 2});
    up.addComponent<hr::MeshCollider>(wedge);
    // The half turn points this wedge's high edge back at the crest; without it the road would
    // meet a 0.8 m wall.
    auto& down = part(hump, "Down", wedge, mat, {0, size.y / 2, size.z / 2}, hr::Quat::euler(0, 180, 0));
    down.addComponent<hr::MeshCollider>(wedge);
}

}  // namespace

// The first matching kind returns early, and any other name ends as a single crate. Only pipes and
// the single crate use the footprint; the other loads have fixed sizes. Parts are raised so that
// the lowest ones rest on the parent's origin plane.
Vec3 buildCargoLook(hr::GameObject& parent, const std::string& kind, Vec2 footprint) {
    if (kind == "barrels") {
        auto barrel = hr::Mesh::cylinder(0.38f, 1.0f, hr::Axis::Y, 16);
        auto mat = lit(Color::hex(0x2d6fb5));
        // k % 2 picks the side in x and k / 2 the side in z, giving a two by two block. Centres
        // 0.84 m apart plus a 0.76 m barrel make the 1.6 m returned below.
        for (int k = 0; k < 4; ++k)
            part(parent, "Barrel", barrel, mat, {(k % 2 ? 0.42f : -0.42f), 0.5f, (k / 2 ? 0.42f : -0.42f)});
        return {1.6f, 1.0f, 1.6f};
    }
    if (kind == "hay") {
        auto bale = hr::Mesh::cylinder(0.6f, 1.2f, hr::Axis::X, 18);
        auto mat = lit(Color::hex(0xe0c060));
        // The bales lie on their sides along X. Each reaches 0.65 + 0.6 = 1.25 m from the centre
        // in z, hence the 2.5 m length of the box.
        part(parent, "Bale_0", bale, mat, {0, 0.6f, -0.65f});
        part(parent, "Bale_1", bale, mat, {0, 0.6f, 0.65f});
        return {1.2f, 1.2f, 2.5f};
    }
    if (kind == "pipes") {
        auto pipe = hr::Mesh::cylinder(0.22f, std::max(2.0f, footprint.y), hr::Axis::Z, 12);
        auto mat = lit(Color::hex(0x9aa0a8));
        // Even pipes lie on the floor at x -0.5, 0 and 0.5; odd ones rest in the gaps, 0.36 m
        // higher. The top is 0.22 + 0.36 + 0.22 = 0.8 m.
        for (int k = 0; k < 5; ++k)
            part(parent, "Pipe", pipe, mat, {-0.5f + 0.25f * float(k), 0.22f + (k % 2) * 0.36f, 0});
        return {1.3f, 0.8f, std::max(2.0f, footprint.y)};
    }
    auto wood = lit(Color::white(), textures::planks());
    if (kind == "crates") {
        auto small = hr::Mesh::box({0.8f, 0.8f, 0.8f});
        part(parent, "Crate_0", small, wood, {-0.42f, 0.4f, -0.42f});
        part(parent, "Crate_1", small, wood, {0.42f, 0.4f, -0.42f});
        part(parent, "Crate_2", small, wood, {0, 0.4f, 0.42f});
        // Centred at 1.2 m, this crate's underside is at 0.8 m, the top of the three below.
        part(parent, "Crate_3", small, wood, {0, 1.2f, 0});
        return {1.65f, 1.6f, 1.65f};
    }
    // The footprint is capped: 1.6 by 2.0 m gives a crate 1.6 m wide and 1.8 m long.
    Vec3 s{std::min(1.6f, footprint.x), 1.1f, std::min(1.8f, footprint.y)};
    part(parent, "Crate", hr::Mesh::box(s), wood, {0, s.y / 2, 0});
    return s;
}

CargoWorld buildCargoWorld(hr::World& world, const CargoLevels& levels, const LevelGround& ground) {
    CargoWorld out;

    // Sky, sun and a light haze that hides the far edge of the terrain.
    hr::RenderSettings::setSkybox(hr::RenderSettings::makeSkyMaterial(Color::hex(0x4a8fd8), Color::hex(0xcfe4f2)));
    hr::RenderSettings::setFog(true);
    hr::RenderSettings::setFogColor(Color::hex(0xc4d8e6));
    hr::RenderSettings::setFogDensity(0.0045f);
    hr::RenderSettings::setAmbientLight(Color(0.42f, 0.45f, 0.50f));
    hr::GameObject& sun = world.create("Sun");
    sun.transform().setRotation(hr::Quat::euler(50, -35, 0));
    auto& sunLight = sun.addComponent<hr::Light>(hr::LightType::Directional, Color(1.0f, 0.96f, 0.88f), 1.05f);

    // The terrain is also the cargo drop detector: a load that touches the ground fails the level.
    auto data =
        std::make_shared<hr::TerrainData>(ground.resolution, Vec3{ground.size, ground.heightRange, ground.size});
    // The terrain data takes heights as fractions of its height range: with a range of 10, a
    // height of 2.5 is stored as 0.25. The range must not be zero.
    std::vector<float> h01(ground.heights.size());
    for (size_t k = 0; k < h01.size(); ++k) h01[k] = ground.heights[k] / ground.heightRange;
    data->setHeights(h01);
    data->setTerrainLayers({{textures::grass(), {12, 12}, {0, 0}}, {textures::dirt(), {8, 8}, {0, 0}}});
    hr::GameObject& terrain = world.create("Terrain");
    // The terrain extends from its corner, so it is moved back by half its size to centre it on
    // the world origin: a 1600 m terrain starts at -800.
    terrain.transform().setPosition({-ground.size / 2, ground.baseHeight, -ground.size / 2});
    auto& terrainLook = terrain.addComponent<hr::Terrain>(data);
    terrain.addComponent<hr::TerrainCollider>(data).setMaterial(hr::PhysicMaterial::make("Grass", 0.9f));
    terrain.addComponent<ArenaLevelFail>();
    out.terrain = &terrain;

    const float roadWidth = levels.terrain.roadWidth;
    auto roadMat = lit(Color::white(), textures::road());
    for (const CargoLayout& l : levels.layouts) {
        std::string k = std::to_string(l.index);
        hr::GameObject& level = world.create("Level_" + k);
        // The layout's setting: its sky, fog and sun when it turns on, and its ground layers.
        const LandSetting& setting = landSetting(l.setting);
        auto& look = level.addComponent<LandLook>();
        look.sunColor = setting.sun;
        look.sunIntensity = setting.sunIntensity;
        look.sunEuler = setting.sunEuler;
        look.fog = setting.fog;
        look.fogDensity = setting.fogDensity;
        look.ambient = setting.ambient;
        look.sky = hr::RenderSettings::makeSkyMaterial(setting.skyTop, setting.skyHorizon);
        // All levels point at the same sun light, so only one level's look should be in force at a
        // time.
        look.sun = &sunLight;
        auto& layers = level.addComponent<check>();
        layers.tex2.assign(setting.ground.begin(), setting.ground.end());
        layers.Terrainn = &terrainLook;
        auto& road = world.create("Road", level);
        road.addComponent<hr::MeshRenderer>(roadMesh(l, ground, roadWidth), roadMat);

        hr::GameObject& cps = world.create("CheckPoints", level);
        cps.setTag("CheckPoints");
        for (size_t c = 0; c < l.checkpoints.size(); ++c) {
            // A checkpoint is an inner route point, so both neighbours read below exist.
            size_t at = size_t(l.checkpoints[c]);
            Vec2 p = l.route[at];
            // Adding the unit directions of the legs before and after turns the gate halfway
            // through the bend. Arriving along (1, 0) and leaving along (0, 1) gives (1, 1), a 45
            // degree heading. Without the division, the longer leg would dominate.
            Vec2 dir = (l.route[at + 1] - l.route[at]) / (l.route[at + 1] - l.route[at]).length() +
                       (l.route[at] - l.route[at - 1]) / (l.route[at] - l.route[at - 1]).length();
            hr::GameObject& gate = world.create("P" + std::to_string(c + 1), cps);
            gate.setTag("CheckPoints");
            gate.transform().setPosition({p.x, ground.heightAt(p.x, p.y), p.y});
            gate.transform().setRotation(hr::Quat::euler(0, yawOf(dir), 0));
            buildGate(gate, roadWidth, c == 0);
            if (c > 0) gate.setActive(false);  // each gate appears when its turn comes
        }

        Vec2 end = l.route.back(), last = end - l.route[l.route.size() - 2];
        hr::GameObject& zone = world.create("FinalPoint", level);
        zone.setTag(l.pickup ? "Bus_Park" : "comleting");
        zone.transform().setPosition({end.x, ground.heightAt(end.x, end.y), end.y});
        zone.transform().setRotation(hr::Quat::euler(0, yawOf(last), 0));
        buildZone(zone, l.pickup);
        // The zone is there only once every gate has been passed.
        zone.setActive(false);
        // This sits on the level root and not on the zone, since the zone itself starts switched
        // off.
        auto& gate = level.addComponent<FinalZoneGate>();
        gate.CheckPoints = &cps;
        gate.Zone = &zone;

        // Stays null for a delivery level and is still added to the list, which keeps the indices
        // aligned.
        hr::GameObject* waiting = nullptr;
        if (l.pickup) {
            // The load waits beside the pad, ready to be lifted on.
            waiting = &world.create("CargoLevel_" + k, level);
            // The offset is in the zone's frame, 8.5 m to its side, so the zone must already be
            // placed and turned. The load takes the zone's ground height.
            waiting->transform().setPosition(zone.transform().transformPoint({kZoneSize / 2 + 2.5f, 0, 0}));
            waiting->transform().setRotation(zone.transform().rotation());
            buildCargoLook(*waiting, l.cargo, {1.6f, 2.0f});
        }

        for (size_t w = 0; w < l.water.size(); ++w)
            buildPond(level, int(w), l.water[w], pondSurface(levels.terrain, l.water[w]));
        for (size_t r = 0; r < l.ramps.size(); ++r) buildRamp(level, int(r), l, l.ramps[r], ground);
        dressRoute(level, l, ground, setting, roadWidth);
        // Reads the level's look to know what to fade back to, so its fields must be filled before
        // this call.
        buildDarkZones(level, l, ground, brightLookOf(look), roadWidth);

        level.setActive(false);
        out.Level.push_back(&level);
        out.CargoLevel.push_back(waiting);

        // Created outside the level root, so it does not depend on the level being switched on.
        hr::GameObject& start = world.create("PlayerStartingPoint_" + k);
        Vec2 s = l.route.front();
        start.transform().setPosition({s.x, ground.heightAt(s.x, s.y) + kCargoStartLift, s.y});
        start.transform().setRotation(hr::Quat::euler(0, l.startYaw(), 0));
        out.PlayerStartingPoint.push_back(&start);
        out.SetLevelTime.push_back(l.time);
    }
    return out;
}

}  // namespace content
