/*
 * Keeps pay, level, volume and coin values in range whatever the store holds.
 */
#include "shell/keys.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/settings.h"

namespace keys {

int payFor(int level) { return level >= 0 && level < kCargoLevels ? 200 * (level + 1) : 0; }

int nextLevel(int level) { return level < INT_MAX ? level + 1 : level; }

float soundVolume() {
    const float v = hr::Settings::getFloat(Sound);
    // NaN is tested first because clamp would pass it through.
    return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f);
}

void addCoins(long long amount) {
    // Summed in long long so the clamp sees the true total, not a wrapped int.
    long long sum = (long long)hr::Settings::getInt(TotalCoins) + amount;
    hr::Settings::setInt(TotalCoins, int(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

}  // namespace keys
