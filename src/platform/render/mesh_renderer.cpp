/*
 * Keeps a mesh renderer in its world's render list while it is enabled, and works out the world
 * box of what it draws.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/render_scene.h"

namespace hr {

void MeshRenderer::onEnable() { RenderScene::add(RenderScene::of(world()).renderers, this); }
void MeshRenderer::onDisable() { RenderScene::remove(RenderScene::of(world()).renderers, this); }

// Replaces the first slot only; materials in later slots stay as they are.
void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

Bounds MeshRenderer::worldBounds() const {
    Vec3 p = transform().position();
    if (!mesh) return {p, p};
    return mesh->bounds().transformed(transform().localToWorldMatrix());
}

}  // namespace hr
