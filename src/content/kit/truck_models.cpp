/*
 * Assembles a pickup from boxes and cylinders, placed by the truck entry's length, width, wheel
 * radius, wheelbase and track plus fixed margins. The body, cab, bed, wheels and arches hang under
 * one root with the ground at y = 0 and the front towards +Z. Smaller pieces are children of the
 * body, cab or bed box and are placed from that box's centre. Materials are made once per call and
 * shared between parts, so changing one later changes each part that uses it.
 */
#include "content/kit/truck_models.h"

#include <algorithm>
#include <memory>

#include "content/kit/scene_parts.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace content {
namespace {

// Only the upper end is capped, so f must not be negative; alpha is kept as it is.
hr::Color shade(hr::Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

}  // namespace

hr::GameObject& buildTruckModel(hr::World& world, const TruckEntry& t, std::string name, hr::Transform* parent) {
    hr::GameObject& root = world.create(std::move(name), parent);

    auto paint = hr::Material::create(t.body);
    auto cabPaint = hr::Material::create(t.cab);
    auto trim = hr::Material::create(t.trim);
    auto glass = hr::Material::create(hr::Color::hex(0x1b2a38));
    auto tyre = hr::Material::create(hr::Color::hex(0x1a1a1c));
    auto hub = hr::Material::create(hr::Color::hex(0xb8bcc4));
    auto lamp = hr::Material::create(hr::Color::hex(0xfff4c8));
    lamp->unlit = true;
    auto tail = hr::Material::create(hr::Color::hex(0xe0241c));
    tail->unlit = true;

    // Proportions of a full-size pickup, scaled to the truck's length, width and wheels.
    const float L = t.length, W = t.width, r = t.wheelRadius;
    // Lengths run along z from the truck's middle. A 5 m truck has its front at 2.5, the cab from
    // 1.3 back to -0.2 and its rear at -2.5.
    const float front = L * 0.5f, rear = -L * 0.5f;
    // Heights build up from the wheel radius: 0.4 gives a sill at 0.42, a beltline at 1.04 and a
    // roof at 1.82.
    const float sill = r * 1.05f;         // underside of the body
    const float beltline = sill + 0.62f;  // top of the body, hood and bed walls
    const float hoodLength = L * 0.24f, cabLength = L * 0.30f;
    const float cabFront = front - hoodLength, cabBack = cabFront - cabLength;
    const float roof = beltline + 0.78f;

    // Body: the lower shell from bumper to bumper, a hood a little lower than the beltline.
    hr::GameObject& body = boxPart(root, "Body", {0, sill + 0.22f, 0}, {W, 0.44f, L - 0.1f}, paint);
    boxPart(body, "Hood", {0, beltline - 0.06f - (sill + 0.22f), front - hoodLength * 0.5f - 0.05f},
            {W * 0.98f, 0.28f, hoodLength - 0.1f}, paint);
    boxPart(body, "Grille", {0, beltline - 0.25f - (sill + 0.22f), front - 0.02f}, {W * 0.7f, 0.3f, 0.08f}, trim);
    for (float side : {-1.0f, 1.0f}) {
        boxPart(body, side < 0 ? "Headlight_L" : "Headlight_R",
                {side * W * 0.39f, beltline - 0.2f - (sill + 0.22f), front}, {W * 0.16f, 0.14f, 0.06f}, lamp);
        boxPart(body, side < 0 ? "Taillight_L" : "Taillight_R",
                {side * W * 0.44f, beltline - 0.18f - (sill + 0.22f), rear + 0.02f}, {W * 0.1f, 0.22f, 0.06f}, tail);
    }
    // This height is already relative to the shell's centre, so nothing is subtracted.
    boxPart(body, "BumperFront", {0, -0.12f, front + 0.02f}, {W * 1.02f, 0.2f, 0.16f}, trim);
    boxPart(body, "BumperRear", {0, -0.12f, rear - 0.02f}, {W * 1.02f, 0.2f, 0.16f}, trim);

    // Cab: the passenger box with its glass set a hair proud of the paint.
    const float cabHeight = roof - beltline + 0.06f, cabY = beltline - 0.03f + cabHeight * 0.5f;
    hr::GameObject& cab =
        boxPart(root, "Cab", {0, cabY, (cabFront + cabBack) * 0.5f}, {W * 0.94f, cabHeight, cabLength}, cabPaint);
    // The pane's centre is 0.01 outside the cab's face and the pane is 0.04 thick, so it stands
    // out by 0.03; flush faces would flicker against the paint.
    boxPart(cab, "Windscreen", {0, 0.08f, cabLength * 0.5f + 0.01f}, {W * 0.8f, cabHeight * 0.6f, 0.04f}, glass);
    boxPart(cab, "RearWindow", {0, 0.1f, -cabLength * 0.5f - 0.01f}, {W * 0.7f, cabHeight * 0.45f, 0.04f}, glass);
    for (float side : {-1.0f, 1.0f})
        boxPart(cab, side < 0 ? "Window_L" : "Window_R", {side * (W * 0.47f + 0.01f), 0.08f, 0.05f},
                {0.04f, cabHeight * 0.55f, cabLength * 0.8f}, glass);
    boxPart(cab, "RoofLights", {0, cabHeight * 0.5f + 0.04f, cabLength * 0.3f}, {W * 0.5f, 0.07f, 0.12f}, lamp);

    // Bed: an open box behind the cab, floor in the trim colour.
    const float bedLength = cabBack - rear - 0.05f, bedZ = rear + 0.05f + bedLength * 0.5f;
    // The walls stand on top of the shell, at sill + 0.44, and end 0.02 above the beltline.
    const float wallH = beltline - (sill + 0.44f) + 0.02f, wallY = sill + 0.44f + wallH * 0.5f;
    hr::GameObject& bed = boxPart(root, "Bed", {0, sill + 0.45f, bedZ}, {W * 0.9f, 0.04f, bedLength}, trim);
    for (float side : {-1.0f, 1.0f})
        boxPart(bed, side < 0 ? "Wall_L" : "Wall_R", {side * (W * 0.5f - 0.04f), wallY - (sill + 0.45f), 0},
                {0.08f, wallH, bedLength}, paint);
    boxPart(bed, "Tailgate", {0, wallY - (sill + 0.45f), -bedLength * 0.5f + 0.04f}, {W, wallH, 0.08f}, paint);
    boxPart(bed, "Headboard", {0, wallY - (sill + 0.45f) + 0.05f, bedLength * 0.5f - 0.04f},
            {W * 0.9f, wallH + 0.1f, 0.06f}, trim);

    // Wheels: tyres across X with bright hubs; the front axle sits under the hood.
    hr::GameObject& wheels = world.create("Wheels", root);
    // Only the front axle follows the hood; the rear one is set by the wheelbase. With 5 m and 3.1
    // m they lie at 1.84 and -1.26.
    const float axleFront = front - hoodLength * 0.55f, axleRear = axleFront - t.wheelbase;
    struct Corner {
        const char* name;
        float x, z;
    };
    const Corner corners[] = {{"Wheel_FL", -t.track * 0.5f, axleFront},
                              {"Wheel_FR", t.track * 0.5f, axleFront},
                              {"Wheel_RL", -t.track * 0.5f, axleRear},
                              {"Wheel_RR", t.track * 0.5f, axleRear}};
    auto tyreMesh = hr::Mesh::cylinder(r, 0.34f, hr::Axis::X, 28);
    // The hub is 0.02 wider than the tyre, so it shows by 0.01 on either side and is not buried
    // inside.
    auto hubMesh = hr::Mesh::cylinder(r * 0.55f, 0.36f, hr::Axis::X, 20);
    for (const Corner& c : corners) {
        hr::GameObject& w = world.create(c.name, wheels);
        // Raised by its own radius, the wheel touches the ground at y = 0.
        w.transform().setLocalPosition({c.x, r, c.z});
        w.addComponent<hr::MeshRenderer>(tyreMesh, tyre);
        world.create("Hub", w).addComponent<hr::MeshRenderer>(hubMesh, hub);
    }
    // Arches over the wheels, in the body colour a shade darker.
    auto arch = hr::Material::create(shade(t.body, 0.75f));
    // The sign of x picks the side, but the place comes from the body's width, not the track, so
    // the arch stands 0.02 out from the body's side.
    for (const Corner& c : corners)
        boxPart(root, "Arch", {c.x > 0 ? W * 0.5f - 0.02f : -W * 0.5f + 0.02f, r + r * 0.75f, c.z},
                {0.08f, 0.14f, r * 2.4f}, arch);
    return root;
}

}  // namespace content
