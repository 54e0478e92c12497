/*
 * Reads and writes the player's render scale in the settings store, clamping in both directions.
 */
#include "platform/render/render_scale_setting.h"

#include <algorithm>
#include <cmath>

#include "platform/core/settings.h"

namespace hr::render_scale {

float clamp(float scale) {
    if (!(scale > 0)) return kMax;  // also NaN
    return std::clamp(scale, kMin, kMax);
}

float stored(float fallback) {
    if (!Settings::hasKey(kKey)) return fallback;
    return clamp(Settings::getFloat(kKey, kMax));
}

float store(float scale) {
    // 0.52 / 0.05 is 10.4, which rounds to 10 and stores 0.5. The outer clamp catches rounding
    // error at the limits.
    const float stepped = clamp(std::round(clamp(scale) / kStep) * kStep);
    Settings::setFloat(kKey, stepped);
    setAutomatic(false);
    return stepped;
}

bool automatic() { return Settings::getInt(kAutoKey, 0) != 0; }

void setAutomatic(bool on) {
    // A missing key already reads as off, so switching off then writes nothing.
    if (on || Settings::hasKey(kAutoKey)) Settings::setInt(kAutoKey, on ? 1 : 0);
}

}  // namespace hr::render_scale
