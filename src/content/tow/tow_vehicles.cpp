/*
 * Reads the tow vehicles' sheets from JSON and turns a sheet into driving settings, tow gear and a
 * complete display model. The gear builders serve both the driven truck and the display model:
 * each caller works out a TowGearFrame from its own body's proportions, and the builders place
 * their parts from that frame alone. The sheets are parsed on first use and kept, and an empty
 * list is the sign that they could not be loaded.
 */
#include "content/tow/tow_vehicles.h"

#include <algorithm>

#include "content/kit/scene_parts.h"
#include "content/kit/truck_models.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/json/json.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace content {
namespace {}  // namespace

// All or nothing: one bad entry or a wrong count rejects the whole file, so a caller never
// receives a partial list.
std::optional<std::vector<TowVehicle>> parseTowVehicles(const std::string& text) {
    hr::JsonParseResult doc = hr::Json::parse(text);
    if (!doc.ok()) {
        hr::Log::error("vehicles/tow_vehicles.json: " + doc.error);
        return std::nullopt;
    }
    std::vector<TowVehicle> out;
    for (const hr::Json& j : doc.root["vehicles"].asArray()) {
        TowVehicle v;
        v.truck = readTruckEntry(j, int(out.size()));
        v.boom = parseHexColor(j["boom"].asText());
        v.beacon = parseHexColor(j["beacon"].asText());
        // An entry without a grip value gets 1.0.
        v.grip = float(j["grip"].asDouble(1.0));
        // The slot must equal the entry's position, so the file has to list slot 0 and then slot
        // 1; this lets callers use the slot as an index.
        if (v.truck.slot != int(out.size()) || v.truck.mass <= 0 || v.truck.wheelRadius <= 0) {
            hr::Log::error("vehicles/tow_vehicles.json: vehicle " + std::to_string(out.size()) + " is incomplete");
            return std::nullopt;
        }
        out.push_back(std::move(v));
    }
    if (out.size() != size_t(kTowVehicleCount)) {
        hr::Log::error("vehicles/tow_vehicles.json: two vehicles needed, found " + std::to_string(out.size()));
        return std::nullopt;
    }
    return out;
}

// A missing or rejected file gives an empty list, which callers must check for before indexing.
// That result is cached as well, so the file is not read again.
const std::vector<TowVehicle>& towVehicles() {
    static const std::vector<TowVehicle> all = [] {
        auto text = hr::files::readContentText("vehicles/tow_vehicles.json");
        auto parsed = text ? parseTowVehicles(*text) : std::nullopt;
        return parsed ? std::move(*parsed) : std::vector<TowVehicle>{};
    }();
    return all;
}

hr::TruckSettings towSettingsFor(const TowVehicle& sheet) {
    const TruckEntry& t = sheet.truck;
    hr::TruckSettings s = chassisSettings(t);
    // The package's usual curve is a 1.6 t pickup's; scale it with the engine's torque.
    const float scale = t.maxTorque / 460.0f;
    // A torque of 690 gives a scale of 1.5, raising each point of the curve by half; 460 leaves it
    // as it is.
    for (float& kw : s.powerCurve) kw *= scale;
    s.tyreGrip = sheet.grip;
    s.suspensionTravel = 0.22f;  // stiffer, shorter travel: a working truck
    return s;
}

// Returns the beacon bar rather than the gear, so the caller can switch the lamps. The bar is a
// separate child of the vehicle, and hiding it leaves the boom in view.
hr::GameObject& buildTowGear(hr::GameObject& vehicle, const TowVehicle& sheet, const TowGearFrame& f, bool beaconsOn) {
    auto steel = hr::Material::create(sheet.boom);
    auto dark = hr::Material::create(hr::Color::hex(0x1e1f22));
    hr::GameObject& gear = vehicle.world().create("TowGear", vehicle);

    // A crane boom on a turret at the front of the bed, raised and reaching back over the tailgate.
    const float turretZ = f.bedFloor.z + f.bedLength * 0.5f - 0.45f;
    // A part is placed by its centre: 0.3 up with a height of 0.6 stands the turret on the bed
    // floor, and its front face ends 0.1 short of the bed's front.
    boxPart(gear, "Turret", {0, f.bedFloor.y + 0.3f, turretZ}, {0.75f, 0.6f, 0.7f}, steel);
    // With a 2 m bed the boom is 2.6 m long; tilted by 16 degrees it reaches about 2.5 m back from
    // the turret, some 0.95 m past the tailgate.
    const float boomLen = f.bedLength + 0.6f;
    const hr::Quat boomRot = hr::Quat::euler(-16, 0, 0);  // rear end up
    // The hinge point is just above the turret's top. Half the boom's length is rotated and added
    // to it, because the box is placed by its middle.
    const hr::Vec3 boomMid = hr::Vec3{0, f.bedFloor.y + 0.65f, turretZ} + boomRot * hr::Vec3{0, 0, -boomLen * 0.5f};
    boxPart(gear, "Boom", boomMid, {0.28f, 0.28f, boomLen}, steel, boomRot);
    const hr::Vec3 tip = hr::Vec3{0, f.bedFloor.y + 0.65f, turretZ} + boomRot * hr::Vec3{0, 0, -boomLen};
    // Cable and hook hang from the tip but belong to the gear, not the boom, so they stay upright
    // whatever the boom's tilt. Half the cable's 0.9 length is the 0.45 drop that makes its top
    // meet the tip.
    boxPart(gear, "Cable", tip + hr::Vec3{0, -0.45f, 0}, {0.04f, 0.9f, 0.04f}, dark);
    boxPart(gear, "Hook", tip + hr::Vec3{0, -0.95f, 0}, {0.16f, 0.16f, 0.1f}, dark);
    for (float side : {-1.0f, 1.0f})
        boxPart(gear, side < 0 ? "Toolbox_L" : "Toolbox_R",
                {side * (f.width * 0.5f - 0.22f), f.bedFloor.y + 0.22f, f.bedFloor.z},
                {0.36f, 0.44f, f.bedLength * 0.55f}, steel);

    // The beacon bar on the cab roof.
    hr::GameObject& bar = vehicle.world().create("Beacons", vehicle);
    // Leaves a 0.02 gap between the roof and the underside of the 0.08 high bar.
    bar.transform().setLocalPosition({0, f.roof + 0.06f, f.cabZ});
    boxPart(bar, "Bar", {0, 0, 0}, {f.width * 0.7f, 0.08f, 0.22f}, dark);
    auto lamp = glow(sheet.beacon);
    for (float side : {-1.0f, 1.0f})
        boxPart(bar, side < 0 ? "Lamp_L" : "Lamp_R", {side * f.width * 0.25f, 0.1f, 0}, {0.3f, 0.14f, 0.2f}, lamp);
    bar.setActive(beaconsOn);
    return bar;
}

// The arm's origin is its hinge, so rotating the returned object swings beam and fork together.
hr::GameObject& buildLiftArm(hr::GameObject& vehicle, const std::string& name, const TowVehicle& sheet,
                             const TowGearFrame& f) {
    auto steel = hr::Material::create(sheet.boom);
    auto dark = hr::Material::create(hr::Color::hex(0x1e1f22));
    // The hinge sits on the rear bumper; the arm reaches back along -Z from it.
    hr::GameObject& arm = vehicle.world().create(name, vehicle);
    arm.transform().setLocalPosition({0, f.bedFloor.y - 0.25f, f.rear});
    // The same pitch as the first key of the swing-down clip, so the arm does not jump when that
    // clip starts.
    arm.transform().setLocalRotation(hr::Quat::euler(kLiftStowedPitch, 0, 0));
    // The fork is the first child: it is the part that lifts the car.
    hr::GameObject& fork = vehicle.world().create("Fork", arm);
    fork.transform().setLocalPosition({0, 0, -kLiftArmLength});
    boxPart(fork, "Crossbar", {0, 0, 0}, {1.7f, 0.16f, 0.24f}, steel);
    for (float side : {-1.0f, 1.0f})
        boxPart(fork, side < 0 ? "Cradle_L" : "Cradle_R", {side * 0.72f, 0.08f, -0.22f}, {0.22f, 0.12f, 0.5f}, dark);
    // Centred half way along the arm so that it spans from the hinge to the fork.
    boxPart(arm, "Beam", {0, 0, -kLiftArmLength * 0.5f}, {0.26f, 0.2f, kLiftArmLength}, steel);
    return arm;
}

hr::GameObject& buildTowVehicleModel(hr::World& world, const TowVehicle& sheet, std::string name,
                                     hr::Transform* parent) {
    hr::GameObject& root = buildTruckModel(world, sheet.truck, std::move(name), parent);
    // The garage model's proportions (see content/kit/truck_models.cpp): wheels on y = 0.
    const TruckEntry& t = sheet.truck;
    // These factors must match the body built above, or the gear floats or sinks into it. A wheel
    // radius of 0.4 gives a sill of 0.42 and a beltline of 1.04, hence a roof at 1.85.
    const float sill = t.wheelRadius * 1.05f, beltline = sill + 0.62f;
    const float hoodLength = t.length * 0.24f, cabLength = t.length * 0.30f;
    const float cabFront = t.length * 0.5f - hoodLength, cabBack = cabFront - cabLength;
    TowGearFrame f;
    // For a length of 5 the cab runs from 1.3 back to -0.2, the bed is 2.25 long and its centre
    // lies at -1.325, so it spans -2.45 to -0.2.
    f.bedLength = cabBack + t.length * 0.5f - 0.05f;
    f.bedFloor = {0, sill + 0.47f, -t.length * 0.5f + 0.05f + f.bedLength * 0.5f};
    f.rear = -t.length * 0.5f - 0.05f;
    f.roof = beltline + 0.78f + 0.03f;
    f.cabZ = (cabFront + cabBack) * 0.5f;
    f.width = t.width;
    // The display model has its beacons lit from the start, unlike the driven vehicle.
    buildTowGear(root, sheet, f, true);
    buildLiftArm(root, "LiftArm", sheet, f);
    return root;
}

}  // namespace content
