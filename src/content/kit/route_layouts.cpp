/*
 * Turns a levels file's JSON into route layouts and terrain settings. Points in the file are
 * relative to the level's own square, and readRouteLayout shifts them into world space by
 * regionCenter. Reading does not check dark zones against the route; darkZonesOnRoute does that
 * separately, once both are filled.
 */
#include "content/kit/route_layouts.h"

#include "content/kit/scene_parts.h"
#include "platform/json/json.h"

namespace content {

// Four squares to a row, 400 m apart: index 5 is column 1, row 1, so its centre is (-200, -200).
hr::Vec2 regionCenter(int index) { return {-600.0f + 400.0f * float(index % 4), -600.0f + 400.0f * float(index / 4)}; }

float RouteLayout::startYaw() const {
    if (route.size() < 2) return 0;
    return yawOf(route[1] - route[0]);
}

float RouteLayout::routeLength() const {
    float len = 0;
    // Comparing i + 1 with the size keeps an empty route from wrapping the unsigned count; it
    // gives 0.
    for (size_t i = 0; i + 1 < route.size(); ++i) len += (route[i + 1] - route[i]).length();
    return len;
}

namespace {
hr::Vec2 readPoint(const hr::Json& j) { return {float(j[0].asDouble()), float(j[1].asDouble())}; }
}  // namespace

TerrainSettings readTerrainSettings(const hr::Json& t) {
    TerrainSettings ground;
    // Each field's current default is passed as the fallback.
    ground.size = float(t["size"].asDouble(ground.size));
    ground.resolution = t["resolution"].asInt(ground.resolution);
    ground.hillHeight = float(t["hillHeight"].asDouble(ground.hillHeight));
    ground.hillWavelength = float(t["hillWavelength"].asDouble(ground.hillWavelength));
    ground.roadWidth = float(t["roadWidth"].asDouble(ground.roadWidth));
    return ground;
}

void readRouteLayout(const hr::Json& j, int index, int defaultTime, RouteLayout& l) {
    l.index = index;
    const hr::Vec2 origin = regionCenter(index);
    // Points are appended, so `l` must come in with empty lists.
    for (const hr::Json& p : j["route"].asArray()) l.route.push_back(origin + readPoint(p));
    for (const hr::Json& c : j["checkpoints"].asArray()) l.checkpoints.push_back(c.asInt(-1));
    // Only the position is shifted by the origin; the size is an extent.
    for (const hr::Json& w : j["water"].asArray())
        l.water.push_back({origin + readPoint(w["at"]), readPoint(w["size"])});
    for (const hr::Json& p : j["props"].asArray()) l.props.push_back({p["kind"].asText(), origin + readPoint(p["at"])});
    l.darkZones = readDarkZones(j["darkZones"]);
    l.time = j["time"].asInt(defaultTime);
}

std::vector<DarkZone> readDarkZones(const hr::Json& list) {
    std::vector<DarkZone> out;
    for (const hr::Json& z : list.asArray())
        out.push_back({z["seg"].asInt(), float(z["t"].asDouble(0.5)), float(z["length"].asDouble(50)),
                       z["kind"].asText("tunnel")});
    return out;
}

bool darkZonesOnRoute(const RouteLayout& l) {
    // A segment needs its end point too: four route points allow segments 0 to 2.
    for (const DarkZone& z : l.darkZones)
        if (z.segment < 0 || z.segment + 1 >= int(l.route.size()) || z.length <= 0) return false;
    return true;
}

}  // namespace content
