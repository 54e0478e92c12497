/*
 * Changes stored progress by reading a setting and writing it back.
 */
#include "shell/keys.h"

#include <algorithm>
#include <climits>

#include "platform/core/settings.h"

namespace keys {

void applyUnlockRule(int level) {
    if (hr::Settings::getInt(MissionCheck) == level) hr::Settings::setInt(MissionCheck, level + 1);
}

void addCoins(long long amount) {
    // Widened before adding: INT_MAX + 1 is held as 2147483648, then clamped to 2147483647.
    long long sum = (long long)hr::Settings::getInt(TotalCoins) + amount;
    hr::Settings::setInt(TotalCoins, int(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

}  // namespace keys
