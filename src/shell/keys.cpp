#include "shell/keys.h"

#include "platform/core/settings.h"

namespace keys {

void applyUnlockRule(int level) {
    if (hr::Settings::getInt(MissionCheck) == level) hr::Settings::setInt(MissionCheck, level + 1);
}

}  // namespace keys
