/*
 * Builds three display vehicles from boxes and cylinders, without colliders or bodies. Each
 * builder makes a set of materials and a root under the given parent, then adds parts whose
 * positions count from the part they hang on, and gathers the wheels in a group of their own.
 * Wheels are placed at a height equal to their radius, so the tyres touch y = 0 of the root. Thin
 * details such as glass and lamps stand out a little from the face behind them, or they would be
 * hidden inside it.
 */
#include "content/tow/tow_menu_models.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace content::tow {
namespace {

using MatPtr = std::shared_ptr<hr::Material>;

// The centre counts from the parent's centre, not from the vehicle's origin, so a window moves
// along when the cab is moved. The new part is returned so that others can hang on it.
hr::GameObject& part(hr::GameObject& parent, const char* name, hr::Vec3 centre, hr::Vec3 size, const MatPtr& mat) {
    hr::GameObject& o = parent.world().create(name, parent);
    o.transform().setLocalPosition(centre);
    o.addComponent<hr::MeshRenderer>(hr::Mesh::box(size), mat);
    return o;
}

/// A tyre across X with a bright hub, its axle at `centre`.
void wheel(hr::GameObject& wheels, const char* name, hr::Vec3 centre, float radius, float width, const MatPtr& tyre,
           const MatPtr& hub) {
    hr::GameObject& w = wheels.world().create(name, wheels);
    w.transform().setLocalPosition(centre);
    w.addComponent<hr::MeshRenderer>(hr::Mesh::cylinder(radius, width, hr::Axis::X, 28), tyre);
    // The hub is 2 cm wider than the tyre and shows by 1 cm on each side; at equal width the end
    // faces would coincide and flicker.
    wheels.world().create("Hub", w).addComponent<hr::MeshRenderer>(hr::Mesh::cylinder(radius * 0.55f, width + 0.02f, hr::Axis::X, 20), hub);
}

// Made afresh in each builder, so the parts of one model share materials but two models do not;
// recolouring one leaves the others alone.
struct Palette {
    MatPtr glass = hr::Material::create(hr::Color::hex(0x1b2a38));
    MatPtr tyre = hr::Material::create(hr::Color::hex(0x1a1a1c));
    MatPtr hub = hr::Material::create(hr::Color::hex(0xb8bcc4));
    MatPtr steel = hr::Material::create(hr::Color::hex(0x3c424c));
    // A lambda, because unlit has to be set after create and a member initialiser takes a single
    // expression.
    MatPtr lamp = [] {
        auto m = hr::Material::create(hr::Color::hex(0xfff4c8));
        m->unlit = true;
        return m;
    }();
    MatPtr beacon = [] {
        auto m = hr::Material::create(hr::Color::hex(0xffa21a));
        m->unlit = true;
        return m;
    }();
};

}  // namespace

hr::GameObject& buildWreckerModel(hr::World& world, std::string name, hr::Transform* parent) {
    Palette p;
    auto paint = hr::Material::create(hr::Color::hex(0xd8322a));
    auto white = hr::Material::create(hr::Color::hex(0xe8e8ea));
    hr::GameObject& root = world.create(std::move(name), parent);

    // A long chassis; the cab up front, the tow deck with its boom behind it. Length about 7 m.
    part(root, "Chassis", {0, 0.85f, 0}, {1.9f, 0.3f, 6.8f}, p.steel);
    hr::GameObject& cab = part(root, "Cab", {0, 1.85f, 2.35f}, {2.3f, 1.7f, 1.9f}, paint);
    // The cab is 0.95 deep from its centre, so this 4 cm pane at 0.96 reaches from 0.94 to 0.98:
    // sunk in by 1 cm, with 3 cm showing.
    part(cab, "Windscreen", {0, 0.25f, 0.96f}, {2.0f, 0.8f, 0.04f}, p.glass);
    for (float side : {-1.0f, 1.0f})
        part(cab, side < 0 ? "Window_L" : "Window_R", {side * 1.16f, 0.25f, 0.1f}, {0.04f, 0.7f, 1.2f}, p.glass);
    // Larger than the cab by 1 cm on each side, so it shows as a band all round.
    part(cab, "Stripe", {0, -0.45f, 0}, {2.32f, 0.18f, 1.92f}, white);
    part(cab, "Beacons", {0, 0.9f, 0.3f}, {1.6f, 0.14f, 0.25f}, p.beacon);
    part(root, "Hood", {0, 1.35f, 3.6f}, {2.2f, 0.9f, 0.7f}, paint);
    part(root, "Grille", {0, 1.35f, 3.96f}, {1.5f, 0.6f, 0.05f}, p.steel);
    for (float side : {-1.0f, 1.0f})
        part(root, side < 0 ? "Headlight_L" : "Headlight_R", {side * 0.85f, 1.45f, 3.97f}, {0.3f, 0.2f, 0.04f}, p.lamp);
    part(root, "Bumper", {0, 0.8f, 4.0f}, {2.4f, 0.3f, 0.2f}, p.steel);

    // The deck: a low bed in the body colour with tool boxes along the sides.
    hr::GameObject& deck = part(root, "Deck", {0, 1.15f, -1.0f}, {2.3f, 0.3f, 4.4f}, paint);
    for (float side : {-1.0f, 1.0f})
        part(deck, side < 0 ? "Toolbox_L" : "Toolbox_R", {side * 0.95f, 0.45f, 0.9f}, {0.4f, 0.6f, 1.8f}, white);

    // The boom: an A-frame rising from the deck with the arm leaning back over the tail.
    hr::GameObject& boom = world.create("Boom", root);
    // 1.3 is the top of the deck (1.15 plus half of 0.3), so heights inside the boom count from
    // the deck's surface.
    boom.transform().setLocalPosition({0, 1.3f, -0.6f});
    part(boom, "Mast", {0, 0.9f, 0}, {0.35f, 1.8f, 0.35f}, p.steel);
    hr::GameObject& arm = part(boom, "Arm", {0, 1.55f, -1.3f}, {0.28f, 0.28f, 3.0f}, p.beacon);
    // The turn is about the arm's own centre: the tail end rises by 1.5 x sin 18°, about 0.46, to
    // y = 2.01 at z = -2.73, where it meets the cable's top at y = 2.0, z = -2.75. Cable and hook
    // hang on the boom, not on the arm, so they stay upright, and a new angle means moving them
    // too.
    arm.transform().setLocalEulerAngles({18, 0, 0});  // rising towards the tail
    part(boom, "Cable", {0, 1.45f, -2.75f}, {0.05f, 1.1f, 0.05f}, p.steel);
    part(boom, "Hook", {0, 0.85f, -2.75f}, {0.22f, 0.25f, 0.12f}, p.steel);
    // The under-lift that cradles a towed car's wheels.
    part(root, "UnderLift", {0, 0.5f, -3.75f}, {1.9f, 0.16f, 0.5f}, p.beacon);

    hr::GameObject& wheels = world.create("Wheels", root);
    const float r = 0.52f;
    struct Axle {
        const char* left;
        const char* right;
        float z;
    };
    // The middle and rear axles are 1.2 apart and the tyres 1.04 across, so 0.16 stays free
    // between them.
    for (const Axle& a : {Axle{"Wheel_FL", "Wheel_FR", 2.9f}, Axle{"Wheel_ML", "Wheel_MR", -1.4f}, Axle{"Wheel_RL", "Wheel_RR", -2.6f}}) {
        wheel(wheels, a.left, {-1.0f, r, a.z}, r, 0.42f, p.tyre, p.hub);
        wheel(wheels, a.right, {1.0f, r, a.z}, r, 0.42f, p.tyre, p.hub);
    }
    return root;
}

hr::GameObject& buildTractorModel(hr::World& world, std::string name, hr::Transform* parent) {
    Palette p;
    auto paint = hr::Material::create(hr::Color::hex(0x2f9a3a));
    auto yellow = hr::Material::create(hr::Color::hex(0xf2c12e));
    hr::GameObject& root = world.create(std::move(name), parent);

    // A narrow engine body over the front axle, the cabin over the big rear wheels.
    hr::GameObject& body = part(root, "Body", {0, 1.25f, 0.9f}, {1.1f, 0.9f, 2.6f}, paint);
    part(body, "Grille", {0, 0, 1.31f}, {0.9f, 0.7f, 0.04f}, p.steel);
    part(body, "Exhaust", {0.35f, 1.0f, 0.6f}, {0.12f, 1.2f, 0.12f}, p.steel);
    for (float side : {-1.0f, 1.0f})
        part(body, side < 0 ? "Headlight_L" : "Headlight_R", {side * 0.32f, 0.18f, 1.32f}, {0.2f, 0.14f, 0.04f}, p.lamp);
    // The whole cabin is one glass box; the roof and the two front posts give it a frame.
    hr::GameObject& cabin = part(root, "Cabin", {0, 2.25f, -0.75f}, {1.6f, 1.6f, 1.5f}, p.glass);
    part(cabin, "Roof", {0, 0.85f, 0}, {1.8f, 0.12f, 1.7f}, paint);
    part(cabin, "Beacon", {0, 0.98f, 0}, {0.25f, 0.16f, 0.25f}, p.beacon);
    for (float side : {-1.0f, 1.0f})
        part(cabin, side < 0 ? "Post_L" : "Post_R", {side * 0.78f, 0, 0.72f}, {0.08f, 1.6f, 0.08f}, paint);
    part(root, "Fenders", {0, 1.75f, -0.75f}, {2.5f, 0.12f, 1.8f}, paint);

    // The front loader: two arms from beside the cabin down to a bucket ahead of the grille.
    hr::GameObject& loader = world.create("Loader", root);
    for (float side : {-1.0f, 1.0f}) {
        hr::GameObject& arm = part(loader, side < 0 ? "Arm_L" : "Arm_R", {side * 0.7f, 1.55f, 1.3f}, {0.14f, 0.2f, 3.0f}, yellow);
        // The same turn as the wrecker's arm, but here the front end is the one that reaches out:
        // it drops by about 0.36, while the rear end rises beside the cabin.
        arm.transform().setLocalEulerAngles({14, 0, 0});
    }
    part(loader, "Bucket", {0, 0.45f, 2.95f}, {2.1f, 0.7f, 0.5f}, yellow);
    part(loader, "Lip", {0, 0.12f, 3.2f}, {2.1f, 0.08f, 0.3f}, p.steel);

    hr::GameObject& wheels = world.create("Wheels", root);
    for (float side : {-1.0f, 1.0f}) {
        // Front and rear wheels differ in size, so each height follows its own radius; a shared
        // height would sink one pair or lift the other.
        wheel(wheels, side < 0 ? "Wheel_FL" : "Wheel_FR", {side * 0.85f, 0.5f, 1.5f}, 0.5f, 0.35f, p.tyre, p.hub);
        wheel(wheels, side < 0 ? "Wheel_RL" : "Wheel_RR", {side * 0.95f, 0.85f, -0.75f}, 0.85f, 0.55f, p.tyre, yellow);
    }
    return root;
}

hr::GameObject& buildTowedCarModel(hr::World& world, std::string name, hr::Transform* parent) {
    Palette p;
    auto paint = hr::Material::create(hr::Color::hex(0x3b7fd4));
    hr::GameObject& root = world.create(std::move(name), parent);
    hr::GameObject& body = part(root, "Body", {0, 0.65f, 0}, {1.75f, 0.6f, 3.9f}, paint);
    hr::GameObject& top = part(body, "Top", {0, 0.55f, -0.3f}, {1.55f, 0.55f, 2.0f}, paint);
    part(top, "Windscreen", {0, 0.02f, 1.01f}, {1.4f, 0.45f, 0.04f}, p.glass);
    for (float side : {-1.0f, 1.0f})
        part(top, side < 0 ? "Window_L" : "Window_R", {side * 0.78f, 0.05f, 0}, {0.04f, 0.38f, 1.6f}, p.glass);
    hr::GameObject& wheels = world.create("Wheels", root);
    // All four are named Wheel, so a search by name cannot tell them apart, unlike in the other
    // two models.
    for (float z : {1.25f, -1.25f})
        for (float side : {-1.0f, 1.0f}) wheel(wheels, "Wheel", {side * 0.8f, 0.34f, z}, 0.34f, 0.24f, p.tyre, p.hub);
    return root;
}

}  // namespace content::tow
