/*
 * Turns each cargo layout into one string, in layout order, so a string's position in the result
 * is its layout's index.
 */
#include "content/cargo/cargo_briefing.h"

#include "content/kit/route_warnings.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "run/active_text.h"

namespace content {
namespace {

const char* placeOf(const std::string& setting) {
    if (setting == "quarry") return "QUARRY ROAD";
    if (setting == "forest") return "FOREST TRACK";
    if (setting == "dusk") return "EVENING RUN";
    return "FARM ROAD";
}

std::string loadOf(const std::string& cargo) {
    if (cargo == "barrels") return "THE BARRELS";
    if (cargo == "hay") return "THE HAY BALES";
    if (cargo == "pipes") return "THE PIPES";
    if (cargo == "crates") return "THE CRATES";
    // Catches "crate", the parser's default, and also any unknown name, since parseCargoLevels
    // does not check the load.
    return "THE CRATE";
}

}  // namespace

std::vector<std::string> cargoBriefings(const CargoLevels& levels) {
    std::vector<std::string> out;
    for (const CargoLayout& l : levels.layouts) {
        // A quarry pickup with 5 checkpoints and barrels gives "QUARRY ROAD: 5 GATES, THEN LOAD
        // THE BARRELS AT THE YARD." before the warnings.
        std::string s = std::string(placeOf(l.setting)) + ": " + std::to_string(l.checkpoints.size()) + " GATES, ";
        s += l.pickup ? "THEN LOAD " + loadOf(l.cargo) + " AT THE YARD."
                      : "AND DELIVER " + loadOf(l.cargo) + ": THE LOAD MUST STAY ON THE BED.";
        s += routeWarnings(l);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace content
