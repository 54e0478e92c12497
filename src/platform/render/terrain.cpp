/*
 * Holds a square grid of heights in [0, 1] and derives from it a whole mesh, a set of chunks with
 * a mesh per detail level, and ground heights at a point. Edits to heights or size only bump two
 * counters; mesh() compares one and chunks() the other, and each rebuilds when next asked. Terrain
 * places this data in the world at its object's position.
 */
#include "platform/render/terrain.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/render_scene.h"

namespace hr {

// heights_ is sized from resolution_, so resolution_ has to be declared before it in the class.
TerrainData::TerrainData(int resolution, Vec3 size)
    : resolution_(std::max(resolution, 2)), size_(size), heights_(size_t(resolution_) * size_t(resolution_), 0.0f) {}

void TerrainData::setSize(Vec3 size) {
    size_ = size;
    ++version_;
    ++shape_;
}

float TerrainData::height(int x, int z) const {
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[size_t(z) * size_t(resolution_) + size_t(x)];
}

void TerrainData::setHeight(int x, int z, float h01) {
    if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_) return;
    heights_[size_t(z) * size_t(resolution_) + size_t(x)] = mathf::clamp01(h01);
    ++version_;
    ++shape_;
}

// A short list leaves the remaining samples at 0; surplus values are ignored.
void TerrainData::setHeights(const std::vector<float>& h) {
    for (size_t i = 0; i < heights_.size(); ++i) heights_[i] = i < h.size() ? mathf::clamp01(h[i]) : 0.0f;
    ++version_;
    ++shape_;
}

float TerrainData::interpolatedHeight(float x, float z) const {
    float cells = float(resolution_ - 1);
    float gx = size_.x > 0 ? mathf::clamp(x / size_.x, 0.0f, 1.0f) * cells : 0.0f;
    float gz = size_.z > 0 ? mathf::clamp(z / size_.z, 0.0f, 1.0f) * cells : 0.0f;
    // With 3 samples over 10 metres, x = 7 gives gx = 1.4, so x0 = 1 and fx = 0.4. At x = 10, gx
    // is 2 but x0 is held at 1 with fx = 1, which yields the last sample without stepping past the
    // grid.
    int x0 = std::min(int(gx), resolution_ - 2), z0 = std::min(int(gz), resolution_ - 2);
    float fx = gx - float(x0), fz = gz - float(z0);
    float h0 = mathf::lerpUnclamped(height(x0, z0), height(x0 + 1, z0), fx);
    float h1 = mathf::lerpUnclamped(height(x0, z0 + 1), height(x0 + 1, z0 + 1), fx);
    return mathf::lerpUnclamped(h0, h1, fz) * size_.y;
}

std::shared_ptr<Mesh> TerrainData::mesh() {
    if (!mesh_ || meshVersion_ != version_) {
        // UVs in metres, so each layer's tile size can scale them in the shader.
        auto fresh = Mesh::heightfield(resolution_, size_, heights_, {size_.x, size_.z});
        if (mesh_) {
            // Keep the mesh's identity so the front end updates its copy instead of leaking one.
            mesh_->positions = std::move(fresh->positions);
            mesh_->normals = std::move(fresh->normals);
            mesh_->uvs = std::move(fresh->uvs);
            mesh_->indices = std::move(fresh->indices);
            mesh_->markChanged();
        } else {
            mesh_ = fresh;
        }
        meshVersion_ = version_;
    }
    return mesh_;
}

const std::vector<TerrainChunk>& TerrainData::chunks() {
    if (chunksShape_ != shape_) {
        chunks_ = buildTerrainChunks(*this);
        chunksShape_ = shape_;
    }
    return chunks_;
}

// `chunk` must be below chunks().size(); it is not checked. Levels are built on first request, and
// the returned reference should not be kept across a shape change, since the next chunks() call
// replaces the chunks.
const Mesh& TerrainData::chunkMesh(size_t chunk, int level) {
    chunks();  // brought up to date with the shape first
    TerrainChunk& c = chunks_[chunk];
    std::shared_ptr<Mesh>& m = c.levels[size_t(std::clamp(level, 0, TerrainChunk::kLevels - 1))];
    if (!m) m = buildTerrainChunkMesh(*this, c, level);
    return *m;
}

// Only the object's position is applied, not its rotation or scale. Points beyond the edges get
// the border height.
float Terrain::sampleHeight(Vec3 worldPosition) const {
    Vec3 base = transform().position();
    if (!terrainData) return base.y;
    return base.y + terrainData->interpolatedHeight(worldPosition.x - base.x, worldPosition.z - base.z);
}

void Terrain::onEnable() { RenderScene::add(RenderScene::of(world()).terrains, this); }
void Terrain::onDisable() { RenderScene::remove(RenderScene::of(world()).terrains, this); }

}  // namespace hr
