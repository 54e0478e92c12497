#pragma once
// Terrain: a heightfield ground with texture layers. The shape and the layers live in TerrainData
// (shared, as a scene may swap the layers of the data its terrain draws); the Terrain component
// places it: the data's corner sample (0, 0) sits at the object's position and the field spans
// size.x along +X and size.z along +Z. The object's rotation and scale are not applied: a terrain
// lies level, as big as its data says.
//
// The front end paints up to four layers, each repeated every tileSize metres: the first over the
// whole field, the third (if any) in the hollows (fading in below 40 % of the height range, full
// below 24 %), the fourth on the crests (fading in above 64 %, full above 80 %), and the second on
// steep slopes over them all.
// Layers after the fourth are kept but not drawn.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/mesh.h"
#include "platform/render/terrain_chunks.h"
#include "platform/render/texture.h"

namespace hr {

struct TerrainLayer {
    std::shared_ptr<Texture> diffuseTexture;
    Vec2 tileSize{15, 15};  ///< metres covered by one repeat of the texture
    Vec2 tileOffset{0, 0};  ///< metres
};

class TerrainData {
public:
    /// A flat field of `resolution` x `resolution` height samples (at least 2) over `size` metres
    /// (size.y is the height of a sample of 1).
    explicit TerrainData(int resolution = 65, Vec3 size = {200, 20, 200});

    int resolution() const { return resolution_; }
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);

    /// Height sample in [0, 1] at grid (x, z), clamped to the grid.
    float height(int x, int z) const;
    void setHeight(int x, int z, float h01);
    /// Replaces every sample (row-major, z outer); missing ones read 0, values are clamped to [0, 1].
    void setHeights(const std::vector<float>& heights01);
    const std::vector<float>& heights() const { return heights_; }
    /// Height in metres above the terrain's base at local position (x, z) metres, interpolated
    /// bilinearly between samples; positions outside the field read the nearest edge.
    float interpolatedHeight(float x, float z) const;

    const std::vector<TerrainLayer>& terrainLayers() const { return layers_; }
    void setTerrainLayers(std::vector<TerrainLayer> layers) {
        layers_ = std::move(layers);
        ++version_;
    }

    /// The heightfield mesh in the terrain's local space, rebuilt after height changes.
    std::shared_ptr<Mesh> mesh();
    /// The heightfield in square patches with their levels of detail (what the front end draws),
    /// rebuilt after height or size changes.
    const std::vector<TerrainChunk>& chunks();
    /// The mesh of patch `chunk` (an index into chunks()) at `level` of detail, made when first
    /// asked for and kept while the shape stays.
    const Mesh& chunkMesh(size_t chunk, int level);
    /// Moves with every change of heights, size or layers.
    uint64_t version() const { return version_; }

private:
    int resolution_;
    Vec3 size_;
    std::vector<float> heights_;
    std::vector<TerrainLayer> layers_;
    std::shared_ptr<Mesh> mesh_;
    uint64_t meshVersion_ = 0;
    uint64_t version_ = 1;
    std::vector<TerrainChunk> chunks_;
    uint64_t chunksShape_ = 0;
    uint64_t shape_ = 1;  // moves with heights and size only: new layers keep the patches
};

class Terrain : public Component {
public:
    Terrain() : terrainData(std::make_shared<TerrainData>()) {}
    explicit Terrain(std::shared_ptr<TerrainData> data) : terrainData(std::move(data)) {}

    std::shared_ptr<TerrainData> terrainData;
    bool castShadowCue = false;

    /// World height (metres) of the surface under a world position; the base height when there is
    /// no data.
    float sampleHeight(Vec3 worldPosition) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace hr
