/*
 * Fills parallel position, normal, UV and index arrays for the basic shapes, and derives bounding
 * boxes and smooth normals from them. Box, plane and ramp are assembled from quads and triangles
 * whose indices are offset by the vertex count already present, while cylinder, sphere and
 * heightfield lay out their own vertices. Each builder must wind its triangles to agree with the
 * normals it stores. The version counter links edits to the cached box: code that moves positions
 * has to call markChanged() before asking for bounds() again, or it gets the old box.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>

namespace hr {
namespace {

std::atomic<uint64_t> g_nextMeshId{1};

// Appends a quad whose corners are centre -u-v, +u-v, +u+v, -u+v. `u` and `v` are the half-extent
// vectors as a viewer outside the face sees them (u to the right, v up); in a left-handed frame
// cross(u, v) then points at the face, so the outward normal is -cross(u, v).
void addQuad(Mesh& m, Vec3 c, Vec3 u, Vec3 v, Vec2 uv0, Vec2 uv1) {
    // With u = (1, 0, 0) and v = (0, 0, 1) the cross product is (0, -1, 0), so the quad faces +Y.
    Vec3 n = -cross(u, v).normalized();
    auto base = uint32_t(m.positions.size());
    const Vec3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
    const Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.uvs.push_back(uvs[i]);
    }
    // Triangle (0, 2, 1) has edges 2u + 2v and 2u, whose cross product is -4 cross(u, v), the same
    // side as n. Swapping two indices would turn the face inside out.
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
}

// Takes the normal from the corner order, so the caller must pass a, b, c in outward winding;
// nothing here corrects a reversed triangle.
void addTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
    Vec3 n = cross(b - a, c - a).normalized();
    auto base = uint32_t(m.positions.size());
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back(uv);
    }
    for (uint32_t i = 0; i < 3; ++i) m.indices.push_back(base + i);
}

// Turns geometry built along +Y onto another axis with a proper rotation (winding survives).
Vec3 orient(Vec3 p, Axis axis) {
    // Axis::X sends +Y to +X and +X to -Y; Axis::Z sends +Y to +Z and +Z to -Y. Merely swapping
    // two coordinates would mirror the shape and flip its faces.
    switch (axis) {
        case Axis::X:
            return {p.y, -p.x, p.z};
        case Axis::Z:
            return {p.x, -p.z, p.y};
        case Axis::Y:
            break;
    }
    return p;
}

}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}

Bounds Bounds::transformed(const Mat4& m) const {
    Bounds out{Vec3{1e30f, 1e30f, 1e30f}, Vec3{-1e30f, -1e30f, -1e30f}};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 (binary 101) takes max.x, min.y and max.z. All
        // eight are needed because a rotation can make any of them the extreme one.
        Vec3 c{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        Vec3 w = m.transformPoint(c);
        for (int k = 0; k < 3; ++k) {
            out.min[k] = std::min(out.min[k], w[k]);
            out.max[k] = std::max(out.max[k], w[k]);
        }
    }
    return out;
}

Bounds Mesh::bounds() const {
    // boundsVersion_ starts at 0 and version_ at 1, so the first call computes the box.
    if (boundsVersion_ == version_) return bounds_;
    Bounds b;
    if (!positions.empty()) {
        b = {positions[0], positions[0]};
        for (const Vec3& p : positions)
            for (int i = 0; i < 3; ++i) {
                b.min[i] = std::min(b.min[i], p[i]);
                b.max[i] = std::max(b.max[i], p[i]);
            }
    }
    bounds_ = b;
    boundsVersion_ = version_;
    return b;
}

// Vertices shared by several triangles are averaged, while split vertices, such as a box's 24,
// keep flat faces.
void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product's length is twice the area, which gives the area weighting for free.
        Vec3 n = cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = n.normalized();
    markChanged();
}

std::shared_ptr<Mesh> Mesh::box(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    const Vec3 X{h.x, 0, 0}, Y{0, h.y, 0}, Z{0, 0, h.z};
    // Each u, v pair is picked to make -cross(u, v) point outwards: here cross(-X, Y) points to
    // -Z, so the normal is +Z.
    addQuad(*m, Z, -X, Y, {0, 0}, {1, 1});   // +Z, seen from in front
    addQuad(*m, -Z, X, Y, {0, 0}, {1, 1});   // -Z
    addQuad(*m, X, Z, Y, {0, 0}, {1, 1});    // +X
    addQuad(*m, -X, -Z, Y, {0, 0}, {1, 1});  // -X
    addQuad(*m, Y, X, Z, {0, 0}, {1, 1});    // top
    addQuad(*m, -Y, X, -Z, {0, 0}, {1, 1});  // bottom
    return m;
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float length, Axis axis, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    float h = length * 0.5f;
    // Side: a ring of quads with smooth normals; the seam repeats its first column for the UVs.
    for (int i = 0; i <= segments; ++i) {
        // With 24 segments there are 25 columns; column i holds vertex 2i at the bottom and 2i + 1
        // at the top. The last column lies on the first but has u = 1 instead of 0.
        float t = float(i) / float(segments);
        float a = t * 2.0f * kPi;
        Vec3 d{std::cos(a), 0, std::sin(a)};
        m->positions.push_back(orient(Vec3{d.x * radius, -h, d.z * radius}, axis));
        m->positions.push_back(orient(Vec3{d.x * radius, h, d.z * radius}, axis));
        m->normals.push_back(orient(d, axis));
        m->normals.push_back(orient(d, axis));
        m->uvs.push_back({t, 0});
        m->uvs.push_back({t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t b0 = uint32_t(i * 2), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        for (uint32_t k : {b0, t0, b1, b1, t0, t1}) m->indices.push_back(k);
    }
    // Caps: flat fans.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? h : -h;
        Vec3 n = orient(Vec3{0, cap == 0 ? 1.0f : -1.0f, 0}, axis);
        auto centre = uint32_t(m->positions.size());
        m->positions.push_back(orient(Vec3{0, y, 0}, axis));
        m->normals.push_back(n);
        m->uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            float a = float(i) / float(segments) * 2.0f * kPi;
            m->positions.push_back(orient(Vec3{std::cos(a) * radius, y, std::sin(a) * radius}, axis));
            m->normals.push_back(n);
            m->uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < segments; ++i) {
            // The modulo closes the fan on its first rim vertex: with 24 segments, i = 23 joins
            // rim vertices 23 and 0.
            uint32_t r0 = centre + 1 + uint32_t(i), r1 = centre + 1 + uint32_t((i + 1) % segments);
            // The rim runs the same way round at both ends, so the second cap needs the opposite
            // order to face outwards.
            if (cap == 0) {
                for (uint32_t k : {centre, r1, r0}) m->indices.push_back(k);
            } else {
                for (uint32_t k : {centre, r0, r1}) m->indices.push_back(k);
            }
        }
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int j = 0; j <= rings; ++j) {
        float theta = float(j) / float(rings) * kPi;  // 0 at the top pole
        for (int i = 0; i <= segments; ++i) {
            float phi = float(i) / float(segments) * 2.0f * kPi;
            Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.push_back({float(i) / float(segments), 1.0f - float(j) / float(rings)});
        }
    }
    auto at = [&](int j, int i) { return uint32_t(j * (segments + 1) + i); };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            // Upper row j, lower row j + 1: as the cylinder's side, skipping the pole slivers.
            if (j + 1 < rings)
                for (uint32_t k : {at(j + 1, i), at(j, i), at(j + 1, i + 1)}) m->indices.push_back(k);
            // In the top row at(j, i) and at(j, i + 1) both lie on the pole, so this triangle
            // would have no area; the test above does the same for the bottom pole.
            if (j > 0)
                for (uint32_t k : {at(j + 1, i + 1), at(j, i), at(j, i + 1)}) m->indices.push_back(k);
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::plane(Vec2 size, Vec2 uvTiles) {
    auto m = std::make_shared<Mesh>();
    addQuad(*m, Vec3{}, Vec3{size.x * 0.5f, 0, 0}, Vec3{0, 0, size.y * 0.5f}, {0, 0}, uvTiles);
    return m;
}

std::shared_ptr<Mesh> Mesh::ramp(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    const Vec3 X{h.x, 0, 0};
    addQuad(*m, Vec3{0, -h.y, 0}, X, Vec3{0, 0, -h.z}, {0, 0}, {1, 1});  // bottom
    addQuad(*m, Vec3{0, 0, h.z}, -X, Vec3{0, h.y, 0}, {0, 0}, {1, 1});   // back wall
    // The default size has half extents (2, 0.5, 3), which gives a normal along (0, 6, -1): up and
    // towards the low edge.
    addQuad(*m, Vec3{}, X, Vec3{0, h.y, h.z}, {0, 0}, {1, 1});           // slope, up towards +Z
    Vec3 frontBottom{0, -h.y, -h.z}, backBottom{0, -h.y, h.z}, backTop{0, h.y, h.z};
    addTriangle(*m, frontBottom - X, backBottom - X, backTop - X, {0, 0}, {1, 0}, {1, 1});
    addTriangle(*m, frontBottom + X, backTop + X, backBottom + X, {1, 0}, {0, 1}, {0, 0});
    return m;
}

std::shared_ptr<Mesh> Mesh::heightfield(int resolution, Vec3 size, const std::vector<float>& heights, Vec2 uvTiles) {
    auto m = std::make_shared<Mesh>();
    int n = std::max(resolution, 2);
    // Clamping lets the slope code below ask for neighbours one step outside the grid.
    auto sample = [&](int x, int z) {
        x = std::clamp(x, 0, n - 1);
        z = std::clamp(z, 0, n - 1);
        size_t i = size_t(z) * size_t(n) + size_t(x);
        return i < heights.size() ? heights[i] * size.y : 0.0f;
    };
    // n samples span n - 1 cells: 3 samples over 10 metres lie 5 apart.
    float dx = size.x / float(n - 1), dz = size.z / float(n - 1);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            m->positions.push_back({float(x) * dx, sample(x, z), float(z) * dz});
            // Central differences: the normal of the surface y = f(x, z) is (-df/dx, 1, -df/dz).
            float sx = (sample(x + 1, z) - sample(x - 1, z)) / (2.0f * dx);
            float sz = (sample(x, z + 1) - sample(x, z - 1)) / (2.0f * dz);
            m->normals.push_back(Vec3{-sx, 1.0f, -sz}.normalized());
            m->uvs.push_back({float(x) / float(n - 1) * uvTiles.x, float(z) / float(n - 1) * uvTiles.y});
        }
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            uint32_t c0 = uint32_t(z * n + x), c1 = c0 + 1, c2 = c0 + 1 + uint32_t(n), c3 = c0 + uint32_t(n);
            // Same corner order as addQuad with u along +X and v along +Z, so the triangles face
            // up.
            for (uint32_t k : {c0, c2, c1, c0, c3, c2}) m->indices.push_back(k);
        }
    return m;
}

}  // namespace hr
