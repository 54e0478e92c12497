/*
 * Computes the angle helpers, rotations, matrices and blends that are too long to sit inline.
 * Quaternions are built from half angles, joined by one operator* and applied to vectors by the
 * other, which Mat4::trs also uses to turn a rotation into matrix columns. Quat::euler and
 * Quat::eulerAngles rely on the same axis order, so a change to one needs the same change in the
 * other. Nothing is kept between calls; the rate smoothDamp needs lives with its caller.
 */
#include "platform/core/math.h"

namespace hr {

namespace mathf {
float repeat(float t, float length) {
    // floor rounds down, so negative input wraps upwards: repeat(-30, 360) is -30 + 360 = 330.
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on `length` for a tiny negative t, which would break the half-open
    // range.
    return r >= length ? 0.0f : r;
}
float deltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20
    // below. Exactly 180 stays positive.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    if (dt <= 0) return current;
    // The spring's exact decay exp(-omega t), with omega = 2 / smoothTime, in a cheap rational form
    // that stays accurate for the steps a frame takes.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Keeps the real target for the overshoot test, because `target` is replaced below by the
    // capped one.
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    // Capping the distance caps the speed: with maxSpeed 10 and smoothTime 0.5, going from 0 to
    // 100 is treated as a spring towards 5.
    float change = clamp(current - target, -maxChange, maxChange);
    target = current - change;
    // With c the offset and v the velocity, the spring's offset after dt is (c + (v + omega c) dt)
    // * decay; `push` is the part that grows with dt, and the new velocity is that formula's
    // derivative.
    const float push = (velocity + omega * change) * dt;
    velocity = (velocity - omega * push) * decay;
    float next = target + (change + push) * decay;
    // Never step past the goal: land on it and stop there.
    if ((goal - current > 0.0f) == (next > goal)) {
        next = goal;
        velocity = 0;
    }
    return next;
}
}  // namespace mathf

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 d = target - current;
    float len = d.length();
    // The second test avoids dividing by a zero length when maxDistance is negative.
    if (len <= maxDistance || len < 1e-9f) return target;
    return current + d / len * maxDistance;
}

float angleBetween(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.lengthSquared() * b.lengthSquared());
    if (denom < 1e-12f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    return std::acos(mathf::clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    // Half the angle, because rotating a vector applies the quaternion twice. 90 degrees about Y
    // gives (0, 0.707, 0, 0.707).
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // Ry * Rx * Rz: the product of three single-axis quaternions.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return identity();
    return {x / l, y / l, z / l, w / l};
}

// The product a * b rotates by b first, then by a.
Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = cross(u, v) * 2.0f;
    // Holds only for a unit q. For 90 degrees about Y and v = +Z, t is (1.414, 0, 0), so the sum
    // is (0, 0, 1) + (1, 0, 0) + (0, 0, -1) = +X.
    return v + t * q.w + cross(u, t);
}

float angleBetween(Quat a, Quat b) {
    // atan2 of the relative rotation's vector part and w stays precise near zero, unlike acos.
    Quat r = a.inverse() * b;
    float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // q and -q are the same rotation, so the sign of w is dropped and the result stays within 0 to
    // 180.
    return 2.0f * std::atan2(s, std::fabs(r.w)) * kRad2Deg;
}

Vec3 Quat::eulerAngles() const {
    // Matrix of R = Ry Rx Rz; read pitch from m21 = -sin(x), then yaw and roll.
    Quat q = normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m21 = 2.0f * (yz - wx);  // row 1 (y), column 2 (z)
    float sinX = mathf::clamp(-m21, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near a pitch of 90 degrees the terms used for yaw and roll all shrink with cos(pitch), and
    // atan2 would be reading rounding noise.
    if (std::fabs(sinX) < 0.99999f) {
        ex = std::asin(sinX);
        // In this method the names give the column first, then the row; lookRotation names its
        // terms the other way round.
        float m20 = 2.0f * (xz + wy), m22 = 1.0f - 2.0f * (xx + yy);
        float m11 = 1.0f - 2.0f * (xx + zz);
        ey = std::atan2(m20, m22);
        ez = std::atan2(2.0f * (xy + wz), m11);
    } else {
        // Gimbal lock: put all of the remaining rotation into yaw.
        ex = sinX > 0 ? kPi / 2 : -kPi / 2;
        float m02 = 2.0f * (xz - wy), m00 = 1.0f - 2.0f * (yy + zz);
        // At pitch +90 only yaw minus roll can be recovered: euler(90, 30, 10) reads back as (90,
        // 20, 0).
        ey = std::atan2(-m02, m00);
        ez = 0.0f;
    }
    auto wrap = [](float rad) { return mathf::repeat(rad * kRad2Deg, 360.0f); };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.lengthSquared() < 1e-12f) return identity();
    Vec3 r = cross(up, f);
    // `up` is parallel to the view direction or zero, so another axis stands in: Y, or Z when the
    // direction is itself close to vertical.
    if (r.lengthSquared() < 1e-12f) r = cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::forward(), f);
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f converted to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component that is large enough, never by one near zero.
    // A half turn about Y has trace -1 and w = 0, so it takes the m11 branch: s = 4, giving (0, 1,
    // 0, 0).
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    float d = dot(a, b);
    // b and -b are the same rotation; flipping the sign takes the shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) is close to zero and the division below loses
    // precision, so a straight blend, brought back to unit length, replaces it.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    // The columns are the scaled axes after rotation, so a point is scaled first, then rotated,
    // then moved by t.
    Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
    out.m[0] = cx.x;
    out.m[1] = cx.y;
    out.m[2] = cx.z;
    out.m[3] = 0;
    out.m[4] = cy.x;
    out.m[5] = cy.y;
    out.m[6] = cy.z;
    out.m[7] = 0;
    out.m[8] = cz.x;
    out.m[9] = cz.y;
    out.m[10] = cz.z;
    out.m[11] = 0;
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    out.m[15] = 1;
    return out;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    // Left-handed view space (+Z into the screen) to OpenGL clip space.
    Mat4 p;
    float f = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    // A new Mat4 starts as the identity, and its 1 at (3, 3) must not remain, since clip w has to
    // be the view depth alone.
    for (float& v : p.m) v = 0;
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    // After the divide by w, depth runs from -1 at nearZ to 1 at farZ. With planes 1 and 3 the
    // terms are 2 and -3: z = 1 gives -1, and z = 3 gives 3 / 3 = 1.
    p.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    p.at(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    p.at(3, 2) = 1.0f;
    return p;
}

// Ignores the bottom row and does no divide by w, so it suits trs matrices but not a perspective
// one.
Vec3 Mat4::transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column: a direction is rotated and scaled but not moved.
Vec3 Mat4::transformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion (the classic 4x4 adjugate).
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // The first row of the adjugate times the first column of the matrix gives the determinant,
    // reusing cofactors already computed.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 out;
    // `out` is still the identity here. The limit is absolute, and a uniform scale enters cubed:
    // 1e-6 gives 1e-18 and is inverted, while 1e-7 gives 1e-21 and falls back.
    if (std::fabs(det) < 1e-20f) return out;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * invDet;
    return out;
}

Color lerp(Color a, Color b, float t) {
    // Clamping t keeps the blend between a and b; alpha is blended like the other channels,
    // without weighting them.
    t = mathf::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace hr
