/*
 * Sets the sky, haze and sun, lays the terrain, then goes through the levels once, building each
 * one's road, markers, ponds, props and dark zones under its own level object. The start and
 * hook-up poses and the cars to pull are made outside that object. Route points are 2D with y
 * standing for world Z: unit and rightOf turn them into headings and side offsets, and ground3
 * sets them on the ground. The marker builders work in the marker's own frame, so the caller
 * places and turns it. Levels, cars and end points start inactive.
 */
#include "content/tow/tow_world.h"

#include <cmath>

#include "content/kit/route_dressing.h"
#include "content/kit/route_pieces.h"
#include "content/kit/scene_parts.h"
#include "content/kit/textures.h"
#include "content/tow/tow_car.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"

namespace content {
namespace {

using hr::Color;
using hr::Vec2;
using hr::Vec3;

// Height of the line between the two rows of finish squares: the upper row spans 5.0 to 5.5 m, the
// lower 4.5 to 5.0 m, and the posts end at 6 m.
constexpr float kMarkerHeight = 5.0f;

// The floor on the length keeps two coinciding points from dividing by zero: the result is then
// the zero vector, not NaN.
Vec2 unit(Vec2 d) { return d / std::max(1e-6f, d.length()); }
// For a heading along +Z, (0, 1), this gives (1, 0), which is +X; subtracting it moves to the left
// lane.
Vec2 rightOf(Vec2 d) { return Vec2{d.y, -d.x}; }

// The parking zone: an orange pad with cones and a "tow here" sign; its trigger fills the pad.
void buildParkZone(hr::GameObject& zone) {
    auto pad = lit(Color(1.0f, 0.55f, 0.12f, 0.85f), textures::stripes());
    pad->setTextureScale("_MainTex", {2, 3});
    part(zone, "Pad", hr::Mesh::box({5.5f, 0.12f, 9}), pad, {0, 0.06f, 0});
    auto cone = hr::Mesh::cylinder(0.3f, 1.0f, hr::Axis::Y, 12);
    auto coneMat = lit(Color::hex(0xff6a1a));
    // k % 2 picks the side and k / 2 the end, so k = 0 to 3 puts one cone at each corner; k = 1
    // stands at x 2.9, z -4.6.
    for (int k = 0; k < 4; ++k) part(zone, "Cone", cone, coneMat, {k % 2 ? 2.9f : -2.9f, 0.5f, k / 2 ? 4.6f : -4.6f});
    part(zone, "Sign", hr::Mesh::box({5.5f, 0.9f, 0.2f}), glow(Color::hex(0xff8a1a)), {0, 4.2f, 4.6f});
    part(zone, "SignPostL", hr::Mesh::cylinder(0.15f, 4.2f), lit(Color::hex(0xdddddd)), {-2.75f, 2.1f, 4.6f});
    part(zone, "SignPostR", hr::Mesh::cylinder(0.15f, 4.2f), lit(Color::hex(0xdddddd)), {2.75f, 2.1f, 4.6f});
    // Half a metre smaller than the pad on each side, and raised by half its height so that it
    // reaches from the ground to 4 m.
    zone.addComponent<hr::BoxCollider>(Vec3{4.5f, 4, 8}, Vec3{0, 2, 0}).setIsTrigger(true);
}

// The end point: a chequered pad under a finish banner; its trigger covers the pad.
void buildEndPoint(hr::GameObject& end, float roadWidth) {
    auto pad = lit(Color::white(), textures::stripes());
    pad->setTextureScale("_MainTex", {4, 4});
    part(end, "Pad", hr::Mesh::box({roadWidth + 2, 0.1f, 10}), pad, {0, 0.05f, 0});
    // The posts stand 1.5 m outside the road's edges, and the banner spans the distance between
    // them.
    const float x = roadWidth / 2 + 1.5f;
    auto post = hr::Mesh::cylinder(0.3f, kMarkerHeight + 1, hr::Axis::Y, 14);
    auto postMat = lit(Color::hex(0x202024));
    part(end, "PostLeft", post, postMat, {-x, (kMarkerHeight + 1) / 2, 0});
    part(end, "PostRight", post, postMat, {x, (kMarkerHeight + 1) / 2, 0});
    auto black = glow(Color::hex(0x111114)), white = glow(Color::hex(0xf4f4f4));
    const int squares = 10;
    // Ten squares fill the span exactly. With a 9 m road x is 6 and w is 1.2, so the centres run
    // from -5.4 to 5.4.
    const float w = 2 * x / squares;
    for (int k = 0; k < squares; ++k)
        for (int row = 0; row < 2; ++row)
            part(end, "Flag", hr::Mesh::box({w, 0.5f, 0.2f}), (k + row) % 2 ? black : white,
                 {-x + w * (float(k) + 0.5f), kMarkerHeight + 0.25f - 0.5f * float(row), 0});
    // The trigger covers the whole pad and half a metre round it: any part of the vehicle on the
    // chequers finishes, from whichever side it rolls on.
    end.addComponent<hr::BoxCollider>(Vec3{roadWidth + 3, 4, 11}, Vec3{0, 2, 0}).setIsTrigger(true);
}

// An empty object that only carries a place and a heading. It is turned about Y alone, so a pose
// stays level even on a slope.
hr::GameObject& pose(hr::World& world, const std::string& name, Vec3 at, float yaw) {
    hr::GameObject& o = world.create(name);
    o.transform().setPosition(at);
    o.transform().setRotation(hr::Quat::euler(0, yaw, 0));
    return o;
}

}  // namespace

TowWorld buildTowWorld(hr::World& world, const TowLevels& levels, const LevelGround& ground,
                       const TowVehicle& vehicle) {
    TowWorld out;

    // Late afternoon: a warmer sky and sun than the cargo country, a dusty haze.
    hr::RenderSettings::setSkybox(hr::RenderSettings::makeSkyMaterial(Color::hex(0x5a86c8), Color::hex(0xf0d6b0)));
    hr::RenderSettings::setFog(true);
    hr::RenderSettings::setFogColor(Color::hex(0xe2cfb2));
    hr::RenderSettings::setFogDensity(0.005f);
    hr::RenderSettings::setAmbientLight(Color(0.46f, 0.42f, 0.38f));
    hr::GameObject& sun = world.create("Sun");
    sun.transform().setRotation(hr::Quat::euler(38, 60, 0));
    auto& sunLight = sun.addComponent<hr::Light>(hr::LightType::Directional, Color(1.0f, 0.88f, 0.72f), 1.1f);
    // What a dark zone fades back to when the truck drives out.
    BrightLook bright;
    // Read back only after the sky, fog and sun are set, as the copy must hold this country's
    // look. Every level's dark zones get the same copy, with a pointer to the one sun.
    bright.sky = hr::RenderSettings::skybox();
    bright.sun = &sunLight;
    bright.sunColor = sunLight.color;
    bright.sunIntensity = sunLight.intensity;
    bright.fog = hr::RenderSettings::fogColor();
    bright.fogDensity = hr::RenderSettings::fogDensity();

    auto data =
        std::make_shared<hr::TerrainData>(ground.resolution, Vec3{ground.size, ground.heightRange, ground.size});
    std::vector<float> h01(ground.heights.size());
    // The terrain data takes heights as fractions of its range: 6 m in a range of 24 m becomes
    // 0.25. heightRange must not be zero.
    for (size_t k = 0; k < h01.size(); ++k) h01[k] = ground.heights[k] / ground.heightRange;
    data->setHeights(h01);
    data->setTerrainLayers({{textures::dirt(), {10, 10}, {0, 0}}, {textures::grass(), {14, 14}, {0, 0}}});
    hr::GameObject& terrain = world.create("Terrain");
    // Half the size is taken off X and Z so that the terrain lies centred on the world's origin,
    // and baseHeight lifts the whole of it. The renderer and the collider share one data object,
    // so the ground seen is the ground driven on.
    terrain.transform().setPosition({-ground.size / 2, ground.baseHeight, -ground.size / 2});
    terrain.addComponent<hr::Terrain>(data);
    terrain.addComponent<hr::TerrainCollider>(data).setMaterial(hr::PhysicMaterial::make("Dirt", 0.85f));
    out.terrain = &terrain;

    // Taken in turn by the number of cars built so far. The 7 in the modulo below is the length of
    // this list and has to change with it.
    static const Color carPaints[] = {Color::hex(0x3a6fd8), Color::hex(0x2fa84a), Color::hex(0xe6e6ea),
                                      Color::hex(0x8a2be2), Color::hex(0x202428), Color::hex(0xd83a3a),
                                      Color::hex(0x18a0a8)};
    const float roadWidth = levels.terrain.roadWidth;
    const TowCarShape carShape;
    const float standLift = vehicle.truck.wheelRadius + kTowStartLift;
    auto roadMat = lit(Color(0.92f, 0.9f, 0.86f, 1), textures::road());
    for (const TowLevel& tl : levels.levels) {
        const RouteLayout& l = tl.path;
        const std::string k = std::to_string(l.index);
        hr::GameObject& level = world.create("Level_" + k);
        world.create("Road", level).addComponent<hr::MeshRenderer>(roadMesh(l, ground, roadWidth), roadMat);

        hr::GameObject& cps = world.create("CheckPoints", level);
        cps.setTag("CheckPoints");
        int gate = 0;
        bool first = true;
        auto ground3 = [&](Vec2 p) { return Vec3{p.x, ground.heightAt(p.x, p.y), p.y}; };
        // Only the points between the ends can carry a gate or the parking zone: the first is the
        // start and the last gets the end point. Going through them in route order is what puts
        // the children of the holder in driving order.
        for (int at = 1; at + 1 < int(l.route.size()); ++at) {
            Vec2 in = unit(l.route[size_t(at)] - l.route[size_t(at) - 1]);
            // The mean of the directions into and out of the point, so a gate on a bend faces
            // halfway round it: arriving along (0, 1) and leaving along (1, 0) gives a heading of
            // 45 degrees.
            Vec2 along = unit(in + unit(l.route[size_t(at) + 1] - l.route[size_t(at)]));
            // Tested before the gates, so a park point that is also listed as a checkpoint gets
            // the zone and no gate. The zone uses the arriving direction, as does the waiting car,
            // which keeps the two parallel.
            if (at == tl.park) {
                Vec2 c = l.route[size_t(at)] - rightOf(in) * kParkZoneSide;
                hr::GameObject& zone = world.create("Bus_Park", cps);
                zone.setTag("Bus_Park");
                zone.transform().setPosition(ground3(c));
                zone.transform().setRotation(hr::Quat::euler(0, yawOf(in), 0));
                buildParkZone(zone);
                zone.setActive(first);
                first = false;
                continue;
            }
            bool isGate = false;
            for (int g : l.checkpoints) isGate = isGate || g == at;
            if (!isGate) continue;
            // Numbers count gates, not route points, and the parking zone uses none: gates before
            // and after it are still P1 and P2.
            hr::GameObject& g = world.create("P" + std::to_string(++gate), cps);
            g.setTag("CheckPoints");
            g.transform().setPosition(ground3(l.route[size_t(at)]));
            g.transform().setRotation(hr::Quat::euler(0, yawOf(along), 0));
            buildGate(g, roadWidth, first);
            g.setActive(first);
            first = false;
        }
        // Needs at least two route points, since the heading comes from the last stretch of road.
        const Vec2 endAt = l.route.back(), endDir = unit(endAt - l.route[l.route.size() - 2]);
        hr::GameObject& end = world.create("EndPoint", cps);
        end.setTag("EndPoint");
        end.transform().setPosition(ground3(endAt));
        end.transform().setRotation(hr::Quat::euler(0, yawOf(endDir), 0));
        buildEndPoint(end, roadWidth);
        end.setActive(false);

        for (size_t w = 0; w < l.water.size(); ++w)
            buildPond(level, int(w), l.water[w], pondSurface(levels.terrain, l.water[w]));
        int serial = 0;
        // The tow country's houses and trees are the farmland's.
        for (const RouteProp& p : l.props) buildPropGroup(level, l, p, ground, landSetting("farmland"), serial);
        buildDarkZones(level, l, ground, bright, roadWidth);
        level.setActive(false);
        out.Level.push_back(&level);

        const Vec2 s = l.route.front();
        hr::GameObject& start =
            pose(world, "PlayerStartingPoint_" + k, ground3(s) + Vec3{0, standLift, 0}, l.startYaw());
        out.PlayerStartingPoint.push_back(&start);
        out.SetLevelTime.push_back(l.time);

        // A level without a car still adds a pose, the start pose with its lift already included,
        // so TruckSetPos keeps the same index as Level. JoinCars gets no entry here, so its index
        // counts only the pull levels.
        if (!tl.pullsCar()) {
            out.TruckSetPos.push_back(&pose(world, "TruckSetPos_" + k, start.transform().position(), l.startYaw()));
            continue;
        }
        // The car waits in the right lane just behind the park point, facing on along the road; the
        // hook-up pose puts the vehicle in front of it with its lift arm's fork at the car's bumper.
        const Vec2 in = unit(l.route[size_t(tl.park)] - l.route[size_t(tl.park) - 1]);
        // Driving along +Z with the park point at (0, 100), the car stands at (2.6, 96) and the
        // zone's centre lies at (-2.5, 100), in the other lane.
        const Vec2 carAt = l.route[size_t(tl.park)] + rightOf(in) * kParkCarSide - in * kParkCarBack;
        const float yaw = yawOf(in);
        // The name and the paint both use the size of JoinCars before this car is added, so the
        // first car is JoinCars_0 in the first paint.
        hr::GameObject& car = buildTowCar(
            world, "JoinCars_" + std::to_string(out.JoinCars.size()), carPaints[out.JoinCars.size() % 7],
            ground3(carAt) + Vec3{0, carShape.wheelRadius + 0.02f, 0}, hr::Quat::euler(0, yaw, 0), carShape);
        car.setActive(false);
        out.JoinCars.push_back(&car);
        // Distance from the vehicle's origin, taken as midway between the axles, to its rear
        // bumper: a wheelbase of 3 m gives 1.5 + 0.85 = 2.35 m.
        const float rearOverhang = vehicle.truck.wheelbase * 0.5f + 0.85f;
        // Car front, lift arm, overhang and a 5 cm gap add up along the road. With that 2.35 m
        // overhang the vehicle's origin lies 3.9 m ahead of the car's front.
        const Vec2 truckAt = carAt + in * (carShape.front() + kLiftArmLength + rearOverhang + 0.05f);
        out.TruckSetPos.push_back(&pose(world, "TruckSetPos_" + k, ground3(truckAt) + Vec3{0, standLift, 0}, yaw));
    }
    return out;
}

}  // namespace content
