/*
 * Reads the cargo layouts from JSON and checks them before anything is built from them. Parsing is
 * all or nothing: the first bad layout is logged and the whole result is dropped, so callers never
 * get a partial list. The checks guarantee what later code indexes by: checkpoints and ramps that
 * lie on the route, and a kind that matches the layout's parity.
 */
#include "content/cargo/cargo_levels.h"

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/json/json.h"
#include "shell/keys.h"

namespace content {

// The pointers refer to elements of layouts, so they are good only while this object lives and the
// vector is not changed.
std::vector<const RouteLayout*> CargoLevels::routes() const {
    std::vector<const RouteLayout*> out;
    for (const CargoLayout& l : layouts) out.push_back(&l);
    return out;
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
        // The number of layouts accepted so far is passed as this one's index, which therefore
        // matches its place in the vector.
        readRouteLayout(j, int(out.layouts.size()), 60, l);
        // Any other kind, or a misspelt one, counts as a delivery; the parity check below then
        // catches it on even layouts.
        l.pickup = j["kind"].asText() == "pickup";
        for (const hr::Json& r : j["ramps"].asArray())
            l.ramps.push_back({r["seg"].asInt(), float(r["t"].asDouble(0.5))});
        l.cargo = j["cargo"].asText("crate");
        l.setting = j["setting"].asText("farmland");

        std::string where = "levels/cargo.json: layout " + std::to_string(l.index);
        if (l.route.size() < 2) {
            hr::Log::error(where + " needs a route of at least two points");
            return std::nullopt;
        }
        // Layout 0 is a pickup, 1 a delivery, and so on. UnloadBarVisibility relies on this, as it
        // tells a delivery by the odd layout number alone.
        if (l.pickup != (l.index % 2 == 0)) {
            hr::Log::error(where + " must be a " + (l.index % 2 == 0 ? "pickup" : "delivery") + " level");
            return std::nullopt;
        }
        // Both ends of the route are excluded: with 5 points, only checkpoints 1 to 3 pass.
        for (int c : l.checkpoints)
            if (c <= 0 || c >= int(l.route.size()) - 1) {
                hr::Log::error(where + " has a checkpoint outside its route");
                return std::nullopt;
            }
        if (l.checkpoints.empty()) {
            hr::Log::error(where + " needs at least one checkpoint");
            return std::nullopt;
        }
        // A ramp's segment runs from its point to the next, so 5 points allow segments 0 to 3.
        for (const CargoRamp& r : l.ramps)
            if (r.segment < 0 || r.segment + 1 >= int(l.route.size())) {
                hr::Log::error(where + " has a ramp outside its route");
                return std::nullopt;
            }
        if (!darkZonesOnRoute(l)) {
            hr::Log::error(where + " has a dark zone outside its route");
            return std::nullopt;
        }
        // A new setting must be added here, and to placeOf in the briefings, which otherwise calls
        // it FARM ROAD.
        if (l.setting != "farmland" && l.setting != "quarry" && l.setting != "forest" && l.setting != "dusk") {
            hr::Log::error(where + " has an unknown setting " + l.setting);
            return std::nullopt;
        }
        out.layouts.push_back(std::move(l));
    }
    // Extra layouts are accepted; only too few is an error.
    if (out.layouts.size() < size_t(keys::kCargoLevels)) {
        hr::Log::error("levels/cargo.json: " + std::to_string(keys::kCargoLevels) + " layouts needed, found " +
                       std::to_string(out.layouts.size()));
        return std::nullopt;
    }
    return out;
}

std::optional<CargoLevels> loadCargoLevels() {
    auto text = hr::files::readContentText("levels/cargo.json");
    if (!text) return std::nullopt;
    return parseCargoLevels(*text);
}

}  // namespace content
