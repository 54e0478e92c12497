/*
 * Keeps a renderer listed in its world's RenderScene while it is enabled, and derives its world
 * box from the mesh's cached local bounds.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/render_scene.h"

namespace hr {

void MeshRenderer::onEnable() { RenderScene::add(RenderScene::of(world()).renderers, this); }
void MeshRenderer::onDisable() { RenderScene::remove(RenderScene::of(world()).renderers, this); }

void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials.front() = std::move(m);
}

Bounds MeshRenderer::worldBounds() const {
    Vec3 p = transform().position();
    if (!mesh) return {p, p};
    Bounds local = mesh->bounds();
    Mat4 m = transform().localToWorldMatrix();
    Bounds out{Vec3{1e30f, 1e30f, 1e30f}, Vec3{-1e30f, -1e30f, -1e30f}};
    // Rotation can bring any corner to the outside, so all eight are transformed. Bits 0 to 2 of i
    // pick the max of x, y and z: i = 5 is max x, min y, max z. A unit cube turned 45 degrees
    // about Y gets a box about 1.41 wide.
    for (int i = 0; i < 8; ++i) {
        Vec3 c{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
               (i & 4) ? local.max.z : local.min.z};
        Vec3 w = m.transformPoint(c);
        for (int k = 0; k < 3; ++k) {
            out.min[k] = std::min(out.min[k], w[k]);
            out.max[k] = std::max(out.max[k], w[k]);
        }
    }
    return out;
}

}  // namespace hr
