#include "platform/render/terrain_chunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/terrain.h"

namespace {

using hr::Vec3;

// Rolling hills, ripples and a sharp peak over 129 x 129 samples, 800 m a side: every layer rule and a wide
// spread of heights, so coarse patches really differ from fine ones.
std::shared_ptr<hr::TerrainData> hillyField() {
    const int n = 129;
    auto data = std::make_shared<hr::TerrainData>(n, Vec3{800, 60, 800});
    std::vector<float> h(size_t(n) * size_t(n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            float fx = float(x) / float(n - 1), fz = float(z) / float(n - 1);
            float dx = fx - 0.7f, dz = fz - 0.3f;
            float v = 0.52f + 0.35f * std::sin(fx * 6.0f) * std::cos(fz * 4.0f) + 0.03f * std::sin((fx + fz) * 40.0f) +
                      0.3f * std::exp(-(dx * dx + dz * dz) / 0.0004f);  // a sharp peak for steep slopes
            h[size_t(z) * size_t(n) + size_t(x)] = std::clamp(v, 0.0f, 1.0f);
        }
    data->setHeights(h);
    return data;
}

bool insideClip(const hr::Mat4& viewProj, Vec3 p) {
    float c[4];
    for (int r = 0; r < 4; ++r)
        c[r] = viewProj.at(r, 0) * p.x + viewProj.at(r, 1) * p.y + viewProj.at(r, 2) * p.z + viewProj.at(r, 3);
    return c[3] > 0 && std::fabs(c[0]) <= c[3] && std::fabs(c[1]) <= c[3] && std::fabs(c[2]) <= c[3];
}

struct Pose {
    const char* name;
    Vec3 position;
    float pitch, yaw;  // degrees
    bool seesAll;      // the whole field is in view
};

void PrintTo(const Pose& p, std::ostream* os) { *os << p.name; }

class TerrainChunkCulling : public ::testing::TestWithParam<Pose> {};

// Every triangle of the whole field that has a point on screen lies in a patch that is drawn.
TEST_P(TerrainChunkCulling, NeverDropsAPatchWithAnythingOnScreen) {
    const Pose pose = GetParam();
    hr::World world;
    hr::Camera* cam = nullptr;
    world.build([&](hr::World& w) {
        cam = &w.create("cam").addComponent<hr::Camera>();
        cam->farClipPlane = 900;
        cam->transform().setPosition(pose.position);
        cam->transform().setRotation(hr::Quat::euler(pose.pitch, pose.yaw, 0));
    });
    const hr::Mat4 viewProj = cam->projectionMatrix() * cam->viewMatrix();
    const Vec3 origin{-400, -10, -400};
    auto data = hillyField();
    std::vector<hr::ChunkDraw> drawn;
    hr::selectTerrainChunks(data->chunks(), origin, hr::Frustum(viewProj), pose.position, drawn);
    std::set<int> chosen;
    for (const auto& c : drawn) chosen.insert(c.chunk);
    for (size_t i = 1; i < drawn.size(); ++i) EXPECT_LE(drawn[i - 1].distance, drawn[i].distance) << "nearest first";

    auto mesh = data->mesh();
    const int cells = data->resolution() - 1,
              perRow = (cells + hr::TerrainChunk::kQuads - 1) / hr::TerrainChunk::kQuads;
    int onScreen = 0;
    for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
        Vec3 a = mesh->positions[mesh->indices[t]] + origin, b = mesh->positions[mesh->indices[t + 1]] + origin,
             c = mesh->positions[mesh->indices[t + 2]] + origin;
        bool seen = false;
        for (float u : {0.0f, 0.5f, 1.0f})
            for (float v : {0.0f, 0.5f, 1.0f})
                if (u + v <= 1.0f) seen = seen || insideClip(viewProj, a + (b - a) * u + (c - a) * v);
        if (!seen) continue;
        ++onScreen;
        const int cell = int(t / 6), cx = cell % cells, cz = cell / cells;
        const int chunk = (cz / hr::TerrainChunk::kQuads) * perRow + cx / hr::TerrainChunk::kQuads;
        ASSERT_TRUE(chosen.count(chunk)) << "cell " << cx << "," << cz << " is on screen, patch " << chunk
                                         << " not drawn";
    }
    EXPECT_GT(onScreen, 0);
    if (!pose.seesAll) {
        EXPECT_LT(drawn.size(), data->chunks().size()) << "a camera that sees part of the field skips some of it";
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, TerrainChunkCulling,
                         ::testing::Values(Pose{"ChaseLow", {0, 8, 0}, 8, 30, false},
                                           Pose{"LookingBack", {120, 6, -80}, 5, 200, false},
                                           Pose{"OverAPatchCorner", {0, 40, 0}, 35, 45, false},
                                           Pose{"GroundLevelCornerAcross", {-390, 4, -390}, 2, 45, true},
                                           Pose{"OutsideLookingIn", {-600, 30, 0}, 5, 90, true},
                                           Pose{"SteepDown", {200, 80, 200}, 80, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Height of a patch's edge line at full-grid step k along it, at a level that keeps every
// `step`-th sample: the straight line between the kept samples either side.
float edgeLine(const std::vector<float>& full, int k, int step) {
    int a = k / step * step, b = std::min(a + step, int(full.size()) - 1);
    if (a == b) return full[size_t(a)];
    return full[size_t(a)] + (full[size_t(b)] - full[size_t(a)]) * float(k - a) / float(b - a);
}

// Two neighbouring patches at any two levels: wherever one edge runs above the other, its skirt
// hangs below the other, so no crack shows the sky through the ground.
TEST(TerrainChunks, SkirtsCloseTheCrackBetweenAnyTwoLevels) {
    auto data = hillyField();
    const int q = hr::TerrainChunk::kQuads, n = data->resolution();
    const int perRow = (n - 1 + q - 1) / q;
    // The skirt's depth, read from a mesh: how far its first hanging vertex is below the ground.
    auto skirtOf = [&](const hr::Mesh& m, int topVertices) {
        const Vec3 p = m.positions[size_t(topVertices)];
        return data->interpolatedHeight(p.x, p.z) - p.y;
    };
    ASSERT_GE(perRow, 2);
    // The shared edge between patch 0 and its neighbour along +x: x = q, z from 0 to q.
    std::vector<float> edge;
    for (int z = 0; z <= q; ++z) edge.push_back(data->height(q, z) * data->size().y);
    for (int la = 0; la < hr::TerrainChunk::kLevels; ++la)
        for (int lb = 0; lb < hr::TerrainChunk::kLevels; ++lb)
            for (int k = 0; k <= q; ++k) {
                const int sa = 1 << la, sb = 1 << lb, side = q / sa + 1, sideB = q / sb + 1;
                float ya = edgeLine(edge, k, sa), yb = edgeLine(edge, k, sb);
                const hr::Mesh& ma = data->chunkMesh(0, la);
                const hr::Mesh& mb = data->chunkMesh(1, lb);
                float skirtA = skirtOf(ma, side * side), skirtB = skirtOf(mb, sideB * sideB);
                if (ya > yb)
                    EXPECT_LE(ya - skirtA, yb) << "levels " << la << "/" << lb << " at " << k;
                else
                    EXPECT_LE(yb - skirtB, ya) << "levels " << la << "/" << lb << " at " << k;
            }
}

// A patch that leaves a layer out of its shader must have no point where that layer would show:
// checked at the corners and middles of every triangle of every level.
TEST(TerrainChunks, LayersLeftOutNeverShowOnThePatch) {
    auto data = hillyField();
    const float range = data->size().y;
    int shown[4] = {};
    for (size_t i = 0; i < data->chunks().size(); ++i) {
        const hr::TerrainChunk& c = data->chunks()[i];
        for (int b = 0; b < 4; ++b) shown[b] += (c.layersShown >> b) & 1;
        for (int l = 0; l < hr::TerrainChunk::kLevels; ++l) {
            const hr::Mesh& m = data->chunkMesh(i, l);
            // The top grid's triangles come first; the skirts after them show the field layer
            // only, hidden in a crack.
            const size_t cellsPerSide = size_t(hr::TerrainChunk::kQuads >> l);
            ASSERT_GE(m.indices.size(), cellsPerSide * cellsPerSide * 6);
            for (size_t t = 0; t + 2 < cellsPerSide * cellsPerSide * 6; t += 3) {
                const uint32_t ia = m.indices[t], ib = m.indices[t + 1], ic = m.indices[t + 2];
                const Vec3 na = m.normals[ia], nb = m.normals[ib], nc = m.normals[ic];
                const float ha = m.positions[ia].y, hb = m.positions[ib].y, hc = m.positions[ic].y;
                for (float u : {0.0f, 0.33f, 0.5f, 1.0f})
                    for (float v : {0.0f, 0.33f, 0.5f, 1.0f}) {
                        if (u + v > 1.0f) continue;
                        const float w = 1.0f - u - v;
                        const float h = (ha * w + hb * u + hc * v) / range;
                        const float ny = (na * w + nb * u + nc * v).normalized().y;
                        EXPECT_TRUE(ny >= 0.75f || (c.layersShown & 2)) << "a slope on a patch without the slope layer";
                        EXPECT_TRUE(h >= 0.4f || (c.layersShown & 4)) << "a hollow on a patch without the hollow layer";
                        EXPECT_TRUE(h <= 0.64f || (c.layersShown & 8)) << "a crest on a patch without the crest layer";
                    }
            }
        }
    }
    EXPECT_EQ(shown[0], int(data->chunks().size()));  // the field layer is everywhere
    for (int b = 1; b < 4; ++b) EXPECT_GT(shown[b], 0) << "the field has slopes, hollows and crests";
    for (int b = 1; b < 4; ++b)
        EXPECT_LT(shown[b], int(data->chunks().size())) << "some patch leaves layer " << b << " out";
}

TEST(TerrainChunks, FarPatchesAreCoarserAndNewHeightsRebuildThem) {
    EXPECT_EQ(hr::terrainChunkLevel(0, 200), 0);
    EXPECT_EQ(hr::terrainChunkLevel(150, 200), 0);
    EXPECT_EQ(hr::terrainChunkLevel(151, 200), 1);
    EXPECT_EQ(hr::terrainChunkLevel(301, 200), 2);
    EXPECT_EQ(hr::terrainChunkLevel(1e6f, 200), hr::TerrainChunk::kLevels - 1);
    auto data = hillyField();
    const hr::Mesh* before = &data->chunkMesh(0, 0);
    EXPECT_FALSE(data->chunks()[0].levels[1]) << "a level nobody asked for is not made";
    data->setTerrainLayers({});
    EXPECT_EQ(&data->chunkMesh(0, 0), before) << "new layers keep the patches";
    data->setHeight(0, 0, 1.0f);
    EXPECT_FLOAT_EQ(data->chunkMesh(0, 0).positions[0].y, 60.0f);
}

}  // namespace
