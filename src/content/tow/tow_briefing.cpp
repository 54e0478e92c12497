/*
 * Composes one text per tow level: a main task, an added sentence when a crate is carried, then
 * the warnings for the level's route.
 */
#include "content/tow/tow_briefing.h"

#include "content/kit/route_warnings.h"

namespace content {

std::vector<std::string> towBriefings(const TowLevels& levels) {
    std::vector<std::string> out;
    for (const TowLevel& t : levels.levels) {
        const RouteLayout& l = t.path;
        // The level's task first, in the words of what the player will meet on the road.
        std::string s;
        // The order settles overlaps: pulling a car is tested before the lift, and the lift before
        // the finish marker, so just one task sentence is chosen.
        if (t.pullsCar())
            s = "HOOK UP THE BROKEN-DOWN CAR AT THE PARKING ZONE AND TOW IT HOME.";
        else if (t.stages.lift)
            s = "DRIVE TO THE LIFT, STOP ON ITS MARK, THEN RAISE THE LOAD TO THE DOCK WITH THE LIFT BUTTONS.";
        else if (t.stages.cubeFinish)
            s = "DRIVE THROUGH THE GATES AND INTO THE FINISH MARKER AT THE END.";
        else
            s = "DRIVE THE TOW TRUCK TO THE END POINT BEFORE THE CLOCK RUNS OUT.";
        if (t.stages.load) s += " A CRATE RIDES LOOSE ON THE BED: IT MUST STAY ON.";
        s += routeWarnings(l);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace content
