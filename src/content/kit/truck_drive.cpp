#include "content/kit/truck_drive.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Torque as a share of the peak over the rev range (rpm / rev limit): strong from low revs, a
// plateau in the middle, easing off towards the limit, where the limiter cuts it to almost nothing.
float torqueShare(float revShare) {
    const float x = std::clamp(revShare, 0.0f, 1.0f);
    if (x >= 1.0f) return 0.05f;
    if (x < 0.35f) return 0.55f + 0.45f * x / 0.35f;
    if (x < 0.7f) return 1.0f;
    return 1.0f - 0.25f * (x - 0.7f) / 0.3f;
}

// The drive model reads power as entry[i] + f × entry[i + 1], i the whole thousands of the revs and
// f the rest over 1000, and holds the rev limit's power at any higher engine speed: a saw tooth
// that starts each thousand at entry[i] and climbs to entry[i] + entry[i + 1]. Each entry is the
// wanted power at the start of its thousand, so the tooth never dips below the wanted curve and a
// truck that gets past one thousand in top gear gets past the next while it can. The thousand that
// holds the rev limit instead falls straight to the limiter's power, which the engine keeps past the
// limit: the top gear's limit caps the speed.
std::vector<float> powerCurve(float peakTorque, float revLimit) {
    auto kw = [&](float rpm) { return peakTorque * torqueShare(rpm / revLimit) * rpm / 9549.0f; };
    const int atLimit = int(std::floor(revLimit / 1000.0f));  // the thousand the limit reads
    const float reach = revLimit / 1000.0f - float(atLimit);  // its f at the limit, [0, 1)
    std::vector<float> curve(size_t(atLimit + 2), 0.0f);
    for (int i = 0; i < atLimit; ++i) curve[size_t(i)] = kw(1000.0f * float(i));
    if (reach > 0.01f) {
        curve[size_t(atLimit)] = kw(1000.0f * float(atLimit));
        curve[size_t(atLimit + 1)] = (kw(revLimit) - curve[size_t(atLimit)]) / reach;  // read only up to the limit
    } else {
        curve[size_t(atLimit)] = kw(revLimit);
    }
    return curve;
}

}  // namespace

hr::TruckSettings driveSettings(const TruckEntry& truck) {
    hr::TruckSettings s = chassisSettings(truck);
    s.tyreGrip = 1.0f + 0.15f * float(truck.slot) / 4.0f;

    s.maxRpm = truck.maxRpm;
    s.powerCurve = powerCurve(truck.maxTorque, truck.maxRpm);
    // Reverse a little shorter than first, neutral, then the truck's own forward gears.
    s.gearRatios = {-0.9f * truck.gears.front(), 0.0f};
    s.gearRatios.insert(s.gearRatios.end(), truck.gears.begin(), truck.gears.end());
    s.finalGearRatio = truck.finalDrive;
    // The gearbox shifts up at this rpm times (1 + load / 3): about 60 % of the limit under full
    // load, well before the limiter even with the wheels spinning a little.
    s.shiftUpRpm = int(std::lround(truck.maxRpm * 0.45f));
    s.shiftDownRpm = int(std::lround(truck.maxRpm * 0.2f));
    return s;
}

float ratedPowerKw(const TruckEntry& truck) {
    float best = 0;
    for (float rpm = 1000; rpm <= truck.maxRpm; rpm += 10)
        best = std::max(best, truck.maxTorque * torqueShare(rpm / truck.maxRpm) * rpm / 9549.0f);
    return best;
}

}  // namespace content
