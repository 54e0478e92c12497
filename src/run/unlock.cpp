/*
 * Advances stored progress by at most one step per call: level 5 with `further` 1 needs a stored 6
 * and writes 7.
 */
#include "run/unlock.h"

#include "platform/core/settings.h"
#include "shell/keys.h"

namespace run {

bool applyUnlockRule(int level, int further) {
    if (level < 0 || level >= keys::kCargoLevels) return false;
    if (hr::Settings::getInt(keys::MissionCheck) != level + further) return false;
    hr::Settings::setInt(keys::MissionCheck, level + further + 1);
    return true;
}

}  // namespace run
