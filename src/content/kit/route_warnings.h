#pragma once
// What a mission card warns of on a level's route, in either mode: its dark tunnels and woods and
// its water.

#include <string>

namespace content {
struct RouteLayout;

/// " DARK TUNNEL AHEAD.", " THE WOODS GET DARK." and " KEEP OUT OF THE WATER." as the layout has
/// them, in that order (each with its leading space); "" for a route with none.
std::string routeWarnings(const RouteLayout& layout);

}  // namespace content
