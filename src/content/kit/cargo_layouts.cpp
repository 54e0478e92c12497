/*
 * Turns the cargo level file into checked layouts in world coordinates. Text is parsed, each
 * layout is read with defaults for absent values, shifted to its own square and then validated.
 * The first error is logged and rejects the whole file, so callers get either a complete set or
 * nothing. Later code relies on these checks when it indexes route points.
 */
#include "content/kit/cargo_layouts.h"

#include <cmath>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/json/json.h"
#include "shell/keys.h"

namespace content {

// Squares fill rows of four, 400 m apart: index 5 is column 1, row 1, so its centre is (-200,
// -200). Sixteen squares fit a 1600 m terrain.
hr::Vec2 cargoRegionCenter(int index) {
    return {-600.0f + 400.0f * float(index % 4), -600.0f + 400.0f * float(index / 4)};
}

float CargoLayout::startYaw() const {
    if (route.size() < 2) return 0;
    hr::Vec2 d = route[1] - route[0];
    return std::atan2(d.x, d.y) * hr::kRad2Deg;  // +Z is yaw 0, +X is yaw 90
}

float CargoLayout::routeLength() const {
    float len = 0;
    // Comparing i + 1 with the size keeps an empty route from wrapping the unsigned count; it
    // yields 0.
    for (size_t i = 0; i + 1 < route.size(); ++i) len += (route[i + 1] - route[i]).length();
    return len;
}

namespace {
hr::Vec2 readPoint(const hr::Json& j) { return {float(j[0].asDouble()), float(j[1].asDouble())}; }
}  // namespace

CargoTerrainSettings readTerrainSettings(const hr::Json& t) {
    CargoTerrainSettings ground;
    // Each field's current value is passed as its fallback, so the defaults live only in the
    // struct.
    ground.size = float(t["size"].asDouble(ground.size));
    ground.resolution = t["resolution"].asInt(ground.resolution);
    ground.hillHeight = float(t["hillHeight"].asDouble(ground.hillHeight));
    ground.hillWavelength = float(t["hillWavelength"].asDouble(ground.hillWavelength));
    ground.roadWidth = float(t["roadWidth"].asDouble(ground.roadWidth));
    return ground;
}

std::optional<CargoLevels> parseCargoLevels(const std::string& text) {
    hr::JsonParseResult doc = hr::Json::parse(text);
    if (!doc.ok()) {
        hr::Log::error("levels/cargo.json: " + doc.error);
        return std::nullopt;
    }
    CargoLevels out;
    out.terrain = readTerrainSettings(doc.root["terrain"]);

    for (const hr::Json& j : doc.root["layouts"].asArray()) {
        CargoLayout l;
        // The index is the position in the file, so reordering layouts changes their squares and
        // their required kind.
        l.index = int(out.layouts.size());
        l.pickup = j["kind"].asText() == "pickup";
        hr::Vec2 origin = cargoRegionCenter(l.index);
        // Positions in the file are relative to the square's centre. Sizes, such as a pond's
        // extent, are not shifted.
        for (const hr::Json& p : j["route"].asArray()) l.route.push_back(origin + readPoint(p));
        // An entry that is not a number becomes -1, which the range check below rejects.
        for (const hr::Json& c : j["checkpoints"].asArray()) l.checkpoints.push_back(c.asInt(-1));
        for (const hr::Json& w : j["water"].asArray()) l.water.push_back({origin + readPoint(w["at"]), readPoint(w["size"])});
        for (const hr::Json& r : j["ramps"].asArray())
            l.ramps.push_back({r["seg"].asInt(), float(r["t"].asDouble(0.5))});
        for (const hr::Json& p : j["props"].asArray()) l.props.push_back({p["kind"].asText(), origin + readPoint(p["at"])});
        l.cargo = j["cargo"].asText("crate");
        l.setting = j["setting"].asText("farmland");
        l.darkZones = readDarkZones(j["darkZones"]);
        l.time = j["time"].asInt(60);

        std::string where = "levels/cargo.json: layout " + std::to_string(l.index);
        if (l.route.size() < 2) {
            hr::Log::error(where + " needs a route of at least two points");
            return std::nullopt;
        }
        // Kinds must alternate, starting with pick-up at index 0.
        if (l.pickup != (l.index % 2 == 0)) {
            hr::Log::error(where + " must be a " + (l.index % 2 == 0 ? "pickup" : "delivery") + " level");
            return std::nullopt;
        }
        // The first and last points are excluded because a gate's heading needs a neighbour on
        // both sides: a route of five points allows 1 to 3.
        for (int c : l.checkpoints)
            if (c <= 0 || c >= int(l.route.size()) - 1) {
                hr::Log::error(where + " has a checkpoint outside its route");
                return std::nullopt;
            }
        if (l.checkpoints.empty()) {
            hr::Log::error(where + " needs at least one checkpoint");
            return std::nullopt;
        }
        // A segment is named by its first point, so five points give segments 0 to 3.
        for (const CargoRamp& r : l.ramps)
            if (r.segment < 0 || r.segment + 1 >= int(l.route.size())) {
                hr::Log::error(where + " has a ramp outside its route");
                return std::nullopt;
            }
        if (!darkZonesOnRoute(l)) {
            hr::Log::error(where + " has a dark zone outside its route");
            return std::nullopt;
        }
        if (l.setting != "farmland" && l.setting != "quarry" && l.setting != "forest" && l.setting != "dusk") {
            hr::Log::error(where + " has an unknown setting " + l.setting);
            return std::nullopt;
        }
        out.layouts.push_back(std::move(l));
    }
    // Extra layouts are accepted and kept; only too few is an error.
    if (out.layouts.size() < size_t(keys::kCargoLevels)) {
        hr::Log::error("levels/cargo.json: " + std::to_string(keys::kCargoLevels) + " layouts needed, found " +
                       std::to_string(out.layouts.size()));
        return std::nullopt;
    }
    return out;
}

std::vector<CargoDarkZone> readDarkZones(const hr::Json& list) {
    std::vector<CargoDarkZone> out;
    for (const hr::Json& z : list.asArray())
        out.push_back({z["seg"].asInt(), float(z["t"].asDouble(0.5)), float(z["length"].asDouble(50)), z["kind"].asText("tunnel")});
    return out;
}

// A zone must also have a positive length. The fraction along the segment is not examined, and an
// empty list passes.
bool darkZonesOnRoute(const CargoLayout& l) {
    for (const CargoDarkZone& z : l.darkZones)
        if (z.segment < 0 || z.segment + 1 >= int(l.route.size()) || z.length <= 0) return false;
    return true;
}

std::optional<CargoLevels> loadCargoLevels() {
    auto text = hr::files::readContentText("levels/cargo.json");
    if (!text) return std::nullopt;
    return parseCargoLevels(*text);
}

}  // namespace content
