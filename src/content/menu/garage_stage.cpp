#include "content/menu/garage_stage.h"

#include <string>

#include "behaviours/scene_props.h"
#include "content/kit/scene_parts.h"
#include "content/kit/textures.h"
#include "content/kit/truck_models.h"
#include "content/kit/trucks.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture.h"

namespace content::menu {
namespace {}  // namespace

GarageStage buildGarageStage(hr::World& world, const std::vector<content::TruckEntry>& trucks) {
    // Camera: a low three-quarter view; the platform lands right of the screen's centre.
    hr::GameObject& cam = world.create("Main Camera");
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<hr::Camera>();
    camera.fieldOfView = 38;
    cam.transform().setPosition({-2.3f, 2.6f, -10.2f});
    cam.transform().lookAt({-2.1f, 0.95f, 0});

    hr::RenderSettings::setSkybox(
        hr::RenderSettings::makeSkyMaterial(hr::Color::hex(0x0b1630), hr::Color::hex(0x1d3a66)));
    hr::RenderSettings::setAmbientLight(hr::Color{0.42f, 0.45f, 0.55f, 1});
    hr::GameObject& sun = world.create("Key Light");
    sun.addComponent<hr::Light>(hr::LightType::Directional, hr::Color{1, 0.96f, 0.9f, 1}, 1.05f);
    sun.transform().setEulerAngles({48, 35, 0});
    for (float x : {-6.0f, 6.0f}) {
        hr::GameObject& lamp = world.create("Spot", &world.create("Lamps").transform());
        lamp.transform().setPosition({x, 5.5f, -3.0f});
        auto& l = lamp.addComponent<hr::Light>(hr::LightType::Point, hr::Color{1.0f, 0.85f, 0.6f, 1}, 3.0f);
        l.range = 14;
    }

    // Showroom: a dark tiled floor, a back wall with lit panels, and the platform.
    hr::GameObject& room = world.create("Showroom");
    auto floorMat = hr::Material::create(
        hr::Color::white(), hr::Texture::checker(hr::Color::hex(0x2a3140), hr::Color::hex(0x232936), 64, 8));
    // 60 m wide, in tiles of one checker repeat each, so each tile is shaded only with the lamps
    // that reach it (the sides and the strip along the wall get one lamp or none). It ends under the
    // back wall: nothing in front of the wall sees past it.
    auto floorTile = hr::Mesh::plane({10, 10});
    auto wallStrip = hr::Mesh::plane({10, 2}, {1, 0.2f});
    for (int i = 0; i < 6; ++i) {
        const float x = float(i) * 10 - 25;
        for (int j = 0; j < 4; ++j)
            part(world, "Floor", &room.transform(), floorTile, floorMat, {x, 0, float(j) * 10 - 25});
        part(world, "Floor", &room.transform(), wallStrip, floorMat, {x, 0, 11});
    }
    auto wall = hr::Material::create(hr::Color::hex(0x1a2236));
    part(world, "BackWall", &room.transform(), hr::Mesh::box({60, 14, 0.4f}), wall, {0, 7, 12});
    auto glow = hr::Material::create(hr::Color::hex(0xffa53a));
    glow->unlit = true;
    for (int k = -3; k <= 3; ++k)
        part(world, "Stripe", &room.transform(), hr::Mesh::box({3.2f, 0.16f, 0.1f}), glow,
             {float(k) * 4.5f, 4.6f, 11.75f});
    auto hazard = hr::Material::create(hr::Color::white(), textures::stripes());
    part(world, "Kerb", &room.transform(), hr::Mesh::box({60, 0.3f, 0.8f}), hazard, {0, 0.15f, 11.4f});

    auto metal = hr::Material::create(hr::Color::hex(0x59606e));
    auto rim = hr::Material::create(hr::Color::hex(0xff8a1e));
    rim->unlit = true;
    part(world, "PlatformRim", &room.transform(), hr::Mesh::cylinder(4.15f, 0.16f, hr::Axis::Y, 64), rim,
         {0, 0.08f, 0});
    hr::GameObject& platform = part(world, "Platform", &room.transform(),
                                    hr::Mesh::cylinder(4.0f, 0.3f, hr::Axis::Y, 64), metal, {0, 0.15f, 0});
    hr::GameObject& turn = world.create("Turntable", &platform.transform());
    turn.transform().setLocalPosition({0, 0.15f, 0});
    turn.transform().setLocalEulerAngles({0, 140, 0});
    turn.addComponent<RotateCar>();

    GarageStage stage;
    for (int k = 0; k < 5; ++k) {
        content::TruckEntry look;
        for (const content::TruckEntry& t : trucks)
            if (t.slot == k) look = t;
        hr::GameObject& v = buildTruckModel(world, look, "Vehicle" + std::to_string(k + 1), &turn.transform());
        v.setActive(k == 0);
        stage.vehicles[size_t(k)] = &v;
    }
    return stage;
}

}  // namespace content::menu
