/*
 * Rates the run afresh from the running controller's time left, while the best time comes from the
 * store. The completion must be recorded before this panel is enabled, or the previous best shows.
 */
#include "run/result_records.h"

#include <string>

#include "platform/core/settings.h"
#include "platform/ui/text.h"
#include "run/level_controller.h"
#include "run/level_tile_records.h"
#include "shell/keys.h"

void ResultRecords::onEnable() {
    const int level = hr::Settings::getInt(keys::Level);
    int stars = 0;
    if (LevelController* running = LevelController::current()) {
        // Both controllers keep their countdown lengths by LevelCheck (the cargo layout, the tow level).
        const LevelFields f = running->fields();
        // A negative LevelCheck becomes a huge size_t, so this one test rejects both ends, and
        // stars stays 0.
        if (size_t(*f.LevelCheck) < f.SetLevelTime->size())
            stars = level_records::starsFor(level, *f.LevelTime, (*f.SetLevelTime)[size_t(*f.LevelCheck)]);
    }
    showStars(star, stars);
    const level_records::Record r = level_records::read(level, mode);
    if (best) best->text = r.bestSeconds > 0 ? "BEST TIME " + level_records::clock(r.bestSeconds) : "";
}
