#pragma once
// GpuCache: the GPU copies of the engine's meshes and textures, keyed by their process-unique ids.
// A copy is made on first use, refreshed when the engine object's version moves, and deleted once
// it has not been drawn for a few seconds (its mesh or texture was most likely destroyed).

#include <cstdint>
#include <unordered_map>

#include "desktop/gl_device.h"

namespace hr {
class Mesh;
class Texture;
}  // namespace hr

namespace desktop {

class GpuCache {
public:
    explicit GpuCache(GlDevice& device) : device_(device) {}

    GpuHandle mesh(const hr::Mesh& mesh);
    /// 0 for null (the device's white texture).
    GpuHandle texture(const hr::Texture* tex);
    /// The GL name of a texture handle (for ImGui's pictures).
    uint32_t textureName(GpuHandle h) const { return device_.textureName(h); }
    /// Ends a frame: deletes copies unused for `idleFrames` frames.
    void endFrame(uint64_t idleFrames = 300);
    /// Low memory: deletes every copy not drawn in the last frame (it is made again when next drawn).
    void dropUnused();
    /// Low memory with nothing on screen: deletes every copy.
    void dropAll();
    /// After a lost context: forget everything (the device forgot its objects too).
    void forgetAll();
    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }

private:
    void dropIdle(uint64_t idleFrames);
    struct Entry {
        GpuHandle handle;
        uint64_t version;
        uint64_t lastUsed;
    };
    GlDevice& device_;
    std::unordered_map<uint64_t, Entry> meshes_, textures_;
    uint64_t frame_ = 0;
};

}  // namespace desktop
