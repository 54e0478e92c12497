#pragma once
// Frustum: the view volume of a camera as six planes, for skipping what the camera cannot see.

#include <cmath>
#include <limits>

#include "platform/core/math.h"

namespace hr {

struct Frustum {
    /// a, b, c, d of each plane, with the inside where a x + b y + c z + d >= 0.
    float p[6][4];

    /// The planes of a view-projection matrix, taken from its rows (left, right, bottom, top,
    /// near, far), normalised so a plane's value is a distance in metres.
    explicit Frustum(const Mat4& m) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float sign = s == 0 ? 1.0f : -1.0f;
                float* pl = p[i * 2 + s];
                for (int c = 0; c < 4; ++c) pl[c] = m.at(3, c) + sign * m.at(i, c);
                float len = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
                if (len > 0)
                    for (int c = 0; c < 4; ++c) pl[c] /= len;
            }
    }

    /// False only when the sphere lies wholly outside one plane.
    bool seesSphere(Vec3 c, float r) const {
        for (const auto& pl : p)
            if (pl[0] * c.x + pl[1] * c.y + pl[2] * c.z + pl[3] < -r) return false;
        return true;
    }

    /// False only when the box lies wholly outside one plane (its corner farthest inside is out).
    bool seesBox(Vec3 lo, Vec3 hi) const {
        for (const auto& pl : p) {
            float x = pl[0] >= 0 ? hi.x : lo.x, y = pl[1] >= 0 ? hi.y : lo.y, z = pl[2] >= 0 ? hi.z : lo.z;
            if (pl[0] * x + pl[1] * y + pl[2] * z + pl[3] < 0) return false;
        }
        return true;
    }
};

/// The distance beyond which the scene's fog (exponential squared, `density` per metre) leaves less
/// than 1/512 of a lit surface's own colour, so it shows as the fog colour alone; infinite without
/// fog.
inline float fogCoverDistance(float density) {
    return density > 0 ? 2.4977f / density : std::numeric_limits<float>::infinity();  // sqrt(ln 512)
}

}  // namespace hr
