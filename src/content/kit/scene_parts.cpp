/*
 * Creates objects that carry a mesh renderer, and the materials they are drawn with. The part
 * overloads take a finished mesh, which several parts can share, while boxPart makes a box mesh on
 * each call. They return the new object, so further parts can be hung under it.
 */
#include "content/kit/scene_parts.h"

#include <cmath>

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

hr::GameObject& boxPart(hr::GameObject& parent, const char* name, hr::Vec3 centre, hr::Vec3 size,
                        const std::shared_ptr<hr::Material>& mat, hr::Quat rot) {
    hr::GameObject& o = parent.world().create(name, parent);
    o.transform().setLocalPosition(centre);
    o.transform().setLocalRotation(rot);
    // The box is built at full size and the object is not scaled, so children hung under it keep
    // their offsets in metres.
    o.addComponent<hr::MeshRenderer>(hr::Mesh::box(size), mat);
    return o;
}

// x goes first, the reverse of the usual atan2 order, so the angle is measured from +Z towards +X:
// (1, 0) gives 90 and (-1, 0) gives -90.
float yawOf(hr::Vec2 d) { return std::atan2(d.x, d.y) * hr::kRad2Deg; }

}  // namespace content
