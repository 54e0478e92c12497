// The tyre sub-steps as the physics step runs them (four wheels to a vector, stages skipped when no
// wheel needs them) against the plain model: one wheel at a time, every stage every sub-step, the
// body's velocity pushed wheel after wheel.
#include "platform/physics/tyre_lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace hr::detail;

namespace {

/// One wheel as a physics step fixes it, in plain numbers.
struct Wheel {
    // The axes and arms of the contact frame. Each arm is the wheel's lever crossed with its axis,
    // so a dot product with the body's angular velocity gives the speed that turning adds along
    // that axis.
    float fwd[3], side[3], armX[3], armY[3];
    float groundX = 0, groundY = 0, radius = 0.4f, hOverI = 0, motor = 0, damping = 0.25f, brakeStep = 0;
    bool grounded = true;
    float mu = 0;
    // The f values shape the curve for slip along fwd, the s values the one for slip along side.
    // fSlope0 must be that curve's slope at zero, 2 * exV * invExS.
    float fExS, fInvExS, fInvSpan, fExV, fDV, fSlope0;
    float sExS, sInvExS, sInvSpan, sExV, sDV;
    float invFxMax = 0, invFyMax = 0, meffX = 0, meffY = 0, gravityX = 0, gravityY = 0;
    float linX[3], linY[3], angX[3], angY[3];
    // Carried and written.
    float omega = 0, sumX = 0, sumY = 0, slipRatio = 0, slipAngle = 0;
};

// Zero maps to zero, so a wheel with no slip gets no force and a wheel at rest gets no brake step.
float sign(float x) { return x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f; }
float clamp01(float x) { return std::min(std::max(x, 0.0f), 1.0f); }
// A bit-level first guess refined by two Newton steps, so results are a few parts in a million
// off, even for 1. The input must be above zero; both callers put a floor under it.
float inverseSqrt(float x) {
    int32_t bits;
    std::memcpy(&bits, &x, 4);
    bits = 0x5f3759df - (bits >> 1);
    float y;
    std::memcpy(&y, &bits, 4);
    y = y * (1.5f - 0.5f * x * y * y);
    return y * (1.5f - 0.5f * x * y * y);
}
// Friction over slip: a parabola from 0 up to exV at s = exS, then a smooth change by dV over the
// span, flat after that. With 0.2, 5, 1 / 0.6, 1 and -0.4, a slip of 0.1 gives 0.75, 0.2 gives 1,
// 0.5 gives 0.8 and 0.8 or more gives 0.6. s must not be negative, so callers pass the absolute
// slip and put the sign back.
float curve(float s, float exS, float invExS, float invSpan, float exV, float dV) {
    const float a = std::min(s * invExS, 1.0f);
    const float b = clamp01((s - exS) * invSpan);
    return exV * a * (2.0f - a) + dV * b * b * (3.0f - 2.0f * b);
}

/// One sub-step of one wheel, every stage taken: the impulse along its axes.
void plainSubstep(Wheel& w, const float lin[3], const float ang[3], float h, float gain, float& stepX, float& stepY) {
    const float vx = lin[0] * w.fwd[0] + lin[1] * w.fwd[1] + lin[2] * w.fwd[2] + ang[0] * w.armX[0] +
                     ang[1] * w.armX[1] + ang[2] * w.armX[2] - w.groundX;
    const float vy = lin[0] * w.side[0] + lin[1] * w.side[1] + lin[2] * w.side[2] + ang[0] * w.armY[0] +
                     ang[1] * w.armY[1] + ang[2] * w.armY[2] - w.groundY;
    // The floor of 1 m/s keeps both slips finite as the wheel comes to rest.
    const float invVd = 1.0f / std::max(std::fabs(vx), 1.0f);
    const float r = w.radius, om = w.omega;
    const float kappa0 = (om * r - vx) * invVd;
    const float fx0 = w.mu * curve(std::fabs(kappa0), w.fExS, w.fInvExS, w.fInvSpan, w.fExV, w.fDV) * sign(kappa0);
    // How much one unit of tyre force changes the slip ratio through the wheel's spin in one
    // sub-step.
    const float stiff = w.hOverI * r * r * invVd;
    // The spin step is damped by 1 / (1 + stiff * force / slip), which keeps a stiff tyre from
    // overshooting at this step length. Force over slip would be 0 / 0 near zero slip, so there
    // the curve's starting slope stands in for it.
    const bool secant = std::fabs(kappa0) > 1e-4f;
    const float num = secant ? kappa0 : 1.0f;
    const float den = secant ? kappa0 + stiff * fx0 : 1.0f + stiff * w.mu * w.fSlope0;
    const float torque = w.motor - w.damping * om - r * fx0;
    float omNew = om + torque * w.hOverI * (num / den);
    // A brake able to take all the remaining spin stops the wheel instead of turning it backwards:
    // a step of 0.8 against a spin of 0.5 leaves 0. The test for a brake above zero keeps an
    // unbraked wheel with zero spin from counting as locked.
    const bool locked = w.brakeStep > 0 && w.brakeStep >= std::fabs(omNew);
    omNew = locked ? 0.0f : omNew - sign(omNew) * w.brakeStep;
    w.omega = omNew;
    // Slip is taken again from the new spin, so the force answers this sub-step's motor and brake.
    const float kappa = (omNew * r - vx) * invVd, alpha = vy * invVd;
    float fx = w.mu * curve(std::fabs(kappa), w.fExS, w.fInvExS, w.fInvSpan, w.fExV, w.fDV) * sign(kappa);
    float fy = 0.0f - w.mu * curve(std::fabs(alpha), w.sExS, w.sInvExS, w.sInvSpan, w.sExV, w.sDV) * sign(alpha);
    const float plane2 = std::max(vx * vx + vy * vy, 1e-12f);
    // The weight of the low-speed hold is 1 minus the sliding speed: about 0.75 at 0.25 m/s and
    // nothing from 1 m/s up.
    const float wY = clamp01(1.0f - plane2 * inverseSqrt(plane2));
    // Only a locked wheel is held along its rolling direction; a free one must still be able to
    // roll.
    const float wX = locked && wY > 0 ? clamp01(1.0f - std::fabs(vx)) : 0.0f;
    // Blends from the slip force towards one that cancels the sliding velocity plus the gravity
    // term. The test's gain is 0.25 / h and the result is later multiplied by h, so each wheel
    // takes out a quarter of it per sub-step.
    fy += (0.0f - (vy + w.gravityY) * w.meffY * gain - fy) * wY;
    fx += (0.0f - (vx + w.gravityX) * w.meffX * gain - fx) * wX;
    const float ex = fx * w.invFxMax, ey = fy * w.invFyMax;
    // Forces outside the friction ellipse are scaled back onto it, those inside stay as they are:
    // ex = ey = 1 gives about 0.707. The factor h turns force into impulse, and an airborne wheel
    // gets none.
    const float scale = inverseSqrt(std::max(ex * ex + ey * ey, 1.0f)) * (w.grounded ? 1.0f : 0.0f) * h;
    stepX = fx * scale;
    stepY = fy * scale;
    w.slipRatio = kappa;
    w.slipAngle = alpha;
}

void plainSubsteps(std::vector<Wheel>& wheels, int subs, float h, float gain, bool pushes, BodyVelocity& v) {
    std::vector<float> sx(wheels.size()), sy(wheels.size());
    for (int step = 0; step < subs; ++step) {
        // Every wheel reads the velocity from the start of the sub-step. The pushes come after all
        // wheels are computed, so no wheel sees another's push early.
        const BodyVelocity now = v;
        for (size_t i = 0; i < wheels.size(); ++i) plainSubstep(wheels[i], now.lin, now.ang, h, gain, sx[i], sy[i]);
        // Without pushes the wheels still change their spin and slip, but the body's velocity and
        // the impulse sums stay untouched.
        if (!pushes) continue;
        for (size_t i = 0; i < wheels.size(); ++i) {
            Wheel& w = wheels[i];
            if (!w.grounded) continue;
            for (int a = 0; a < 3; ++a) {
                v.lin[a] += w.linX[a] * sx[i] + w.linY[a] * sy[i];
                v.ang[a] += w.angX[a] * sx[i] + w.angY[a] * sy[i];
            }
            w.sumX += sx[i];
            w.sumY += sy[i];
        }
    }
}

/// The wheels into blocks of lanes, as the physics step packs them (airborne lanes keep only their spin).
std::vector<TyreLanes> pack(const std::vector<Wheel>& wheels) {
    // Rounds up to whole blocks: six wheels take two, the sixth going to lane 1 of the second.
    // Lanes without a wheel keep their initial values.
    std::vector<TyreLanes> blocks((wheels.size() + kTyreLanes - 1) / kTyreLanes, TyreLanes{});
    for (size_t i = 0; i < wheels.size(); ++i) {
        const Wheel& w = wheels[i];
        TyreLanes& L = blocks[i / kTyreLanes];
        const size_t k = i % kTyreLanes;
        L.radius[k] = w.radius, L.hOverI[k] = w.hOverI, L.motor[k] = w.motor, L.damping[k] = w.damping;
        L.brakeStep[k] = w.brakeStep, L.omega[k] = w.omega;
        if (!w.grounded) continue;
        L.grounded[k] = 1;
        // The order here must match the vectors in from: a / 3 picks the vector and a % 3 its
        // component, so a = 10 copies armY[1] to armYy.
        Lane4* axes[] = {&L.fwdX,  &L.fwdY,  &L.fwdZ,  &L.sideX, &L.sideY, &L.sideZ, &L.armXx, &L.armXy,
                         &L.armXz, &L.armYx, &L.armYy, &L.armYz, &L.linXx, &L.linXy, &L.linXz, &L.linYx,
                         &L.linYy, &L.linYz, &L.angXx, &L.angXy, &L.angXz, &L.angYx, &L.angYy, &L.angYz};
        const float* from[] = {w.fwd, w.side, w.armX, w.armY, w.linX, w.linY, w.angX, w.angY};
        for (int a = 0; a < 24; ++a) (*axes[a])[k] = from[a / 3][a % 3];
        L.groundX[k] = w.groundX, L.groundY[k] = w.groundY, L.mu[k] = w.mu;
        L.fExS[k] = w.fExS, L.fInvExS[k] = w.fInvExS, L.fInvSpan[k] = w.fInvSpan, L.fExV[k] = w.fExV;
        L.fDV[k] = w.fDV, L.fSlope0[k] = w.fSlope0;
        L.sExS[k] = w.sExS, L.sInvExS[k] = w.sInvExS, L.sInvSpan[k] = w.sInvSpan, L.sExV[k] = w.sExV, L.sDV[k] = w.sDV;
        L.invFxMax[k] = w.invFxMax, L.invFyMax[k] = w.invFyMax, L.meffX[k] = w.meffX, L.meffY[k] = w.meffY;
        L.gravityX[k] = w.gravityX, L.gravityY[k] = w.gravityY;
    }
    return blocks;
}

/// A moment of driving: the body's velocity and what its wheels do.
struct Moment {
    const char* name;
    float forward, lateral, yawRate;  // body velocity (m/s, rad/s), +Z ahead
    float slip;                       // wheel spin over rolling
    float motor, brakeStep;           // on the rear wheels; the brake on all
    float grip;                       // load × friction (N)
    int wheels = 4;
    unsigned airborne = 0;  // bit per wheel
    bool pushes = true;
};

std::vector<Wheel> wheelsFor(const Moment& m, BodyVelocity& v, float h) {
    // Resets the caller's velocity first, so each call with the same moment starts from identical
    // numbers.
    v = BodyVelocity{};
    v.lin[0] = m.lateral, v.lin[1] = -0.05f, v.lin[2] = m.forward;
    v.ang[0] = 0.01f, v.ang[1] = m.yawRate, v.ang[2] = -0.02f;
    std::vector<Wheel> wheels(size_t(m.wheels));
    const float invMass = 1.0f / 1500, invInertia[3] = {1 / 2500.0f, 1 / 2800.0f, 1 / 900.0f};
    for (int i = 0; i < m.wheels; ++i) {
        Wheel& w = wheels[size_t(i)];
        const bool front = i < 2;
        const float steer = front ? 0.2f : 0.0f;
        // Wheels go in pairs along the body: z is 1.4 for the first pair, 0.3 for the second and
        // -0.8 for the third.
        const float lever[3] = {i % 2 ? 0.8f : -0.8f, -0.7f, 1.4f - 1.1f * float(i / 2)};
        const float f[3] = {std::sin(steer), 0.0f, std::cos(steer)}, s[3] = {f[2], 0.0f, -f[0]};
        for (int a = 0; a < 3; ++a) w.fwd[a] = f[a], w.side[a] = s[a];
        auto cross = [](const float a[3], const float b[3], float out[3]) {
            out[0] = a[1] * b[2] - a[2] * b[1], out[1] = a[2] * b[0] - a[0] * b[2], out[2] = a[0] * b[1] - a[1] * b[0];
        };
        cross(lever, f, w.armX);
        cross(lever, s, w.armY);
        for (int a = 0; a < 3; ++a) {
            w.linX[a] = f[a] * invMass, w.linY[a] = s[a] * invMass;
            w.angX[a] = w.armX[a] * invInertia[a], w.angY[a] = w.armY[a] * invInertia[a];
        }
        // The shift binds before the mask, so bit i belongs to wheel i: 0b0100 lifts wheel 2.
        w.grounded = !(m.airborne >> i & 1u);
        if (!w.grounded)  // a wheel in the air has no contact frame: it sees no velocity
            for (float* axis : {w.fwd, w.side, w.armX, w.armY, w.linX, w.linY, w.angX, w.angY})
                std::fill(axis, axis + 3, 0.0f);
        // The spin inertia of a solid 20 kg disc: 0.5 * 20 * 0.4 * 0.4 = 1.6.
        w.hOverI = h / (0.5f * 20 * w.radius * w.radius);
        w.motor = front ? 0.0f : m.motor;
        w.brakeStep = m.brakeStep;
        // Grip grows by a tenth per wheel, so lanes swapped by mistake would give different
        // numbers.
        w.mu = w.grounded ? m.grip * (1.0f + 0.1f * float(i)) : 0.0f;
        w.fExS = 0.2f, w.fInvExS = 5, w.fInvSpan = 1 / 0.6f, w.fExV = 1, w.fDV = -0.4f, w.fSlope0 = 10;
        w.sExS = 0.2f, w.sInvExS = 5, w.sInvSpan = 1 / 0.3f, w.sExV = 1, w.sDV = -0.25f;
        w.invFxMax = w.mu > 0 ? 1 / w.mu : 0, w.invFyMax = w.invFxMax;
        w.meffX = w.grounded ? 400.0f : 0.0f, w.meffY = w.grounded ? 350.0f : 0.0f;
        w.gravityX = w.grounded ? -0.02f : 0.0f, w.gravityY = w.grounded ? 0.03f : 0.0f;
        // Rolling spin times the slip factor: 12 m/s on a 0.4 m radius at 1.01 gives 30.3 rad/s
        // for wheel 0.
        w.omega = (m.forward + float(i) * 0.01f) / w.radius * m.slip;
    }
    return wheels;
}

}  // namespace

TEST(TyreSubsteps, FourWheelsToAVectorGiveThePlainModelsNumbers) {
    const Moment moments[] = {
        {"cruising", 12, 0.1f, 0.05f, 1.01f, 300, 0, 4000},
        {"cornering past the grip", 10, 2.5f, 0.9f, 1.05f, 900, 0, 3500},
        {"wheelspin", 3, 0, 0, 4.0f, 2500, 0, 3000},
        {"locking the brakes", 6, 0.2f, 0, 0.9f, 0, 2.0f, 3800},
        {"creeping to a stop", 0.3f, 0.05f, 0.01f, 0.5f, 0, 0.8f, 3800},
        {"just under 1 m/s, a wheel in the air", 0.97f, 0.1f, 0.0f, 1.0f, 50, 0, 3800, 4, 0b1000},
        {"at the low-speed edge", 1.00003f, 0.0f, 0.0f, 1.0f, 50, 0, 3800},
        {"one wheel in the air", 8, 0.4f, 0.2f, 1.02f, 600, 0, 3800, 4, 0b0100},
        {"six wheels", 9, 0.6f, 0.3f, 1.03f, 700, 0, 3800, 6, 0b100000},
        {"a body that is not pushed", 5, 0.3f, 0.1f, 1.1f, 400, 0, 3800, 4, 0, false},
    };
    const int subs = 20;
    // h is 0.001 s here, which makes gain 250.
    const float h = 0.02f / float(subs), gain = 0.25f / h;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        BodyVelocity plainV, laneV;
        std::vector<Wheel> plain = wheelsFor(m, plainV, h);
        // Called only to fill laneV; the wheels it returns are not needed.
        wheelsFor(m, laneV, h);
        // Packing must come before the plain run, which overwrites the wheels' spin in place.
        std::vector<TyreLanes> blocks = pack(plain);
        plainSubsteps(plain, subs, h, gain, m.pushes, plainV);
        tyreSubsteps(blocks.data(), blocks.size(), subs, h, gain, m.pushes, laneV);

        // The same operations in the same order: equal but for rounding a compiler may fuse.
        auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(b)); };
        for (int a = 0; a < 3; ++a) {
            EXPECT_PRED2(same, laneV.lin[a], plainV.lin[a]) << "linear " << a;
            EXPECT_PRED2(same, laneV.ang[a], plainV.ang[a]) << "angular " << a;
        }
        for (size_t i = 0; i < plain.size(); ++i) {
            const TyreLanes& L = blocks[i / kTyreLanes];
            const size_t k = i % kTyreLanes;
            EXPECT_PRED2(same, L.omega[k], plain[i].omega) << "wheel " << i;
            EXPECT_PRED2(same, L.slipRatio[k], plain[i].slipRatio) << "wheel " << i;
            EXPECT_PRED2(same, L.slipAngle[k], plain[i].slipAngle) << "wheel " << i;
            // The plain model adds up impulses only for grounded wheels that push, so the sums are
            // compared only there.
            if (plain[i].grounded && m.pushes) {
                EXPECT_PRED2(same, L.sumX[k], plain[i].sumX) << "wheel " << i;
                EXPECT_PRED2(same, L.sumY[k], plain[i].sumY) << "wheel " << i;
            }
        }
        if (m.pushes) {
            EXPECT_NE(laneV.lin[2], float(m.forward)) << "the tyres did push";
        } else {
            // Exact equality: a body that is not pushed must keep its velocity to the last bit.
            EXPECT_EQ(laneV.lin[2], float(m.forward));
        }
    }
}
