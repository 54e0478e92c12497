/*
 * Builds a drivable pickup in code from a TruckSettings: one root object with box-shaped bodywork,
 * four wheel colliders with separate visible wheels, lights, exhaust, sound, rigid body and player
 * components. buildTruck derives its measurements from the wheelbase, track and wheel radius,
 * places the parts in the root's local frame, and collects pointers in the TruckRig it returns.
 * The two rate functions supply the suspension numbers and can be called without building
 * anything. The order matters at the end: the rigid body is added after the colliders it is made
 * from.
 */
#include "platform/vehicles/truck_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/sounds.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/vehicles/mobile_controls.h"
#include "platform/vehicles/player_vehicle.h"

namespace hr {

namespace {

constexpr float kRideHz = 1.4f;         // body bounce frequency on its springs
constexpr float kDampingRatio = 0.35f;  // of critical
// Used both for the springs and for the height of the wheel mounts; the two must share one value
// or the truck's resting height no longer fits its origin.
constexpr float kTargetPosition = 0.5f;

GameObject& part(World& w, GameObject& parent, const std::string& name, Vec3 local) {
    GameObject& g = w.create(name, parent);
    g.transform().setLocalPosition(local);
    return g;
}

/// A solid box: collider and renderer of the same size.
GameObject& solidBox(World& w, GameObject& parent, const std::string& name, Vec3 local, Vec3 size,
                     const std::shared_ptr<Material>& mat, bool collides = true) {
    GameObject& g = part(w, parent, name, local);
    g.addComponent<MeshRenderer>(Mesh::box(size), mat);
    if (collides) g.addComponent<BoxCollider>(size);
    return g;
}

Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

// A positive setting wins; otherwise the rate follows from k = m(2πf)² for a quarter of the mass.
// At 1600 kg that is 400 kg × 8.8², about 30,950 N/m per wheel.
float truckSpringRate(const TruckSettings& s) {
    if (s.springRate > 0) return s.springRate;
    const float perWheel = s.mass / 4;
    const float w = 2 * kPi * kRideHz;
    return perWheel * w * w;
}

float truckDamperRate(const TruckSettings& s) {
    if (s.damperRate > 0) return s.damperRate;
    // Critical damping is 2√(km), with m a quarter of the mass. It builds on truckSpringRate, so a
    // spring set by hand also moves the automatic damper. The usual 1600 kg gives about 2,460
    // N·s/m.
    return kDampingRatio * 2 * std::sqrt(truckSpringRate(s) * s.mass / 4);
}

TruckRig buildTruck(World& w, const TruckSettings& s, Vec3 position, Quat rotation, const std::string& name) {
    TruckRig rig;
    GameObject& root = w.create(name);
    root.transform().setPositionAndRotation(position, rotation);
    rig.root = &root;

    // The floor of 0.1 m keeps a zero or negative setting from collapsing the wheels and the body
    // heights worked out from r.
    const float r = std::max(0.1f, s.wheelRadius);
    const float length = s.wheelbase + 1.7f;  // overhangs front and back
    const float width = s.track + 0.15f;
    const float halfL = length * 0.5f;

    auto paint = Material::create(s.bodyColor);
    auto trim = Material::create(shade(s.bodyColor, 0.55f));
    auto glass = Material::create(Color::hex(0x22313f));
    auto tyre = Material::create(Color::hex(0x1d1d1f));
    auto hub = Material::create(Color::hex(0xb8bcc2));
    auto lamp = Material::create(Color{1, 0.1f, 0.08f, 1});
    lamp->unlit = true;
    auto headlamp = Material::create(Color{1, 0.95f, 0.75f, 1});
    headlamp->unlit = true;

    // Body: the frame and floor, low between the wheels.
    const float floorTop = r * 0.95f - 0.05f;
    // Heights are relative to the wheel centres. With r = 0.38 the body runs from -0.095 to 0.311,
    // so it reaches a little below the axles.
    const float bodyBottom = -r * 0.25f;
    const float bodyHeight = floorTop - bodyBottom;
    solidBox(w, root, "Body", {0, bodyBottom + bodyHeight * 0.5f, 0}, {width, bodyHeight, length}, paint);

    // Cab over the front axle.
    const float cabLength = 1.6f;
    // 0.85 is half of the 1.7 m overhang, which puts the cab's front flush with the body's. For a
    // 3 m wheelbase the cab spans z 0.75 to 2.35.
    const float cabRear = s.wheelbase * 0.5f + 0.85f - cabLength;
    const float cabHeight = 0.85f;
    GameObject& cab = solidBox(w, root, "Cab", {0, floorTop + cabHeight * 0.5f, cabRear + cabLength * 0.5f},
                               {width - 0.1f, cabHeight, cabLength}, paint);
    // A child of the cab, so its position counts from the cab's centre. The pane is 0.02 thick and
    // moved out by half of that, so it lies on the front face instead of inside it.
    part(w, cab, "Windscreen", {0, 0.12f, cabLength * 0.5f + 0.01f})
        .addComponent<MeshRenderer>(Mesh::box({width - 0.3f, cabHeight * 0.5f, 0.02f}), glass);
    for (float side : {-1.0f, 1.0f})
        part(w, root, side < 0 ? "Headlight_L" : "Headlight_R",
             {side * (width * 0.5f - 0.25f), floorTop - 0.12f, halfL + 0.01f})
            .addComponent<MeshRenderer>(Mesh::box({0.3f, 0.12f, 0.02f}), headlamp);

    // Bed behind the cab: floor is the body's top; low sides and a tailgate keep a load in.
    const float bedFront = cabRear - 0.05f;
    // From just behind the cab to the body's rear end at -halfL: 0.70 + 2.35 = 3.05 m with the
    // usual wheelbase.
    const float bedLength = bedFront + halfL;
    const float sideHeight = 0.42f;
    const float wall = 0.08f;
    GameObject& bed = part(w, root, "Bed", {0, floorTop, bedFront - bedLength * 0.5f});
    for (float side : {-1.0f, 1.0f})
        solidBox(w, bed, side < 0 ? "Side_L" : "Side_R", {side * (width * 0.5f - wall * 0.5f), sideHeight * 0.5f, 0},
                 {wall, sideHeight, bedLength}, trim);
    solidBox(w, bed, "Tailgate", {0, sideHeight * 0.5f, -bedLength * 0.5f + wall * 0.5f}, {width, sideHeight, wall},
             trim);
    rig.bedFloorCenter = {0, floorTop, bedFront - bedLength * 0.5f};
    // The inner size takes off both side walls but a single wall lengthwise, as there is a
    // tailgate and no front wall: 1.59 × 0.42 × 2.97 m for the usual truck.
    rig.bedSize = {width - 2 * wall, sideHeight, bedLength - wall};

    // Wheels: mounts above the rest position by the unloaded part of the travel.
    const float d = std::max(0.05f, s.suspensionTravel);
    // Half of the travel with the target at 0.5: 0.125 m for a travel of 0.25. The wheel's rest
    // position then falls at y 0, where the visible wheels are placed.
    const float mountY = d * (1 - kTargetPosition);
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    const float spring = truckSpringRate(s), damper = truckDamperRate(s);
    for (int i = 0; i < 4; ++i) {
        // Odd indices are right and the first two are front, so i = 2 gives x -0.8, z -1.5, the
        // rear left. This must keep step with names and with the order promised by TruckRig.
        const float x = (i % 2 ? 0.5f : -0.5f) * s.track;
        const float z = (i < 2 ? 0.5f : -0.5f) * s.wheelbase;
        GameObject& mount = part(w, root, std::string("Wheel_") + names[i], {x, mountY, z});
        WheelCollider& wc = mount.addComponent<WheelCollider>();
        wc.radius = r;
        wc.mass = s.wheelMass;
        wc.suspensionDistance = d;
        wc.suspensionSpring = {spring, damper, kTargetPosition};
        wc.forwardFriction.stiffness = s.tyreGrip;
        // The extra factor goes to the rear pair's sideways curve alone; forward grip stays equal
        // on all four.
        wc.sidewaysFriction.stiffness = s.tyreGrip * (i >= 2 ? s.rearSideGrip : 1.0f);
        wc.forceAppPointDistance = r * 0.6f;  // tyre forces nearer the centre of mass: less body roll
        rig.wheels[i] = &wc;

        // The visible wheel hangs from the root beside its mount, not under it, and has no
        // collider. The shared index in the rig ties the two together.
        GameObject& model = part(w, root, std::string("WheelModel_") + names[i], {x, 0, z});
        model.addComponent<MeshRenderer>(Mesh::cylinder(r, s.wheelWidth, Axis::X), tyre);
        // Puts hub and spoke on the side facing away from the truck. The spoke sits 7 mm further
        // out than the hub, so it shows on top, and is as long as the hub is wide (2 × 0.55r).
        const float outward = i % 2 ? 1.0f : -1.0f;
        part(w, model, "Hub", {outward * (s.wheelWidth * 0.5f + 0.005f), 0, 0})
            .addComponent<MeshRenderer>(Mesh::cylinder(r * 0.55f, 0.02f, Axis::X), hub);
        part(w, model, "Spoke", {outward * (s.wheelWidth * 0.5f + 0.012f), 0, 0})
            .addComponent<MeshRenderer>(Mesh::box({0.02f, r * 1.1f, 0.08f}), trim);
        rig.wheelModels[i] = &model;
    }

    // Rear lights and exhaust.
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        GameObject& g = part(w, root, i == 0 ? "RearLight_L" : "RearLight_R",
                             {side * (width * 0.5f - 0.15f), floorTop - 0.1f, -halfL - 0.02f});
        g.addComponent<MeshRenderer>(Mesh::box({0.22f, 0.12f, 0.03f}), lamp);
        Light& light = g.addComponent<Light>(LightType::Point, Color{1, 0.12f, 0.08f, 1}, 4.0f);
        light.range = 6;
        rig.rearLights[i] = &light;
    }
    GameObject& exhaust = part(w, root, "Exhaust", {width * 0.5f - 0.3f, bodyBottom + 0.05f, -halfL - 0.05f});
    exhaust.transform().setLocalRotation(Quat::euler(-10, 180, 0));  // out of the back, a little up
    ParticleEmitter& smoke = exhaust.addComponent<ParticleEmitter>();
    smoke.startSize = 0.25f;
    smoke.startLifetime = 1.2f;
    smoke.coneAngle = 12;
    smoke.gravity = -0.6f;
    // Ten a second living 1.2 s means about 12 puffs at once, so the cap of 120 leaves room to
    // raise the rate roughly tenfold.
    smoke.emissionRate = 10;
    smoke.maxParticles = 120;
    rig.exhaust = &smoke;

    AudioSource& engine = root.addComponent<AudioSource>(sounds::engineLoop());
    engine.loop = true;
    engine.playOnAwake = true;
    engine.volume = 0.3f;
    rig.engineSound = &engine;

    // The body last, so its colliders are all there when it is first built. Centre of mass low and
    // a little ahead of the middle (engine in front), which keeps the truck on its wheels in turns.
    Rigidbody& body = root.addComponent<Rigidbody>();
    body.setMass(s.mass);
    body.setDrag(s.drag);
    body.setAngularDrag(0.1f);
    // For a 3 m wheelbase this is 0.18 m ahead of the middle, which puts about 56 % of the
    // standing weight on the front axle.
    body.setCenterOfMass({0, 0.05f, s.wheelbase * 0.06f});
    rig.body = &body;
    // Must share an object with MobileControls, which looks for the PlayerVehicle on its own
    // object; apart from it, the controls would run even when another truck is the active one.
    rig.player = &root.addComponent<PlayerVehicle>();
    rig.controls = &root.addComponent<MobileControls>();
    return rig;
}

}  // namespace hr
