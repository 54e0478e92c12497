/*
 * Looks up or makes the GPU copy of a mesh or texture and stamps it with the current frame number.
 * endFrame() advances that number before it sweeps both maps, so the lookups for a draw belong
 * before the endFrame() of their frame.
 */
#include "desktop/gpu_cache.h"

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace desktop {

GpuHandle GpuCache::mesh(const hr::Mesh& m) {
    auto [it, fresh] = meshes_.try_emplace(m.id());
    Entry& e = it->second;
    if (fresh) {
        e.handle = device_.createMesh(m);
        e.version = m.version();
    } else if (e.version != m.version()) {
        // The handle stays the same across an update, so just the stored version has to follow.
        device_.updateMesh(e.handle, m);
        e.version = m.version();
    }
    e.lastUsed = frame_;
    return e.handle;
}

GpuHandle GpuCache::texture(const hr::Texture* t) {
    if (!t) return 0;
    auto [it, fresh] = textures_.try_emplace(t->id());
    Entry& e = it->second;
    if (fresh) {
        e.handle = device_.createTexture(*t);
        e.version = t->version();
    } else if (e.version != t->version()) {
        device_.updateTexture(e.handle, *t);
        e.version = t->version();
    }
    e.lastUsed = frame_;
    return e.handle;
}

void GpuCache::endFrame(uint64_t idleFrames) {
    ++frame_;
    dropIdle(idleFrames);
}

// Copies drawn in the frame just ended carry frame_ - 1.
void GpuCache::dropUnused() { dropIdle(1); }

void GpuCache::dropIdle(uint64_t idleFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // lastUsed is never ahead of frame_, so the unsigned difference cannot wrap. With 300 idle
        // frames, a copy last drawn in frame 10 goes when frame_ reaches 311.
        if (frame_ - it->second.lastUsed > idleFrames) {
            device_.destroyMesh(it->second.handle);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > idleFrames) {
            device_.destroyTexture(it->second.handle);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuCache::dropAll() {
    // (also those drawn since the last frame ended: a screenshot draws between frames)
    for (const auto& [id, e] : meshes_) device_.destroyMesh(e.handle);
    for (const auto& [id, e] : textures_) device_.destroyTexture(e.handle);
    // The maps hold the handles, so they are cleared after the device has deleted the objects.
    forgetAll();
}

void GpuCache::forgetAll() {
    meshes_.clear();
    textures_.clear();
}

}  // namespace desktop
