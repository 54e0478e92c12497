#pragma once
// The tow levels as data, read from content/levels/tow.json: the terrain they share and the
// fourteen levels, each in its own 400 m square (the same squares as the cargo layouts, on a
// terrain of its own). The route of a level runs from its start to its end point; odd levels have a
// route point where the car to pull waits, with the parking zone beside it.

#include <optional>
#include <string>
#include <vector>

#include "content/kit/route_layouts.h"

namespace content {

/// Number of tow levels (0 to 13); level 13 is the last.
inline constexpr int kTowLevels = 14;
/// Gates a tow level may have.
inline constexpr int kTowMinGates = 3, kTowMaxGates = 7;

/// The extra tasks a tow level may set (content/levels/tow.json: "cubeFinish", "load", "lift").
struct TowStages {
    bool cubeFinish = false;  ///< the end point is a finish marker ("CubeFinish") instead
    bool load = false;        ///< a crate rides loose on the bed and must stay there
    bool lift = false;        ///< the end is the lift stage: park at the lift, raise its load to the dock
};

struct TowLevel {
    /// Route, gates, water, props, dark zones and countdown; `index` is the level number.
    RouteLayout path;
    /// Route point where the car to pull waits (odd levels), -1 when there is none.
    int park = -1;
    TowStages stages;
    bool pullsCar() const { return park >= 0; }
};

struct TowLevels {
    TerrainSettings terrain;
    std::vector<TowLevel> levels;
    /// Every level's route, in level order (what the level ground is shaped from).
    std::vector<const RouteLayout*> routes() const;
};

/// Reads content/levels/tow.json; logs and returns nothing when it is missing or malformed.
std::optional<TowLevels> loadTowLevels();
/// Parses the text of a tow levels file (tests); logs what is wrong.
std::optional<TowLevels> parseTowLevels(const std::string& text);

}  // namespace content
