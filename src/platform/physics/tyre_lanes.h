#pragma once
// Inside platform/physics only: the tyre sub-steps (the model is in wheel_collider.cpp) for four
// wheels at once. Each field holds the four wheels side by side in a 4-wide vector (the compilers'
// vector extension, which g++ and clang map to SSE on desktops and NEON on phones). The sub-steps
// run one after the other, each on the body velocity the last one left, so what costs is the
// chain of operations from that velocity to the next: the wheels within a sub-step are free of
// branches, and two stages that change nothing at speed (the low-speed blend, the friction
// ellipse for forces inside it) are left out of the chain when no lane needs them. Unused lanes
// carry no grip and no mass and give nothing.

#include <cstddef>
#include <cstdint>

namespace hr::detail {

inline constexpr int kTyreLanes = 4;

typedef float Lane4 __attribute__((vector_size(16)));
typedef int32_t Mask4 __attribute__((vector_size(16)));

namespace lanes {
inline Lane4 splat(float x) { return Lane4{x, x, x, x}; }
inline Lane4 select(Mask4 m, Lane4 a, Lane4 b) { return (Lane4)((m & (Mask4)a) | (~m & (Mask4)b)); }
inline Lane4 min(Lane4 a, Lane4 b) { return select(a < b, a, b); }
inline Lane4 max(Lane4 a, Lane4 b) { return select(a > b, a, b); }
inline Lane4 clamp(Lane4 v, Lane4 lo, Lane4 hi) { return min(max(v, lo), hi); }
inline Lane4 abs(Lane4 a) { return (Lane4)((Mask4)a & 0x7fffffff); }
/// 1, -1 or 0.
inline Lane4 sign(Lane4 a) {
    const Lane4 one = splat(1), zero = splat(0);
    return select(a > zero, one, zero) - select(a < zero, one, zero);
}
/// Whether any lane of a comparison holds.
inline bool anyLane(Mask4 m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }
/// 1/√x for x > 0: the bit-level first guess and two Newton steps (relative error below 5e-6).
inline Lane4 inverseSqrt(Lane4 x) {
    Lane4 y = (Lane4)(0x5f3759df - ((Mask4)x >> 1));
    const Lane4 half = splat(0.5f), threeHalves = splat(1.5f);
    y = y * (threeHalves - half * x * y * y);
    return y * (threeHalves - half * x * y * y);
}
}  // namespace lanes

struct TyreLanes {
    // Fixed through a physics step.
    Lane4 fwdX, fwdY, fwdZ;     // tyre forward axis
    Lane4 sideX, sideY, sideZ;  // tyre side axis
    Lane4 armXx, armXy, armXz;  // lever × forward
    Lane4 armYx, armYy, armYz;  // lever × side
    Lane4 groundX, groundY;     // ground velocity along the axes (m/s)
    Lane4 radius, hOverI;       // m; sub-step over spin inertia
    Lane4 motor, damping, brakeStep;
    Lane4 grounded;                                     // 1 or 0
    Lane4 mu;                                           // N of grip at a curve value of 1 (0 in the air)
    Lane4 fExS, fInvExS, fInvSpan, fExV, fDV, fSlope0;  // forward curve
    Lane4 sExS, sInvExS, sInvSpan, sExV, sDV;           // sideways curve
    Lane4 invFxMax, invFyMax;                           // 1 / the friction ellipse's half axes
    Lane4 meffX, meffY;                                 // effective masses along the axes (kg)
    Lane4 gravityX, gravityY;                           // velocity gravity adds along them in a step
    Lane4 insideScale;  // what the friction ellipse scales a force inside it by (grounded × h)
    // What a newton-second along each tyre axis adds to the body's linear and angular velocity
    // (0 in the air and for a body that is not pushed).
    Lane4 linXx, linXy, linXz, linYx, linYy, linYz;
    Lane4 angXx, angXy, angXz, angYx, angYy, angYz;
    // Carried through the sub-steps.
    Lane4 omega;
    Lane4 sumX, sumY;  // impulse of the whole step along the axes (N·s)
    // Written by each sub-step.
    Lane4 stepX, stepY;  // impulse along the tyre axes (N·s)
    Lane4 slipRatio, slipAngle;
};

/// The body's velocity as the sub-steps carry it.
struct BodyVelocity {
    float lin[3] = {0, 0, 0};
    float ang[3] = {0, 0, 0};
};

/// The curve value (without its sign) at slip s ≥ 0: the rise saturates at the extremum and the
/// fall only starts there, so the two pieces add up.
inline Lane4 tyreCurve(Lane4 s, Lane4 exS, Lane4 invExS, Lane4 invSpan, Lane4 exV, Lane4 dV) {
    const Lane4 zero = lanes::splat(0), one = lanes::splat(1), two = lanes::splat(2), three = lanes::splat(3);
    const Lane4 a = lanes::min(s * invExS, one);
    const Lane4 b = lanes::clamp((s - exS) * invSpan, zero, one);
    return exV * a * (two - a) + dV * b * b * (three - two * b);
}

/// One sub-step of `h` seconds for the four lanes, given the body's linear and angular velocity.
[[gnu::always_inline]] inline void tyreSubstep(TyreLanes& L, const float lin[3], const float ang[3], float h,
                                               float cancelGain) {
    using namespace lanes;
    const Lane4 zero = splat(0), one = splat(1);
    const Lane4 vx = splat(lin[0]) * L.fwdX + splat(lin[1]) * L.fwdY + splat(lin[2]) * L.fwdZ +
                     splat(ang[0]) * L.armXx + splat(ang[1]) * L.armXy + splat(ang[2]) * L.armXz - L.groundX;
    const Lane4 vy = splat(lin[0]) * L.sideX + splat(lin[1]) * L.sideY + splat(lin[2]) * L.sideZ +
                     splat(ang[0]) * L.armYx + splat(ang[1]) * L.armYy + splat(ang[2]) * L.armYz - L.groundY;
    const Lane4 invVd = one / max(abs(vx), one);  // kMinSlipSpeed = 1 m/s
    const Lane4 r = L.radius, om = L.omega;

    // Spin: the tyre's reaction taken implicitly with its secant stiffness k = fx0/κ0, so the factor
    // 1/(1 + stiff·k) is κ0/(κ0 + stiff·fx0), never a division by zero (fx0 shares κ0's sign); at
    // no slip the curve's first slope stands in. Then the brake, which locks what it can stop.
    const Lane4 kappa0 = (om * r - vx) * invVd;
    const Lane4 fx0 = L.mu * tyreCurve(abs(kappa0), L.fExS, L.fInvExS, L.fInvSpan, L.fExV, L.fDV) * sign(kappa0);
    const Lane4 stiff = L.hOverI * r * r * invVd;
    const Mask4 secant = abs(kappa0) > splat(1e-4f);
    const Lane4 num = select(secant, kappa0, one);
    const Lane4 den = select(secant, kappa0 + stiff * fx0, one + stiff * L.mu * L.fSlope0);
    const Lane4 torque = L.motor - L.damping * om - r * fx0;
    Lane4 omNew = om + torque * L.hOverI * (num / den);
    const Mask4 locked = (L.brakeStep > zero) & (L.brakeStep >= abs(omNew));
    omNew = select(locked, zero, omNew - sign(omNew) * L.brakeStep);
    L.omega = omNew;

    // Tyre forces at the new spin.
    const Lane4 kappa = (omNew * r - vx) * invVd;
    const Lane4 alpha = vy * invVd;  // tangent of the slip angle
    Lane4 fx = L.mu * tyreCurve(abs(kappa), L.fExS, L.fInvExS, L.fInvSpan, L.fExV, L.fDV) * sign(kappa);
    Lane4 fy = zero - L.mu * tyreCurve(abs(alpha), L.sExS, L.sInvExS, L.sInvSpan, L.sExV, L.sDV) * sign(alpha);

    // Below 1 m/s (kCancelSpeed) blend towards the force that leaves the contact at rest once
    // gravity has been solved: sideways always, along the tyre when locked. When every contact
    // moves clearly faster (the square past 1.0001, so the approximate root cannot come out below
    // 1) both weights are 0 and the blend is skipped: it would add nothing.
    const Lane4 plane2 = max(vx * vx + vy * vy, splat(1e-12f));
    if (anyLane((plane2 < splat(1.0001f)) & (L.grounded > zero))) {
        const Lane4 plane = plane2 * inverseSqrt(plane2);
        const Lane4 wY = clamp(one - plane, zero, one);
        const Lane4 wX = select(locked & (wY > zero), clamp(one - abs(vx), zero, one), zero);
        const Lane4 gain = splat(cancelGain);
        fy += (zero - (vy + L.gravityY) * L.meffY * gain - fy) * wY;
        fx += (zero - (vx + L.gravityX) * L.meffX * gain - fx) * wX;
    }

    // The friction ellipse: forces inside it are scaled by what the root gives at 1, taken once a
    // step (insideScale); only a force past it needs its own root.
    const Lane4 ex = fx * L.invFxMax, ey = fy * L.invFyMax;
    const Lane4 e2 = ex * ex + ey * ey;
    const Lane4 scale = anyLane(e2 > one) ? inverseSqrt(max(e2, one)) * L.grounded * splat(h) : L.insideScale;
    L.stepX = fx * scale;
    L.stepY = fy * scale;
    L.slipRatio = kappa;
    L.slipAngle = alpha;
}

/// The once-a-step part of the lanes that follows from the rest: insideScale.
inline void tyrePrepare(TyreLanes& L, float h) {
    L.insideScale = lanes::inverseSqrt(lanes::splat(1)) * L.grounded * lanes::splat(h);
}

/// x + a[0] + a[1] + a[2] + a[3], added in that order.
inline float addInOrder(float x, Lane4 a) { return x + a[0] + a[1] + a[2] + a[3]; }

/// Adds the sub-step's impulses of the four lanes to the body's velocity, wheel after wheel, and to
/// the step's sums. A lane that gives nothing adds −0, which leaves every velocity as it was.
inline void tyrePush(TyreLanes& L, BodyVelocity& v) {
    using namespace lanes;
    const Mask4 grounded = L.grounded > splat(0);
    const Lane4 none = splat(-0.0f), x = L.stepX, y = L.stepY;
    v.lin[0] = addInOrder(v.lin[0], select(grounded, L.linXx * x + L.linYx * y, none));
    v.lin[1] = addInOrder(v.lin[1], select(grounded, L.linXy * x + L.linYy * y, none));
    v.lin[2] = addInOrder(v.lin[2], select(grounded, L.linXz * x + L.linYz * y, none));
    v.ang[0] = addInOrder(v.ang[0], select(grounded, L.angXx * x + L.angYx * y, none));
    v.ang[1] = addInOrder(v.ang[1], select(grounded, L.angXy * x + L.angYy * y, none));
    v.ang[2] = addInOrder(v.ang[2], select(grounded, L.angXz * x + L.angYz * y, none));
    L.sumX += x;
    L.sumY += y;
}

/// `subs` sub-steps of `h` seconds for `count` blocks of lanes: each sub-step every wheel sees the
/// body's velocity at its start, then all push together, in wheel order (a body that is not
/// pushed keeps its velocity). The velocity stays in registers through the sub-steps.
inline void tyreSubsteps(TyreLanes* blocks, std::size_t count, int subs, float h, float cancelGain, bool pushes,
                         BodyVelocity& velocity) {
    for (std::size_t b = 0; b < count; ++b) tyrePrepare(blocks[b], h);
    BodyVelocity v = velocity;
    for (int step = 0; step < subs; ++step) {
        const BodyVelocity now = v;
        for (std::size_t b = 0; b < count; ++b) tyreSubstep(blocks[b], now.lin, now.ang, h, cancelGain);
        if (pushes)
            for (std::size_t b = 0; b < count; ++b) tyrePush(blocks[b], v);
    }
    velocity = v;
}

}  // namespace hr::detail
