#pragma once
// Mesh: triangle geometry in an object's local space, shared by renderers through shared_ptr.
//
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of the surface, along the
// vertex normals. Seen from outside in our left-handed frame such a triangle runs clockwise on
// screen; the front end culls accordingly.
//
// The builders make the shapes the game is built from (boxes, wheels, balls, ground planes, ramps and
// terrain heightfields), centred on the origin unless said otherwise, with UVs in [0, 1] per face
// (times `uvTiles` where given) so textures repeat in metres.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace hr {

enum class Axis { X, Y, Z };

/// An axis-aligned box in some space, given by its corners.
struct Bounds {
    Vec3 min, max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    /// The world box round this local box under `m`: the box round its eight moved corners.
    Bounds transformed(const Mat4& m) const;
};

class Mesh {
public:
    Mesh();

    std::vector<Vec3> positions;    ///< local metres
    std::vector<Vec3> normals;      ///< unit, one per position
    std::vector<Vec2> uvs;          ///< one per position
    std::vector<uint32_t> indices;  ///< three per triangle

    /// Unique in the process and never reused: the front end keys its GPU copy by it.
    uint64_t id() const { return id_; }
    /// Grows with every markChanged(); the front end re-uploads when it differs from its copy.
    uint64_t version() const { return version_; }
    /// Call after editing the arrays.
    void markChanged() { ++version_; }

    size_t triangleCount() const { return indices.size() / 3; }
    /// Local-space bounds of the positions (zero box when empty); remembered until markChanged().
    Bounds bounds() const;
    /// Smooth normals from the triangles (area-weighted), replacing `normals`.
    void recalculateNormals();

    // --- builders -------------------------------------------------------------------------------
    /// A box of `size` metres, 24 vertices (flat faces).
    static std::shared_ptr<Mesh> box(Vec3 size = Vec3::one());
    /// A closed cylinder of `radius` and `length` along `axis` (a wheel is Axis::X), `segments`
    /// around (usual 24), with flat caps.
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float length = 1.0f, Axis axis = Axis::Y,
                                          int segments = 24);
    /// A UV sphere of `radius` with `segments` around and `rings` from pole to pole.
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// A flat rectangle in the XZ plane facing +Y, `size.x` by `size.y` metres; UVs run 0..uvTiles.
    static std::shared_ptr<Mesh> plane(Vec2 size = {10, 10}, Vec2 uvTiles = {1, 1});
    /// A wedge filling the box of `size`: flat bottom, a vertical back face at +Z of full height,
    /// and a slope from the bottom front edge (-Z) up to the top back edge. Drive up it along +Z.
    static std::shared_ptr<Mesh> ramp(Vec3 size = {4, 1, 6});
    /// A grid of `resolution` x `resolution` samples over `size.x` by `size.z` metres starting at
    /// the origin (x and z grow with the sample index), heights `heights[z * resolution + x]` in
    /// [0, 1] times `size.y`. Missing samples read 0; resolution is at least 2.
    static std::shared_ptr<Mesh> heightfield(int resolution, Vec3 size, const std::vector<float>& heights,
                                             Vec2 uvTiles = {1, 1});

private:
    uint64_t id_;
    uint64_t version_ = 1;
    mutable Bounds bounds_;
    mutable uint64_t boundsVersion_ = 0;
};

}  // namespace hr
