// The garage's figures have trucks behind them: each truck, driven flat out from a standstill on
// level ground on its own data, tops out and reaches 60 km/h in the order its SPEED and
// ACCELERATION figures say, and its engine's power ranks as its POWER figure.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "content/kit/truck_drive.h"
#include "platform/vehicles/truck_fixture.h"

namespace {

// The garage's figures by slot: speed, acceleration, power.
struct Figures {
    int speed, acceleration, power;
};
constexpr Figures kGarage[] = {{28, 35, 20}, {45, 32, 40}, {40, 50, 55}, {45, 55, 60}, {60, 55, 75}};

struct Measured {
    float zeroTo60 = -1;  ///< seconds, -1 when never reached
    float topKmh = 0;
};

Measured flatOut(const content::TruckEntry& truck) {
    test::TruckDrive d(false, content::driveSettings(truck), {0, truck.wheelRadius + 0.3f, -3900});
    d.s.ground(0, 8000);
    d.run(1.0);  // settle on the springs
    d.throttle(1);
    Measured m;
    const double dt = 1.0 / 64;  // one frame of the test world
    for (double t = 0; t < 70; t += dt) {
        d.run(dt);
        float kmh = d.kmh();
        if (m.zeroTo60 < 0 && kmh >= 60) m.zeroTo60 = float(t + dt);
        m.topKmh = std::max(m.topKmh, kmh);
    }
    return m;
}

TEST(TruckFigures, TopSpeedsAndAccelerationRankAsTheGarageSays) {
    auto trucks = content::loadTrucks();
    ASSERT_TRUE(trucks);
    std::vector<Measured> m;
    for (const content::TruckEntry& truck : *trucks) {
        m.push_back(flatOut(truck));
        std::printf("  %-12s 0-60 km/h %5.2f s   top %6.1f km/h   rated %4.0f kW\n", truck.name.c_str(),
                    m.back().zeroTo60, m.back().topKmh, content::ratedPowerKw(truck));
    }
    for (size_t a = 0; a < m.size(); ++a) {
        ASSERT_GT(m[a].zeroTo60, 0) << (*trucks)[a].name << " never reaches 60 km/h";
        for (size_t b = 0; b < m.size(); ++b) {
            const Figures &fa = kGarage[a], &fb = kGarage[b];
            const std::string pair = (*trucks)[a].name + " vs " + (*trucks)[b].name;
            // A higher figure is a clear step up; equal figures are within a few per cent.
            if (fa.speed > fb.speed) {
                EXPECT_GT(m[a].topKmh, m[b].topKmh * 1.03f) << pair;
            } else if (fa.speed == fb.speed) {
                EXPECT_NEAR(m[a].topKmh, m[b].topKmh, m[b].topKmh * 0.05f) << pair;
            }
            if (fa.acceleration > fb.acceleration) {
                EXPECT_LT(m[a].zeroTo60, m[b].zeroTo60 * 0.97f) << pair;
            } else if (fa.acceleration == fb.acceleration) {
                EXPECT_NEAR(m[a].zeroTo60, m[b].zeroTo60, m[b].zeroTo60 * 0.06f) << pair;
            }
            if (fa.power > fb.power) {
                EXPECT_GT(content::ratedPowerKw((*trucks)[a]), content::ratedPowerKw((*trucks)[b])) << pair;
            }
        }
    }
}

}  // namespace
