#include "platform/render/terrain_chunks.h"

#include <algorithm>
#include <cmath>

#include "platform/render/frustum.h"
#include "platform/render/terrain.h"

namespace hr {
namespace {

struct Grid {
    const TerrainData& data;
    int n;
    float dx, dz;
    float y(int x, int z) const { return data.height(x, z) * data.size().y; }
    Vec3 position(int x, int z) const { return {float(x) * dx, y(x, z), float(z) * dz}; }
    // Central differences over the full grid, as the whole-terrain mesh has them, so a patch's
    // shading does not change with its detail.
    Vec3 normal(int x, int z) const {
        float sx = (y(std::min(x + 1, n - 1), z) - y(std::max(x - 1, 0), z)) / (2.0f * dx);
        float sz = (y(x, std::min(z + 1, n - 1)) - y(x, std::max(z - 1, 0))) / (2.0f * dz);
        return Vec3{-sx, 1.0f, -sz}.normalized();
    }
    Vec2 uv(int x, int z) const { return {float(x) * dx, float(z) * dz}; }
};

// Largest height gap along the patch's edges between the full grid and `step`'s straight lines:
// the widest crack a coarser neighbour can open.
float edgeError(const Grid& g, int x0, int z0, int x1, int z1, int step) {
    float worst = 0;
    auto along = [&](auto at) {  // at(i) gives the grid (x, z) of the i-th sample on one edge
        int len = std::max(x1 - x0, z1 - z0);
        for (int i = 0; i < len; i += step) {
            int j = std::min(i + step, len);
            auto [ax, az] = at(i);
            auto [bx, bz] = at(j);
            for (int k = i + 1; k < j; ++k) {
                auto [kx, kz] = at(k);
                float t = float(k - i) / float(j - i);
                worst = std::max(worst, std::fabs(g.y(kx, kz) - (g.y(ax, az) + (g.y(bx, bz) - g.y(ax, az)) * t)));
            }
        }
    };
    along([&](int i) { return std::pair{x0 + i, z0}; });
    along([&](int i) { return std::pair{x0 + i, z1}; });
    along([&](int i) { return std::pair{x0, z0 + i}; });
    along([&](int i) { return std::pair{x1, z0 + i}; });
    return worst;
}

std::shared_ptr<Mesh> patchMesh(const Grid& g, int x0, int z0, int x1, int z1, int step, float skirt) {
    auto m = std::make_shared<Mesh>();
    // Sample columns and rows of this level: every step-th one, and always the patch's far edge.
    auto samples = [&](int a, int b) {
        std::vector<int> out;
        for (int i = a; i < b; i += step) out.push_back(i);
        out.push_back(b);
        return out;
    };
    const std::vector<int> xs = samples(x0, x1), zs = samples(z0, z1);
    const auto cols = uint32_t(xs.size());
    for (int z : zs)
        for (int x : xs) {
            m->positions.push_back(g.position(x, z));
            m->normals.push_back(g.normal(x, z));
            m->uvs.push_back(g.uv(x, z));
        }
    for (uint32_t r = 0; r + 1 < zs.size(); ++r)
        for (uint32_t c = 0; c + 1 < cols; ++c) {
            uint32_t c0 = r * cols + c, c1 = c0 + 1, c2 = c0 + 1 + cols, c3 = c0 + cols;
            for (uint32_t k : {c0, c2, c1, c0, c3, c2}) m->indices.push_back(k);
        }
    if (skirt > 0) {
        // Each inner edge hangs a strip `skirt` metres down, wound both ways so it shows from
        // either side of the crack; the outer rim of the terrain needs none.
        auto hang = [&](const std::vector<uint32_t>& edge) {
            for (size_t i = 0; i + 1 < edge.size(); ++i) {
                uint32_t a = edge[i], b = edge[i + 1], base = uint32_t(m->positions.size());
                for (uint32_t v : {a, b}) {
                    m->positions.push_back(m->positions[v] - Vec3{0, skirt, 0});
                    m->normals.push_back(m->normals[v]);
                    m->uvs.push_back(m->uvs[v]);
                }
                uint32_t a2 = base, b2 = base + 1;
                for (uint32_t k : {a, b, b2, a, b2, a2, a, b2, b, a, a2, b2}) m->indices.push_back(k);
            }
        };
        const auto rows = uint32_t(zs.size());
        std::vector<uint32_t> edge;
        auto edgeOf = [&](auto index, uint32_t count) {
            edge.clear();
            for (uint32_t i = 0; i < count; ++i) edge.push_back(index(i));
            hang(edge);
        };
        if (z0 > 0) edgeOf([&](uint32_t c) { return c; }, cols);
        if (z1 < g.n - 1) edgeOf([&](uint32_t c) { return (rows - 1) * cols + c; }, cols);
        if (x0 > 0) edgeOf([&](uint32_t r) { return r * cols; }, rows);
        if (x1 < g.n - 1) edgeOf([&](uint32_t r) { return r * cols + cols - 1; }, rows);
    }
    return m;
}

}  // namespace

std::vector<TerrainChunk> buildTerrainChunks(const TerrainData& data) {
    const int n = data.resolution();
    const Grid g{data, n, data.size().x / float(n - 1), data.size().z / float(n - 1)};
    const int q = TerrainChunk::kQuads;
    std::vector<TerrainChunk> out;
    for (int z0 = 0; z0 < n - 1; z0 += q)
        for (int x0 = 0; x0 < n - 1; x0 += q) {
            const int x1 = std::min(x0 + q, n - 1), z1 = std::min(z0 + q, n - 1);
            TerrainChunk c;
            float lo = g.y(x0, z0), hi = lo;
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) lo = std::min(lo, g.y(x, z)), hi = std::max(hi, g.y(x, z));
            // The shader's thresholds: slopes below a normal's y of 0.75, hollows below 40 % of the
            // height range, crests above 64 %. What holds at every sample holds between them
            // (heights and normalised normals interpolate within their corners' range).
            const float range = data.size().y;
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    const float h = range > 0 ? g.y(x, z) / range : 0.0f;
                    if (g.normal(x, z).y < 0.75f) c.layersShown |= 2;
                    if (h < 0.4f) c.layersShown |= 4;
                    if (h > 0.64f) c.layersShown |= 8;
                }
            c.bounds = {{float(x0) * g.dx, lo, float(z0) * g.dz}, {float(x1) * g.dx, hi, float(z1) * g.dz}};
            // One skirt depth for every level: this patch's own coarsest crack plus its neighbour's
            // (at most as coarse), with a little to spare.
            c.skirt = 2.0f * edgeError(g, x0, z0, x1, z1, 1 << (TerrainChunk::kLevels - 1)) + 0.25f;
            c.x0 = x0, c.z0 = z0, c.x1 = x1, c.z1 = z1;
            out.push_back(std::move(c));
        }
    return out;
}

std::shared_ptr<Mesh> buildTerrainChunkMesh(const TerrainData& data, const TerrainChunk& c, int level) {
    const int n = data.resolution();
    const Grid g{data, n, data.size().x / float(n - 1), data.size().z / float(n - 1)};
    level = std::clamp(level, 0, TerrainChunk::kLevels - 1);
    return patchMesh(g, c.x0, c.z0, c.x1, c.z1, 1 << level, c.skirt);
}

int terrainChunkLevel(float distance, float chunkSide) {
    const float full = 0.75f * chunkSide;
    if (!(distance > full)) return 0;
    int level = int(std::floor(std::log2(distance / full))) + 1;
    return std::clamp(level, 0, TerrainChunk::kLevels - 1);
}

void selectTerrainChunks(const std::vector<TerrainChunk>& chunks, Vec3 origin, const Frustum& frustum, Vec3 camPos,
                         std::vector<ChunkDraw>& out) {
    out.clear();
    for (size_t i = 0; i < chunks.size(); ++i) {
        const Bounds& b = chunks[i].bounds;
        const Vec3 lo = b.min + origin, hi = b.max + origin;
        if (!frustum.seesBox(lo, hi)) continue;
        const Vec3 nearest{std::clamp(camPos.x, lo.x, hi.x), std::clamp(camPos.y, lo.y, hi.y),
                           std::clamp(camPos.z, lo.z, hi.z)};
        const float d = distance(nearest, camPos);
        const float side = std::max(b.size().x, b.size().z);
        out.push_back({int(i), terrainChunkLevel(d, side), d});
    }
    std::sort(out.begin(), out.end(), [](const ChunkDraw& a, const ChunkDraw& b) { return a.distance < b.distance; });
}

}  // namespace hr
