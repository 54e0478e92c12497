/*
 * Reads truck entries from JSON and turns them into the settings a drivable truck starts from.
 * loadTrucks hands the file's text to parseTrucks, which reads each element with readTruckEntry
 * and checks it; one bad entry rejects the whole list. garageTrucks keeps the first outcome, even
 * a failure, until the process ends. markPlayerBody works separately, on the objects of a truck
 * already built.
 */
#include "content/kit/trucks.h"

#include <cstdlib>

#include "platform/core/files.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/json/json.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace content {

hr::Color parseHexColor(const std::string& s) {
    if (s.size() != 7 || s[0] != '#') return hr::Color::white();
    char* end = nullptr;
    unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    // strtoul stops at the first character that is not a hex digit, so "#12x456" leaves text
    // behind and gives white.
    if (!end || *end) return hr::Color::white();
    return hr::Color::hex(uint32_t(v));
}

TruckEntry readTruckEntry(const hr::Json& j, int index) {
    TruckEntry t;
    t.slot = j["slot"].asInt(index);
    t.name = j["name"].asText();
    t.price = j["price"].asInt();
    t.body = parseHexColor(j["body"].asText());
    t.cab = parseHexColor(j["cab"].asText());
    t.trim = parseHexColor(j["trim"].asText());
    // Each figure passes the entry's current value as its fallback, so the defaults are kept in
    // TruckEntry alone.
    auto f = [&](const char* key, float fallback) { return float(j[key].asDouble(fallback)); };
    t.mass = f("mass", t.mass);
    t.wheelbase = f("wheelbase", t.wheelbase);
    t.track = f("track", t.track);
    t.wheelRadius = f("wheelRadius", t.wheelRadius);
    t.length = f("length", t.length);
    t.width = f("width", t.width);
    t.maxTorque = f("maxTorque", t.maxTorque);
    t.maxRpm = f("maxRpm", t.maxRpm);
    for (const hr::Json& g : j["gears"].asArray()) t.gears.push_back(float(g.asDouble()));
    t.finalDrive = f("finalDrive", t.finalDrive);
    // Only the exact text "all" turns this on.
    t.allWheelDrive = j["driveAxles"].asText() == "all";
    t.steerCoeff = f("steerCoeff", t.steerCoeff);
    t.speedSensitiveSteering = f("speedSensitiveSteering", t.speedSensitiveSteering);
    return t;
}

hr::TruckSettings chassisSettings(const TruckEntry& truck) {
    hr::TruckSettings s;
    s.name = truck.name;
    s.mass = truck.mass;
    s.wheelbase = truck.wheelbase;
    s.track = truck.track;
    s.wheelRadius = truck.wheelRadius;
    s.bodyColor = truck.body;
    // An all-wheel-drive entry is passed on as a driven front axle; nothing is set here for the
    // rear.
    s.frontWheelDrive = truck.allWheelDrive;
    s.steerCoeff = truck.steerCoeff;
    s.speedSensitiveSteering = truck.speedSensitiveSteering;
    return s;
}

std::optional<std::vector<TruckEntry>> parseTrucks(const std::string& text) {
    hr::JsonParseResult doc = hr::Json::parse(text);
    if (!doc.ok()) {
        hr::Log::error("vehicles/trucks.json: " + doc.error);
        return std::nullopt;
    }
    std::vector<TruckEntry> out;
    for (const hr::Json& j : doc.root["trucks"].asArray()) {
        TruckEntry t = readTruckEntry(j, int(out.size()));
        // The number of trucks read so far is also the slot expected next, so a truck's index in
        // the list equals its slot. A third truck with slot 3 is refused, since 3 is not 2.
        if (t.slot != int(out.size()) || t.gears.empty() || t.mass <= 0 || t.wheelRadius <= 0) {
            hr::Log::error("vehicles/trucks.json: truck " + std::to_string(out.size()) + " is incomplete");
            return std::nullopt;
        }
        out.push_back(std::move(t));
    }
    if (out.size() != 5) {
        hr::Log::error("vehicles/trucks.json: five trucks needed, found " + std::to_string(out.size()));
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<TruckEntry>> loadTrucks() {
    auto text = hr::files::readContentText("vehicles/trucks.json");
    if (!text) return std::nullopt;
    return parseTrucks(*text);
}

const std::vector<TruckEntry>& garageTrucks() {
    // A failed load becomes an empty list, so callers must check before indexing. The static keeps
    // the returned reference valid.
    static const std::vector<TruckEntry> all = loadTrucks().value_or(std::vector<TruckEntry>{});
    return all;
}

void markPlayerBody(hr::GameObject& truckRoot) {
    // Every collider of the body: a trigger hears a body once, through whichever of its colliders
    // touched first.
    static const auto player = hr::PhysicMaterial::make("Player");
    // The search takes in everything below the root, so box colliders of loads already attached
    // would be marked as the player's too.
    for (hr::BoxCollider* box : truckRoot.getComponentsInChildren<hr::BoxCollider>(true)) box->setMaterial(player);
    // Only direct children of the root are looked at, and a "Body" without a renderer is passed
    // over.
    for (hr::Transform* child : truckRoot.transform().children())
        if (child->gameObject().name() == "Body")
            if (auto* look = child->gameObject().getComponent<hr::MeshRenderer>()) look->castShadowCue = true;
}

}  // namespace content
