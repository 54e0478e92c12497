/*
 * Turns each tow level into one line of briefing text, in level order, from whether it pulls a car
 * and which hazards its path holds.
 */
#include "content/tow/tow_briefing.h"

namespace content {

std::vector<std::string> towBriefings(const TowLevels& levels) {
    std::vector<std::string> out;
    for (const TowLevel& t : levels.levels) {
        const CargoLayout& l = t.path;
        std::string s = t.pullsCar() ? "HOOK UP THE BROKEN-DOWN CAR AT THE PARKING ZONE AND TOW IT HOME."
                                     : "DRIVE THE TOW TRUCK TO THE END POINT BEFORE THE CLOCK RUNS OUT.";
        bool tunnel = false, wood = false;
        // The conditional picks which flag to set, so any kind other than "tunnel" counts as
        // woods, and several zones of one kind add their sentence once.
        for (const CargoDarkZone& z : l.darkZones) (z.kind == "tunnel" ? tunnel : wood) = true;
        if (tunnel) s += " DARK TUNNEL AHEAD.";
        if (wood) s += " THE WOODS GET DARK.";
        if (!l.water.empty()) s += " KEEP OUT OF THE WATER.";
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace content
