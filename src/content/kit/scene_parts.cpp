#include "content/kit/scene_parts.h"

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace content {

std::shared_ptr<hr::Material> lit(hr::Color c, std::shared_ptr<hr::Texture> tex) {
    return hr::Material::create(c, std::move(tex));
}

std::shared_ptr<hr::Material> glow(hr::Color c) {
    auto m = hr::Material::create(c);
    m->unlit = true;
    return m;
}

hr::GameObject& part(hr::GameObject& parent, const char* name, std::shared_ptr<hr::Mesh> mesh,
                     std::shared_ptr<hr::Material> mat, hr::Vec3 local) {
    hr::GameObject& o = parent.world().create(name, parent);
    o.transform().setLocalPosition(local);
    o.addComponent<hr::MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}

hr::GameObject& part(hr::GameObject& parent, const char* name, std::shared_ptr<hr::Mesh> mesh,
                     std::shared_ptr<hr::Material> mat, hr::Vec3 local, hr::Quat localRotation) {
    hr::GameObject& o = parent.world().create(name, parent);
    o.transform().setLocalPosition(local);
    o.transform().setLocalRotation(localRotation);
    o.addComponent<hr::MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}

hr::GameObject& part(hr::World& world, const char* name, hr::Transform* parent, std::shared_ptr<hr::Mesh> mesh,
                     std::shared_ptr<hr::Material> mat, hr::Vec3 local) {
    hr::GameObject& o = world.create(name, parent);
    o.transform().setLocalPosition(local);
    o.addComponent<hr::MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}

}  // namespace content
