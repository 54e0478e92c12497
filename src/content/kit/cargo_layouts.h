#pragma once
// The cargo levels as data: the terrain they share and the fourteen layouts, read from
// content/levels/cargo.json. Each layout sits in its own 400 m square of the terrain; the loader
// turns its route into world coordinates.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace hr {
class Json;
}

namespace content {

struct CargoWater {
    hr::Vec2 center;  ///< world x, z (metres)
    hr::Vec2 size;    ///< extent along x and z (metres)
};

/// A hump on the road: a ramp up and a ramp down, on route segment `segment` at fraction `t`.
struct CargoRamp {
    int segment = 0;
    float t = 0.5f;
};

struct CargoProp {
    std::string kind;  ///< "houses" or "trees"
    hr::Vec2 center;   ///< world x, z
};

/// A stretch of road that darkens the scene while the truck is in it: a tunnel or a dense wood,
/// centred on route segment `segment` at fraction `t`, `length` metres long.
struct CargoDarkZone {
    int segment = 0;
    float t = 0.5f;
    float length = 50;
    std::string kind = "tunnel";  ///< "tunnel" or "forest"
};

struct CargoLayout {
    int index = 0;                   ///< LevelCheck
    bool pickup = true;              ///< even layouts: the cargo waits in the final zone
    std::vector<hr::Vec2> route;     ///< world x, z: start, ..., final zone
    std::vector<int> checkpoints;    ///< route points that carry a checkpoint, in driving order
    std::vector<CargoWater> water;
    std::vector<CargoRamp> ramps;
    std::vector<CargoProp> props;
    std::string cargo;               ///< the look of the load: crate, crates, barrels, hay, pipes
    std::string setting = "farmland";  ///< the look of the land: farmland, quarry, forest, dusk
    std::vector<CargoDarkZone> darkZones;
    int time = 60;                   ///< countdown (seconds)

    /// Heading (degrees about Y) of the truck at the start: facing the second route point.
    float startYaw() const;
    float routeLength() const;
};

struct CargoTerrainSettings {
    float size = 1600;          ///< metres along x and z, centred on the origin
    int resolution = 257;       ///< samples per side
    float hillHeight = 4;       ///< metres, peak to mean
    float hillWavelength = 220; ///< metres
    float roadWidth = 9;        ///< metres
};

struct CargoLevels {
    CargoTerrainSettings terrain;
    std::vector<CargoLayout> layouts;
};

/// The dark zones of a layout's "darkZones" list (tunnels by default).
std::vector<CargoDarkZone> readDarkZones(const hr::Json& list);
/// Whether every dark zone of `l` lies on a segment of its route.
bool darkZonesOnRoute(const CargoLayout& l);

/// Centre of layout `index`'s square (world x, z).
hr::Vec2 cargoRegionCenter(int index);

/// Reads content/levels/cargo.json; logs and returns nothing when it is missing or malformed.
std::optional<CargoLevels> loadCargoLevels();
/// Parses the text of a cargo levels file (tests); logs what is wrong.
std::optional<CargoLevels> parseCargoLevels(const std::string& text);
/// A levels file's "terrain" object (cargo and tow files alike); absent members keep their defaults.
CargoTerrainSettings readTerrainSettings(const hr::Json& terrain);

}  // namespace content
