#pragma once
// MeshRenderer: draws a mesh at its object's transform with its first material. Disabling the
// component hides it (and nothing else). With castShadowCue set the front end lays a soft dark
// blob on the ground under it, so the player can judge where a vehicle is.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace hr {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)) {
        if (mat) materials.push_back(std::move(mat));
    }

    std::shared_ptr<Mesh> mesh;
    /// Materials in slot order; the first one draws the mesh. Shared: editing one changes every
    /// renderer that holds it.
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadowCue = false;

    /// The first material, or null.
    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
    std::shared_ptr<Material> sharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    void setMaterial(std::shared_ptr<Material> m);

    /// World-space box around the mesh (the object's position when there is no mesh).
    Bounds worldBounds() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace hr
