#pragma once
// TerrainChunk: a square patch of a terrain's heightfield, drawn on its own so the front end can
// skip patches outside the view and draw far ones with fewer triangles. Each patch has a mesh per
// level of detail (every sample, every 2nd, 4th, 8th); where two patches of different detail
// meet, a skirt hanging from each inner edge hides the crack between them.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/mesh.h"

namespace hr {

class TerrainData;
struct Frustum;

struct TerrainChunk {
    static constexpr int kQuads = 32;  ///< grid cells along a side at full detail
    static constexpr int kLevels = 4;  ///< level l keeps every 2^l-th sample
    Bounds bounds;                     ///< terrain-local, skirts left out
    /// Which of the four layers can show anywhere on the patch (bit i: layer i), by the rules of
    /// TerrainData's layers: the field everywhere, slopes, hollows, crests.
    uint8_t layersShown = 1;
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;  ///< the grid samples it spans, corners included
    float skirt = 0;                     ///< metres its inner edges hang down, at every level
    /// The meshes of the levels made so far (TerrainData::chunkMesh makes them when first drawn:
    /// a patch is mostly seen at one or two levels, and all of them took megabytes).
    std::array<std::shared_ptr<Mesh>, kLevels> levels;
};

/// The patches of `data`, row by row (z outer), with no mesh made yet.
std::vector<TerrainChunk> buildTerrainChunks(const TerrainData& data);
/// The mesh of `chunk` at `level`; in terrain-local space like TerrainData::mesh(), with the same
/// normals and UVs in metres.
std::shared_ptr<Mesh> buildTerrainChunkMesh(const TerrainData& data, const TerrainChunk& chunk, int level);

/// The level of detail of a patch `distance` metres from the camera (at its nearest point) whose
/// side is `chunkSide` metres: full within 0.75 sides, one level coarser for each doubling beyond.
int terrainChunkLevel(float distance, float chunkSide);

/// A patch to draw this frame.
struct ChunkDraw {
    int chunk = 0;  ///< index into the terrain's chunks
    int level = 0;
    float distance = 0;  ///< metres from the camera to the patch's nearest point
};

/// The patches of a terrain whose local origin sits at world `origin` that `frustum` can see, with
/// their levels of detail for a camera at `camPos`, nearest first (so near ground hides far ground
/// from the pixel shader).
void selectTerrainChunks(const std::vector<TerrainChunk>& chunks, Vec3 origin, const Frustum& frustum, Vec3 camPos,
                         std::vector<ChunkDraw>& out);

}  // namespace hr
