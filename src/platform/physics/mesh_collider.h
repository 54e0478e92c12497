#pragma once
// Level geometry from triangles: MeshCollider (any triangle mesh) and TerrainCollider (a heightfield,
// the ground of the open levels).
//
// Both are meant for level geometry. A MeshCollider that belongs to a moving body collides as the
// convex hull of its vertices; a TerrainCollider on a body is refused (logged) and stays out of the
// world. Editing the mesh or the terrain data (their version moves) rebuilds the shape before the
// next physics step.

#include <memory>

#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/render/terrain.h"

namespace hr {

/// Triangles of a Mesh in the object's local space (scaled with the object).
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const Mesh> mesh) : mesh_(std::move(mesh)) {}
    Kind kind() const override { return Kind::Mesh; }
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }

private:
    std::shared_ptr<const Mesh> mesh_;
};

/// The heightfield of a TerrainData, placed as the Terrain component places it: sample (0, 0) at the
/// object's position, size.x along +X and size.z along +Z, heights of 1 at size.y metres.
class TerrainCollider final : public Collider {
public:
    TerrainCollider() = default;
    explicit TerrainCollider(std::shared_ptr<const TerrainData> data) : data_(std::move(data)) {}
    Kind kind() const override { return Kind::Terrain; }
    const std::shared_ptr<const TerrainData>& terrainData() const { return data_; }

private:
    std::shared_ptr<const TerrainData> data_;
};

}  // namespace hr
