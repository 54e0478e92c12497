#pragma once
// What the levels of both modes are laid out from: a route through its own 400 m square of a shared
// terrain, the checkpoints on it, its ponds, prop groups and dark stretches, and its countdown. Each
// mode's levels file adds its own fields beside a RouteLayout (content/cargo/cargo_levels.h,
// content/tow/tow_levels.h); the readers here are the parts both files write alike.

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace hr {
class Json;
}

namespace content {

struct RouteWater {
    hr::Vec2 center;  ///< world x, z (metres)
    hr::Vec2 size;    ///< extent along x and z (metres)
};

struct RouteProp {
    std::string kind;  ///< "houses" or "trees"
    hr::Vec2 center;   ///< world x, z
};

/// A stretch of road that darkens the scene while the truck is in it: a tunnel or a dense wood,
/// centred on route segment `segment` at fraction `t`, `length` metres long.
struct DarkZone {
    int segment = 0;
    float t = 0.5f;
    float length = 50;
    std::string kind = "tunnel";  ///< "tunnel" or "forest"
};

struct RouteLayout {
    int index = 0;                 ///< the level's number (LevelCheck, MissionCheck)
    std::vector<hr::Vec2> route;   ///< world x, z: start, ..., final zone or end point
    std::vector<int> checkpoints;  ///< route points that carry a checkpoint, in driving order
    std::vector<RouteWater> water;
    std::vector<RouteProp> props;
    std::vector<DarkZone> darkZones;
    int time = 60;  ///< countdown (seconds)

    /// Heading (degrees about Y) of the truck at the start: facing the second route point.
    float startYaw() const;
    float routeLength() const;
};

struct TerrainSettings {
    float size = 1600;           ///< metres along x and z, centred on the origin
    int resolution = 257;        ///< samples per side
    float hillHeight = 4;        ///< metres, peak to mean
    float hillWavelength = 220;  ///< metres
    float roadWidth = 9;         ///< metres
};

/// Reads a levels file's layout entry `j` into `into` as level `index`: its route, checkpoints,
/// water and props moved into the level's square, its dark zones, and its "time" (`defaultTime`
/// when absent).
void readRouteLayout(const hr::Json& j, int index, int defaultTime, RouteLayout& into);
/// The dark zones of a layout's "darkZones" list (tunnels by default).
std::vector<DarkZone> readDarkZones(const hr::Json& list);
/// Whether every dark zone of `l` lies on a segment of its route.
bool darkZonesOnRoute(const RouteLayout& l);

/// Centre of level `index`'s square (world x, z).
hr::Vec2 regionCenter(int index);

/// A levels file's "terrain" object (cargo and tow files alike); absent members keep their defaults.
TerrainSettings readTerrainSettings(const hr::Json& terrain);

}  // namespace content
