#pragma once
// SceneRenderer: draws the 3D part of a frame from the world's RenderScene with the camera that
// draws: opaque surfaces batched by mesh and material (one instanced draw per batch, small things
// first), terrains, the sky where nothing covers it, shadow cues under flagged objects, blended
// surfaces from back to front, then particles.
// Objects outside the camera's view, and lit ones the fog covers entirely, are skipped; the
// terrain is drawn in patches, coarser with distance.

#include <cstdint>
#include <vector>

#include "desktop/gl_device.h"
#include "desktop/gpu_cache.h"
#include "platform/render/terrain_chunks.h"

namespace hr {
class World;
}

namespace desktop {

class SceneRenderer {
public:
    SceneRenderer(GlDevice& device, GpuCache& cache) : device_(device), cache_(cache) {}

    /// Draws into the device's current frame of `w` x `h` pixels (beginFrame is called here).
    void draw(hr::World& world, int w, int h);

    struct Stats {
        int renderers = 0;  ///< enabled renderers considered
        int drawn = 0;      ///< inside the view
        int batches = 0;    ///< surface draw calls
        int particles = 0;
        int terrainChunks = 0;  ///< terrain patches drawn
    };
    const Stats& stats() const { return stats_; }

private:
    GlDevice& device_;
    GpuCache& cache_;
    Stats stats_;
    std::vector<float> instances_;  // scratch, reused every frame
    std::vector<SpriteVertex> sprites_;
    std::vector<hr::ChunkDraw> chunkDraws_;
};

}  // namespace desktop
