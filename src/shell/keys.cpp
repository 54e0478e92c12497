#include "shell/keys.h"

#include <algorithm>
#include <climits>

#include "platform/core/settings.h"

namespace keys {

bool applyUnlockRule(int level) {
    if (level < 0 || level >= kCargoLevels || hr::Settings::getInt(MissionCheck) != level) return false;
    hr::Settings::setInt(MissionCheck, level + 1);
    return true;
}

void addCoins(long long amount) {
    long long sum = (long long)hr::Settings::getInt(TotalCoins) + amount;
    hr::Settings::setInt(TotalCoins, int(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

}  // namespace keys
