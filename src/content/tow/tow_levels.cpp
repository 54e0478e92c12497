/*
 * Turns the text of levels/tow.json into a TowLevels, or into nothing as soon as one check fails.
 * loadTowLevels fetches the text and parseTowLevels does the rest: it reads each level, checks it,
 * and appends it if it passes. The number of levels is checked at the end, so a caller never
 * receives a partial set.
 */
#include "content/tow/tow_levels.h"

#include <algorithm>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/json/json.h"

namespace content {

// The pointers lead into this object's own vector, so they hold only while it lives and its levels
// are not added to, removed or moved.
std::vector<const RouteLayout*> TowLevels::routes() const {
    std::vector<const RouteLayout*> out;
    for (const TowLevel& l : levels) out.push_back(&l.path);
    return out;
}

std::optional<TowLevels> parseTowLevels(const std::string& text) {
    hr::JsonParseResult doc = hr::Json::parse(text);
    if (!doc.ok()) {
        hr::Log::error("levels/tow.json: " + doc.error);
        return std::nullopt;
    }
    TowLevels out;
    out.terrain = readTerrainSettings(doc.root["terrain"]);

    for (const hr::Json& j : doc.root["levels"].asArray()) {
        TowLevel level;
        readRouteLayout(j, int(out.levels.size()), 90, level.path);
        const RouteLayout& l = level.path;
        // A missing entry becomes -1, the value pullsCar() takes as no car.
        level.park = j["park"].asInt(-1);
        level.stages.cubeFinish = j["cubeFinish"].asBool(false);
        level.stages.load = j["load"].asBool(false);
        level.stages.lift = j["lift"].asBool(false);

        std::string where = "levels/tow.json: level " + std::to_string(l.index);
        // Logs the reason and yields nullopt, so a check can report and leave in one return
        // statement.
        auto bad = [&](const std::string& why) {
            hr::Log::error(where + " " + why);
            return std::nullopt;
        };
        // Converted to int before subtracting, so an empty route gives -1 and not a huge unsigned
        // number.
        const int last = int(l.route.size()) - 1;
        if (l.route.size() < 3) return bad("needs a route of at least three points");
        if (!darkZonesOnRoute(l)) return bad("has a dark zone outside its route");
        if (int(l.checkpoints.size()) < kTowMinGates || int(l.checkpoints.size()) > kTowMaxGates)
            return bad("needs 3 to 7 checkpoints");
        for (size_t c = 0; c < l.checkpoints.size(); ++c) {
            int at = l.checkpoints[c];
            // Gates lie strictly between start and end: with five route points, last is 4 and only
            // 1 to 3 pass. The next test also refuses duplicates.
            if (at <= 0 || at >= last) return bad("has a checkpoint outside its route");
            if (c > 0 && at <= l.checkpoints[c - 1]) return bad("has its checkpoints out of driving order");
            if (at == level.park) return bad("has a checkpoint on its parking zone");
        }
        bool odd = l.index % 2 == 1;
        if (odd && (level.park <= 0 || level.park >= last))
            return bad("pulls a car: it needs a park point inside its route");
        // Together with the test above, this makes pullsCar() true for odd levels and false for
        // even ones.
        if (!odd && level.park >= 0) return bad("drives to a location: it has no park point");
        // A loose load would not follow the vehicle to its hook-up pose; the lift stage ends a drive.
        if (odd && (level.stages.load || level.stages.lift))
            return bad("pulls a car: it takes no load and no lift stage");
        if (level.stages.lift && level.stages.cubeFinish)
            return bad("ends at the lift stage: it has no finish marker of its own");
        // The move empties level, and l refers into it, so neither may be read after this.
        out.levels.push_back(std::move(level));
    }
    if (out.levels.size() != size_t(kTowLevels)) {
        hr::Log::error("levels/tow.json: " + std::to_string(kTowLevels) + " levels needed, found " +
                       std::to_string(out.levels.size()));
        return std::nullopt;
    }
    return out;
}

std::optional<TowLevels> loadTowLevels() {
    auto text = hr::files::readContentText("levels/tow.json");
    if (!text) return std::nullopt;
    return parseTowLevels(*text);
}

}  // namespace content
