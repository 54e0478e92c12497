/*
 * Builds the scenery behind the tow menu and hands back the two vehicle displays that the menu
 * switches between. Camera, sky and lights come first, then the yard, then a fixed platform with a
 * turntable on it. Both displays and the showcase, a vehicle with a car behind it, hang under that
 * turntable and so turn together. The displays start hidden, and a StandIn component is given them
 * along with the showcase, which fills the platform while neither is shown. The vehicles come from
 * the tow vehicle data, with a default one wherever the list is too short.
 */
#include "content/tow/tow_menu_stage.h"

#include <string>
#include <vector>

#include "behaviours/scene_props.h"
#include "content/kit/scene_parts.h"
#include "content/kit/textures.h"
#include "content/tow/tow_vehicles.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture.h"
#include "tow/stand_in.h"

namespace content::tow {
namespace {

/// A small hatchback on its wheels (display only), the kind of car the tow missions bring in.
hr::GameObject& buildTowedCarModel(hr::World& world, std::string name, hr::Transform* parent) {
    // Each material is created once and shared by the parts that use it, so changing one recolours
    // all of them.
    auto paint = hr::Material::create(hr::Color::hex(0x3b7fd4));
    auto glass = hr::Material::create(hr::Color::hex(0x1b2a38));
    auto tyre = hr::Material::create(hr::Color::hex(0x1a1a1c));
    auto hub = hr::Material::create(hr::Color::hex(0xb8bcc4));
    hr::GameObject& root = world.create(std::move(name), parent);
    // The box is 0.6 high with its centre at 0.65, so the body spans 0.35 to 0.95 above the
    // ground.
    hr::GameObject& body =
        part(world, "Body", &root.transform(), hr::Mesh::box({1.75f, 0.6f, 3.9f}), paint, {0, 0.65f, 0});
    // Positioned relative to the body: the centre lies at 0.65 + 0.55 = 1.2, so the underside at
    // 0.925 sinks slightly into the body and no gap shows.
    hr::GameObject& top =
        part(world, "Top", &body.transform(), hr::Mesh::box({1.55f, 0.55f, 2.0f}), paint, {0, 0.55f, -0.3f});
    // The cabin's front face is at z = 1.0 and the pane reaches from 0.99 to 1.03, so it stands
    // out of the paint and does not flicker against it.
    part(world, "Windscreen", &top.transform(), hr::Mesh::box({1.4f, 0.45f, 0.04f}), glass, {0, 0.02f, 1.01f});
    for (float side : {-1.0f, 1.0f})
        part(world, "Window", &top.transform(), hr::Mesh::box({0.04f, 0.38f, 1.6f}), glass, {side * 0.78f, 0.05f, 0});
    hr::GameObject& wheels = world.create("Wheels", root);
    for (float z : {1.25f, -1.25f})
        for (float side : {-1.0f, 1.0f}) {
            // The height of the axle equals the wheel's radius of 0.34, so the tyres just touch y
            // = 0. Change both together.
            hr::GameObject& w = part(world, "Wheel", &wheels.transform(),
                                     hr::Mesh::cylinder(0.34f, 0.24f, hr::Axis::X, 28), tyre, {side * 0.8f, 0.34f, z});
            // The hub is 0.26 wide in a tyre of 0.24, so it shows by 0.01 on either side.
            part(world, "Hub", &w.transform(), hr::Mesh::cylinder(0.19f, 0.26f, hr::Axis::X, 20), hub, {0, 0, 0});
        }
    return root;
}

}  // namespace

// The objects belong to the world; the returned struct only points at them, so it is of no use
// after the world is gone.
TowMenuStage buildTowMenuStage(hr::World& world) {
    // Camera: a low three-quarter view from the yard gate; the platform lands right of centre.
    hr::GameObject& cam = world.create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<hr::Camera>().fieldOfView = 40;
    cam.transform().setPosition({-3.9f, 3.7f, -13.8f});
    // The aim is 3.3 to the left of the platform's centre, which leaves the left of the screen for
    // the title and the cards.
    cam.transform().lookAt({-3.3f, 1.0f, 0});

    hr::RenderSettings::setSkybox(
        hr::RenderSettings::makeSkyMaterial(hr::Color::hex(0x2a1f3d), hr::Color::hex(0xe0884a)));
    hr::RenderSettings::setAmbientLight(hr::Color{0.45f, 0.42f, 0.48f, 1});
    hr::GameObject& sun = world.create("Key Light");
    sun.addComponent<hr::Light>(hr::LightType::Directional, hr::Color{1, 0.85f, 0.7f, 1}, 1.0f);
    sun.transform().setEulerAngles({40, -30, 0});
    for (float x : {-7.0f, 7.0f}) {
        hr::GameObject& lamp = world.create("Floodlight", &world.create("Lamps").transform());
        lamp.transform().setPosition({x, 6.0f, -2.0f});
        auto& l = lamp.addComponent<hr::Light>(hr::LightType::Point, hr::Color{1.0f, 0.9f, 0.7f, 1}, 3.2f);
        l.range = 16;
    }

    // The yard: cracked asphalt, a corrugated wall at the back with hazard kerbs, stacked tyres.
    hr::GameObject& yard = world.create("Yard");
    auto asphalt = hr::Material::create(
        hr::Color::white(), hr::Texture::checker(hr::Color::hex(0x34363b), hr::Color::hex(0x2d2f33), 64, 8));
    asphalt->setTextureScale("_MainTex", {8, 8});
    part(world, "Ground", &yard.transform(), hr::Mesh::plane({80, 80}), asphalt, {0, 0, 0});
    auto wall = hr::Material::create(hr::Color::hex(0x4a5466));
    // Thirteen panels, centred from x = -24 to 24. Each is 3.9 wide on a step of 4, so a narrow
    // 0.1 seam shows between neighbours.
    for (int k = -6; k <= 6; ++k)
        part(world, "WallPanel", &yard.transform(), hr::Mesh::box({3.9f, 6, 0.3f}), wall, {float(k) * 4.0f, 3, 14});
    auto hazard = hr::Material::create(hr::Color::white(), textures::stripes());
    part(world, "Kerb", &yard.transform(), hr::Mesh::box({60, 0.4f, 0.8f}), hazard, {0, 0.2f, 13.2f});
    auto sign = hr::Material::create(hr::Color::hex(0xffa21a));
    // Unlit, so the sign keeps its full colour whatever the dim lights do.
    sign->unlit = true;
    part(world, "SignBoard", &yard.transform(), hr::Mesh::box({10, 1.2f, 0.1f}), sign, {2, 5.2f, 13.8f});
    // The tyres stand by the crates at the right: at the left they stood behind the menu's title and
    // buttons, where a dark stack read as a stray black shape.
    auto rubber = hr::Material::create(hr::Color::hex(0x1c1c1f));
    // Centres at 0.18, 0.54, 0.90 and 1.26: a step of 0.36 for tyres 0.35 high keeps their faces
    // from touching.
    for (int k = 0; k < 4; ++k)
        part(world, "TyreStack", &yard.transform(), hr::Mesh::cylinder(0.55f, 0.35f, hr::Axis::Y, 24), rubber,
             {11.0f, 0.18f + 0.36f * float(k), 9.5f});
    auto crate = hr::Material::create(hr::Color::hex(0x8a6a3f));
    part(world, "Crate", &yard.transform(), hr::Mesh::box({1.4f, 1.4f, 1.4f}), crate, {8.5f, 0.7f, 7.5f});
    // Rests on the larger crate, whose top is at 1.4: 1.95 less half of 1.1 is 1.4.
    part(world, "Crate", &yard.transform(), hr::Mesh::box({1.1f, 1.1f, 1.1f}), crate, {8.7f, 1.95f, 7.4f});

    // The platform with its turning top.
    auto metal = hr::Material::create(hr::Color::hex(0x59606e));
    auto rim = hr::Material::create(hr::Color::hex(0xffa21a));
    rim->unlit = true;
    // Wider than the platform by 0.15 and only 0.16 high against 0.3, so it shows as a bright ring
    // around the foot.
    part(world, "PlatformRim", &yard.transform(), hr::Mesh::cylinder(5.15f, 0.16f, hr::Axis::Y, 64), rim,
         {0, 0.08f, 0});
    hr::GameObject& platform = part(world, "Platform", &yard.transform(),
                                    hr::Mesh::cylinder(5.0f, 0.3f, hr::Axis::Y, 64), metal, {0, 0.15f, 0});
    // An empty object on the platform's upper face: the platform's centre at 0.15 plus 0.15 gives
    // 0.3. RotateCar is attached here and not to the platform, so what stands on top is turned
    // while the platform stays still.
    hr::GameObject& turn = world.create("Turntable", &platform.transform());
    turn.transform().setLocalPosition({0, 0.15f, 0});
    turn.transform().setLocalEulerAngles({0, 140, 0});
    turn.addComponent<RotateCar>();

    // The two displays, in "CarNo" order, from the tow vehicles' data.
    TowMenuStage stage;
    // Pointers to the struct's fields, so the loop can fill them by index. Their order ties
    // vehicle 0 to tractor1 and vehicle 1 to tractor2.
    hr::GameObject** displays[] = {&stage.tractor1, &stage.tractor2};
    const std::vector<TowVehicle>& vehicles = towVehicles();
    for (size_t k = 0; k < 2; ++k) {
        const TowVehicle sheet = k < vehicles.size() ? vehicles[k] : TowVehicle{};
        hr::GameObject& v = buildTowVehicleModel(world, sheet, "Tractor" + std::to_string(k + 1), &turn.transform());
        v.setActive(false);
        *displays[k] = &v;
    }

    // The centre piece: the first vehicle with a car behind it, ready to be hooked up.
    hr::GameObject& showcase = world.create("Showcase", &turn.transform());
    const TowVehicle first = vehicles.empty() ? TowVehicle{} : vehicles[0];
    // The vehicle moves 1.9 forward and the car 3.3 back, so the pair is spread around the turning
    // centre. The car is 3.9 long, which puts its nose at -3.3 + 1.95 = -1.35.
    buildTowVehicleModel(world, first, "Wrecker", &showcase.transform()).transform().setLocalPosition({0, 0, 1.9f});
    hr::GameObject& car = buildTowedCarModel(world, "TowedCar", &showcase.transform());
    car.transform().setLocalPosition({0, 0, -3.3f});
    // The component sits on the yard, which stays active, and not on the showcase that it shows
    // and hides.
    auto& standIn = yard.addComponent<StandIn>();
    standIn.standIn = &showcase;
    standIn.displays = {stage.tractor1, stage.tractor2};
    return stage;
}

}  // namespace content::tow
