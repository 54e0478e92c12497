/*
 * Turns a route's dark zones and water into fixed warning sentences, each given at most once.
 */
#include "content/kit/route_warnings.h"

#include "content/kit/route_layouts.h"

namespace content {

std::string routeWarnings(const RouteLayout& l) {
    std::string s;
    bool tunnel = false, wood = false;
    // Any kind other than "tunnel" counts as woods.
    for (const DarkZone& z : l.darkZones) (z.kind == "tunnel" ? tunnel : wood) = true;
    if (tunnel) s += " DARK TUNNEL AHEAD.";
    if (wood) s += " THE WOODS GET DARK.";
    if (!l.water.empty()) s += " KEEP OUT OF THE WATER.";
    return s;
}

}  // namespace content
