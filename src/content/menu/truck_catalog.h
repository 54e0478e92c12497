#pragma once
// The garage's view of content/vehicles/trucks.json: each truck's name, price, colours and body
// sizes, by garage slot. The level reads the same file for handling; the menu needs only looks and
// prices.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace content::menu {

struct TruckInfo {
    int slot = 0;
    std::string name;
    int price = 0;          ///< coins; 0 = owned from the start
    hr::Color body{0.8f, 0.25f, 0.15f, 1};
    hr::Color cab{0.7f, 0.2f, 0.12f, 1};
    hr::Color trim{0.16f, 0.16f, 0.18f, 1};
    float length = 5.0f;       ///< bumper to bumper (m)
    float width = 1.9f;        ///< body width (m)
    float wheelbase = 3.1f;    ///< front to rear axle (m)
    float track = 1.65f;       ///< left to right wheel centres (m)
    float wheelRadius = 0.4f;  ///< (m)
};

/// Parses the trucks file's text; entries come back in slot order. A value missing from an entry
/// keeps the default above, so the garage still shows a truck; text that is not JSON is logged
/// and gives no trucks.
std::vector<TruckInfo> parseTrucks(std::string_view json);

/// The bundled trucks (read once per process).
const std::vector<TruckInfo>& trucks();

/// "#rrggbb" as a colour; `fallback` for anything else.
hr::Color parseHexColor(std::string_view text, hr::Color fallback);

}  // namespace content::menu
