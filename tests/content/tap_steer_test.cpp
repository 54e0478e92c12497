// A steering key tapped at town speed turns a truck by a corner's worth, not a spin: held 0.8 s at
// about 50 km/h on a straight, the heading changes by 25-55° in all until the truck has settled,
// on every garage truck and both tow vehicles.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/kit/truck_drive.h"
#include "content/tow/tow_vehicles.h"
#include "platform/vehicles/truck_fixture.h"

namespace {

struct Tap {
    std::string name;
    hr::TruckSettings settings;
};

float yawOf(const hr::Transform& t) {
    const hr::Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * hr::kRad2Deg;
}

float wrapped(float d) {
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

/// Heading change (degrees) from a 0.8 s tap of the right arrow once the truck reaches `kmh` from a
/// standstill with the up arrow held, as a player on a level's straight start: the gas stays down.
/// Settled: the heading moves by less than 1° in half a second (or 8 s have passed).
float tapTurn(const hr::TruckSettings& s, float kmh) {
    test::TruckDrive d(false, s, {0, s.wheelRadius + 0.3f, -900});
    d.s.ground(0, 4000);
    d.run(1.0);
    hr::Input& in = d.s.world.input();
    in.pressKey(hr::Key::UpArrow);
    for (double t = 0; t < 40 && d.kmh() < kmh; t += 1.0 / 64) d.run(1.0 / 64);
    const float before = yawOf(d.body());
    in.pressKey(hr::Key::RightArrow);
    d.run(0.8);
    in.releaseKey(hr::Key::RightArrow);
    float last = yawOf(d.body());
    for (double t = 0; t < 8; t += 0.5) {
        d.run(0.5);
        const float y = yawOf(d.body());
        if (std::fabs(wrapped(y - last)) < 1) break;
        last = y;
    }
    return wrapped(yawOf(d.body()) - before);
}

std::vector<Tap> everyVehicle() {
    std::vector<Tap> all;
    if (auto trucks = content::loadTrucks())
        for (const content::TruckEntry& t : *trucks) all.push_back({t.name, content::driveSettings(t)});
    for (const auto& v : content::towVehicles()) all.push_back({v.truck.name, content::towSettingsFor(v)});
    return all;
}

TEST(TapSteering, AKeyHeldFourFifthsOfASecondTurnsByACornersWorthAndLessAtSpeedNeverASpin) {
    const std::vector<Tap> all = everyVehicle();
    ASSERT_EQ(all.size(), 7u);
    for (const Tap& t : all) {
        const float at50 = tapTurn(t.settings, 50), at80 = tapTurn(t.settings, 80);
        std::printf("  %-12s tap: %5.1f deg at 50 km/h, %5.1f deg at 80 km/h\n", t.name.c_str(), at50, at80);
        EXPECT_GE(at50, 25) << t.name;
        EXPECT_LE(at50, 55) << t.name;
        // Firmer at speed, and the tail never comes round (a spin ends far past a corner).
        EXPECT_GT(at80, 10) << t.name;
        EXPECT_LT(at80, at50) << t.name;
    }
}

}  // namespace
