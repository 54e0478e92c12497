#include "content/tow/tow_car.h"

#include <cmath>

#include "behaviours/trailer_controller.h"
#include "content/kit/scene_parts.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace content {
namespace {

constexpr float kRideHz = 1.5f, kDamping = 0.4f, kTravel = 0.2f;
constexpr float kHullBottom = 0.1f;  // m above the axles

}  // namespace

hr::GameObject& buildTowCar(hr::World& world, const std::string& name, hr::Color paint, hr::Vec3 position,
                            hr::Quat rotation, const TowCarShape& s) {
    hr::GameObject& car = world.create(name);
    car.transform().setPositionAndRotation(position, rotation);
    auto body = hr::Material::create(paint);
    auto glass = hr::Material::create(hr::Color::hex(0x25323e));
    auto dark = hr::Material::create(hr::Color::hex(0x1c1c1e));
    auto chrome = hr::Material::create(hr::Color::hex(0xc0c4ca));
    auto lamp = hr::Material::create(hr::Color::hex(0xfff2c0));
    lamp->unlit = true;
    auto tail = hr::Material::create(hr::Color::hex(0xd8201a));
    tail->unlit = true;

    const float r = s.wheelRadius, L = s.length, W = s.width;
    // Lower shell from just under the axles to the beltline, glasshouse on top, set back a little.
    const float shellBottom = -0.05f, shellTop = 0.55f;
    hr::GameObject& shell =
        boxPart(car, "Body", {0, (shellBottom + shellTop) * 0.5f, 0}, {W, shellTop - shellBottom, L}, body);
    // The collision shell stops short of the sills: with its nose up on the lift, the car's rear
    // overhang swings low over a dip or a crest, and a full-depth shell would scrape along the ground
    // and drag the tow vehicle down to walking pace.
    const float hullBottom = kHullBottom;
    shell.addComponent<hr::BoxCollider>(hr::Vec3{W, shellTop - hullBottom, L},
                                        hr::Vec3{0, (hullBottom - shellBottom) * 0.5f, 0});
    hr::GameObject& cabin = boxPart(car, "Cabin", {0, shellTop + 0.3f, -0.2f}, {W * 0.9f, 0.6f, L * 0.48f}, body);
    boxPart(cabin, "Windscreen", {0, 0.02f, L * 0.24f + 0.01f}, {W * 0.8f, 0.46f, 0.03f}, glass);
    boxPart(cabin, "RearWindow", {0, 0.02f, -L * 0.24f - 0.01f}, {W * 0.8f, 0.44f, 0.03f}, glass);
    for (float side : {-1.0f, 1.0f}) {
        boxPart(cabin, side < 0 ? "Window_L" : "Window_R", {side * (W * 0.45f + 0.01f), 0.04f, 0},
                {0.03f, 0.4f, L * 0.42f}, glass);
        boxPart(car, side < 0 ? "Headlight_L" : "Headlight_R", {side * W * 0.36f, 0.32f, L * 0.5f + 0.01f},
                {0.36f, 0.14f, 0.03f}, lamp);
        boxPart(car, side < 0 ? "Taillight_L" : "Taillight_R", {side * W * 0.38f, 0.36f, -L * 0.5f - 0.01f},
                {0.3f, 0.14f, 0.03f}, tail);
    }
    boxPart(car, "BumperFront", {0, 0.05f, L * 0.5f + 0.04f}, {W * 1.02f, 0.16f, 0.1f}, chrome);
    boxPart(car, "BumperRear", {0, 0.05f, -L * 0.5f - 0.04f}, {W * 1.02f, 0.16f, 0.1f}, chrome);

    auto& rb = car.addComponent<hr::Rigidbody>();
    rb.setMass(s.mass);
    rb.setDrag(0.05f);
    rb.setAngularDrag(0.2f);
    rb.setCenterOfMass({0, 0.15f, 0.1f});
    rb.setIsKinematic(true);  // parked with the handbrake on until it is hitched

    // Four visible wheels; the rear two are physics wheels, the front two ride on the lift.
    auto tyreMesh = hr::Mesh::cylinder(r, 0.24f, hr::Axis::X, 24);
    auto hubMesh = hr::Mesh::cylinder(r * 0.55f, 0.26f, hr::Axis::X, 16);
    auto& trailer = car.addComponent<TrailerController>();
    trailer.trailerAxleInfos.resize(1);
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    // The rear axle carries about 60 percent of the car once its front hangs on the lift.
    const float sprung = s.mass * 0.3f, w = 2 * hr::kPi * kRideHz;
    const float spring = sprung * w * w, damper = kDamping * 2 * std::sqrt(spring * sprung);
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 0.5f : -0.5f) * s.track, z = (i < 2 ? 0.5f : -0.5f) * s.wheelbase;
        hr::GameObject& model = world.create(std::string("WheelModel_") + names[i], car);
        model.transform().setLocalPosition({x, 0, z});
        model.addComponent<hr::MeshRenderer>(tyreMesh, dark);
        world.create("Hub", model).addComponent<hr::MeshRenderer>(hubMesh, chrome);
        if (i < 2) continue;
        hr::GameObject& mount = world.create(std::string("Wheel_") + names[i], car);
        mount.transform().setLocalPosition({x, kTravel * 0.5f, z});
        auto& wc = mount.addComponent<hr::WheelCollider>();
        wc.radius = r;
        wc.mass = 18;
        wc.suspensionDistance = kTravel;
        wc.suspensionSpring = {spring, damper, 0.5f};
        WheelInfo& info = i == 2 ? trailer.trailerAxleInfos[0].leftWheel : trailer.trailerAxleInfos[0].rightWheel;
        info.collider = &wc;
        info.visual = &model;
    }
    return car;
}

}  // namespace content
