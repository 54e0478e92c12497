#pragma once
// The turning circle a vehicle drives at full lock, holding about 15 km/h: the mean of the widths
// along X and Z of the ground it covers once it has settled into the circle (12 s), over 18 s more.

#include <algorithm>
#include <functional>

#include "platform/core/math.h"

namespace test {

/// `throttle` sets the pedal (-1 to 1), `kmh` reads the speed, `at` the vehicle's place and `run`
/// runs one step of `dt` seconds. The caller holds the wheel at full lock.
inline float turningCircle(const std::function<void(float)>& throttle, const std::function<float()>& kmh,
                           const std::function<hr::Vec3()>& at, const std::function<void(double)>& run,
                           double dt = 1.0 / 64) {
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (double t = 0; t < 30; t += dt) {
        throttle(hr::mathf::clamp((15.0f - kmh()) * 0.2f, -1.0f, 1.0f));
        run(dt);
        if (t < 12) continue;  // settled into the circle
        const hr::Vec3 p = at();
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.z);
        hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.z);
    }
    return 0.5f * ((hi[0] - lo[0]) + (hi[1] - lo[1]));
}

}  // namespace test
