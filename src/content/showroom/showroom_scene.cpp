/*
 * Lays out a yard, parks one drivable truck in it for each garage entry, then wires a camera, a
 * level manager and a small canvas to them. The trucks are spawned before the camera because the
 * orbit needs one of their roots as its target. The canvas's ShowroomFocus takes its names from
 * the same garageTrucks() list the trucks were spawned from, so names and trucks share one order.
 * Yard and trucks both place themselves by kBay, which keeps the painted lines midway between
 * neighbours when the spacing changes.
 */
#include "content/showroom/showroom_scene.h"

#include <string>

#include "behaviours/camera_default.h"
#include "behaviours/level_manager.h"
#include "behaviours/player_truck.h"
#include "content/kit/hud_parts.h"
#include "content/kit/prop_kit.h"
#include "content/kit/scene_parts.h"
#include "content/kit/textures.h"
#include "content/kit/truck_drive.h"
#include "content/kit/trucks.h"
#include "menu/showroom_focus.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/vehicles/mobile_controls.h"
#include "platform/vehicles/player_vehicle.h"
#include "shell/scene_ids.h"

namespace content {
namespace {

using hr::Color;
using hr::Vec3;

constexpr float kBay = 12;       // metres between parked trucks: room to walk round one
constexpr float kYardHalf = 45;  // the yard is twice this across

void buildYard(hr::World& world) {
    hr::RenderSettings::setSkybox(hr::RenderSettings::makeSkyMaterial(Color::hex(0x4a8fd8), Color::hex(0xd8e8f2)));
    hr::RenderSettings::setFog(true);
    hr::RenderSettings::setFogColor(Color::hex(0xd0e0ea));
    hr::RenderSettings::setFogDensity(0.006f);
    hr::RenderSettings::setAmbientLight(Color(0.45f, 0.47f, 0.52f));
    hr::GameObject& sun = world.create("Sun");
    sun.transform().setRotation(hr::Quat::euler(52, -30, 0));
    sun.addComponent<hr::Light>(hr::LightType::Directional, Color(1.0f, 0.96f, 0.9f), 1.05f);

    hr::GameObject& yard = world.create("Yard");
    auto concrete = hr::Material::create(Color::white(), hr::Texture::noise(Color::hex(0x64676c), 0.1f, 64, 5));
    concrete->setTextureScale("_MainTex", {40, 40});
    // The floor is 130 m across, so it reaches 65 m from the centre. That is 20 m past the kerb
    // line at 45, enough to carry the fences at 47 and the origins of the two sheds at 57 and 59.
    hr::GameObject& floor =
        part(yard, "Floor", hr::Mesh::plane({2 * kYardHalf + 40, 2 * kYardHalf + 40}), concrete, {0, 0, 0});
    // The collider is 1 m thick and centred half a metre down, so its top face lies at y = 0,
    // level with the visible plane.
    floor.addComponent<hr::BoxCollider>(Vec3{2 * kYardHalf + 40, 1, 2 * kYardHalf + 40}, Vec3{0, -0.5f, 0});

    // Painted bays: a line either side of every truck.
    auto paint = hr::Material::create(Color::hex(0xf2f2ea));
    auto line = hr::Mesh::box({0.18f, 0.02f, 8.0f});
    // Six lines bound five bays: k - 2.5 puts them at x = -30, -18, -6, 6, 18 and 30, while trucks
    // stand at -24 to 24 in steps of 12. The centre height of 0.01 is half the line's thickness,
    // so its top shows 2 cm above the floor instead of flickering in the same plane.
    for (int k = 0; k <= 5; ++k) part(yard, "BayLine", line, paint, {(float(k) - 2.5f) * kBay, 0.01f, 0});

    // A kerb round the yard keeps a test drive inside; fences, lamps and sheds behind it.
    auto kerbMat = hr::Material::create(Color::white(), textures::stripes());
    kerbMat->setTextureScale("_MainTex", {20, 1});
    for (int side = 0; side < 4; ++side) {
        bool alongX = side < 2;
        // Sides 0 and 1 run along x at z = -45 and 45; sides 2 and 3 run along z at x = -45 and
        // 45.
        float at = (side % 2 ? 1.0f : -1.0f) * kYardHalf;
        Vec3 size = alongX ? Vec3{2 * kYardHalf, 0.6f, 0.8f} : Vec3{0.8f, 0.6f, 2 * kYardHalf};
        hr::GameObject& kerb =
            part(yard, "Kerb", hr::Mesh::box(size), kerbMat, alongX ? Vec3{0, 0.3f, at} : Vec3{at, 0.3f, 0});
        // Uses the same size as the mesh. At 0.6 m high and centred at 0.3, the kerb stands
        // exactly on the floor.
        kerb.addComponent<hr::BoxCollider>(size);
        // Fence panels stand 2 m outside the kerb line, every 4.4 m from -41; the twentieth and
        // last is at 42.6, just under the limit of 43.
        for (float d = -kYardHalf + 4; d < kYardHalf - 2; d += 4.4f) {
            Vec3 p = alongX ? Vec3{d, 0, at + (at > 0 ? 2.0f : -2.0f)} : Vec3{at + (at > 0 ? 2.0f : -2.0f), 0, d};
            placeProp(yard, PropModel::Fence, "Fence", p, alongX ? 90.0f : 0.0f);
        }
        // Four lamps a side, at -35, -15, 5 and 25; the next step would be 45, which the strict
        // comparison leaves out. The factor 0.96 puts them at 43.2, on the yard's side of the kerb
        // line. The yaw depends on the side, so a lamp stands the same way to its own kerb on all
        // four.
        for (float d = -kYardHalf + 10; d < kYardHalf; d += 20) {
            Vec3 p = alongX ? Vec3{d, 0, at * 0.96f} : Vec3{at * 0.96f, 0, d};
            placeProp(yard, PropModel::Lamp, "Lamp", p, alongX ? (at > 0 ? 180.0f : 0.0f) : (at > 0 ? -90.0f : 90.0f));
        }
    }
    placeProp(yard, PropModel::Shed, "Office", {-20, 0, kYardHalf + 12}, 0);
    placeProp(yard, PropModel::Barn, "Workshop", {16, 0, kYardHalf + 14}, 0);
    // Seven trees 16 m apart from x = -48 to 48. Every third one (k = 0, 3, 6) is a pine, and each
    // is turned 40 degrees further than the last so the row does not look repeated.
    for (int k = 0; k < 7; ++k)
        placeProp(yard, k % 3 ? PropModel::Tree : PropModel::Pine, "Tree", {-48.0f + float(k) * 16, 0, kYardHalf + 30},
                  float(k * 40));
    placeProp(yard, PropModel::Sign, "Sign", {-kBay * 2.5f - 3, 0, 5}, 180);
}

}  // namespace

void buildShowroomScene(hr::World& world) {
    buildYard(world);

    // The five trucks, noses to the camera, each drivable once the camera follows it.
    std::vector<hr::GameObject*> parked;
    for (const content::TruckEntry& sheet : garageTrucks()) {
        // Slots count from 0, so slot 2 stands at x = 0 and slot 0 at -24. The height follows the
        // truck's own wheel radius, so larger wheels start higher above the floor.
        Vec3 at{(float(sheet.slot) - 2) * kBay, sheet.wheelRadius + 0.35f, 0};
        PlayerTruck truck = spawnPlayerTruck(world, driveSettings(sheet), at, hr::Quat::euler(0, 180, 0),
                                             "Vehicle" + std::to_string(sheet.slot + 1));
        hr::GameObject& root = *truck.rig.root;
        root.setTag("Vehicle");
        markPlayerBody(root);
        // Parked with the lights off; the drive model lights them once the truck is driven.
        for (hr::Light* l : truck.rig.rearLights)
            if (l) l->intensity = 0;
        parked.push_back(&root);
    }

    hr::GameObject& cam = world.create("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 4, 10});
    auto& camera = cam.addComponent<hr::Camera>();
    camera.fieldOfView = 50;
    camera.farClipPlane = 400;
    auto& orbit = cam.addComponent<CameraDefault>();
    orbit.Distance = 8;
    orbit.DistanceMin = 5;
    orbit.DistanceMax = 18;
    orbit.Y_MinLimit = 2;  // never under the yard's floor
    orbit.Y_MaxLimit = 65;
    // Five trucks give index 2, the third in garage order. Without the check an empty garage would
    // read past the end of the vector; with it the target is simply left unset.
    if (!parked.empty()) orbit.TargetLookAt = parked[parked.size() / 2];

    world.create("LevelManager").addComponent<LevelManager>().pickOnTap = true;

    // Clear of the banners the garage leaves up; BACK is what Escape and a phone's back key press.
    hr::GameObject& canvas = hr::ui::canvas(world, "Canvas");
    canvas.getComponent<hr::Canvas>()->keepInSafeArea = true;
    auto& focus = canvas.addComponent<ShowroomFocus>();
    // Filled in the order of the spawn loop above, so entry k names parked truck k. Reordering or
    // filtering one loop means doing the same in the other.
    for (const TruckEntry& t : garageTrucks()) focus.truckNames.push_back(t.name);
    auto& back =
        hr::ui::button(canvas, "Back", "BACK", hr::ui::kTopLeft, {40, -40}, {260, 120}, hr::ui::palette::kBlue);
    back.isCancel = true;
    bind(back, focus, &ShowroomFocus::BackToGarage);
    auto& name = hr::ui::text(canvas, "TruckName", "", hr::ui::kTop, {0, -40}, {900, 100}, 72, Color::hex(0xffc83d));
    name.outlineColor = Color(0, 0, 0, 0.8f);
    focus.TruckName = &name;
    auto& hint =
        hr::ui::text(canvas, "Hint", "DRAG TO WALK ROUND  -  WHEEL OR PINCH TO ZOOM  -  TAP A TRUCK TO DRIVE IT",
                     hr::ui::kTop, {0, -175}, {1700, 60}, 34);
    hint.outlineColor = Color(0, 0, 0, 0.8f);
}

}  // namespace content
