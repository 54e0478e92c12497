#pragma once
// The cargo levels as data: the terrain they share and the fourteen layouts, read from
// content/levels/cargo.json. Each layout is a route of the shared kit (content/kit/route_layouts.h)
// with what only a cargo level has: its kind, its ramps, its load and the look of its land.

#include <optional>
#include <string>
#include <vector>

#include "content/kit/route_layouts.h"

namespace content {

/// A hump on the road: a ramp up and a ramp down, on route segment `segment` at fraction `t`.
struct CargoRamp {
    int segment = 0;
    float t = 0.5f;
};

struct CargoLayout : RouteLayout {
    bool pickup = true;  ///< even layouts: the cargo waits in the final zone
    std::vector<CargoRamp> ramps;
    std::string cargo;                 ///< the look of the load: crate, crates, barrels, hay, pipes
    std::string setting = "farmland";  ///< the look of the land: farmland, quarry, forest, dusk
};

struct CargoLevels {
    TerrainSettings terrain;
    std::vector<CargoLayout> layouts;
    /// Every layout's route, in layout order (what the level ground is shaped from).
    std::vector<const RouteLayout*> routes() const;
};

/// Reads content/levels/cargo.json; logs and returns nothing when it is missing or malformed.
std::optional<CargoLevels> loadCargoLevels();
/// Parses the text of a cargo levels file (tests); logs what is wrong.
std::optional<CargoLevels> parseCargoLevels(const std::string& text);

}  // namespace content
