/*
 * Rates a finish by the share of the countdown left and stores the best stars and time per level
 * and mode. Reading and writing build their keys with the same two functions, so a record is found
 * where it was saved. Stars and time are compared separately, so the stored pair can come from two
 * different runs.
 */
#include "run/level_records.h"

#include <algorithm>

#include "platform/core/settings.h"
#include "shell/keys.h"

namespace level_records {

float curveShare(int level) {
    const int last = keys::kCargoLevels - 1;
    // The last level gives 0.40 - 0.30 = 0.10; a level out of range takes the nearest end of the
    // curve.
    return 0.40f - 0.30f * float(std::clamp(level, 0, last)) / float(last);
}

int starsFor(int level, int timeLeft, int countdown) {
    // Without a countdown there is no share to take, and the division below would be by zero.
    if (countdown <= 0) return 1;
    const float kept = float(timeLeft) / float(countdown);
    // On level 0 with a 100-second countdown, 60 seconds left earn three stars, 45 earn two and 30
    // earn one.
    if (kept >= curveShare(level) + 0.15f) return 3;
    if (kept >= curveShare(level)) return 2;
    return 1;
}

std::string starsKey(int level, Mode mode) {
    return (mode == Mode::Tow ? "hr.TowStars_" : "hr.Stars_") + std::to_string(level);
}
std::string bestTimeKey(int level, Mode mode) {
    return (mode == Mode::Tow ? "hr.TowBestTime_" : "hr.BestTime_") + std::to_string(level);
}

Record read(int level, Mode mode) {
    return {std::clamp(hr::Settings::getInt(starsKey(level, mode)), 0, 3),
            std::max(0, hr::Settings::getInt(bestTimeKey(level, mode)))};
}

void recordCompletion(int level, int timeLeft, int countdown, Mode mode) {
    if (level < 0 || level >= keys::kCargoLevels) return;  // both modes have fourteen levels
    const Record old = read(level, mode);
    const int stars = starsFor(level, timeLeft, countdown);
    // A finish with no second used still counts as one second, so 0 keeps meaning "never".
    const int used = std::max(1, countdown - std::max(0, timeLeft));
    if (stars > old.stars) hr::Settings::setInt(starsKey(level, mode), stars);
    // A stored 0 means no time yet and is tested apart, since used is at least 1 and could never
    // beat it.
    if (old.bestSeconds == 0 || used < old.bestSeconds) hr::Settings::setInt(bestTimeKey(level, mode), used);
}

std::string clock(int seconds) {
    seconds = std::max(0, seconds);
    std::string s = std::to_string(seconds % 60);
    return std::to_string(seconds / 60) + ":" + (s.size() < 2 ? "0" + s : s);
}

}  // namespace level_records
