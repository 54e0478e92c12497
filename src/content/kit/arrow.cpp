#include "content/kit/arrow.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace content {

using hr::Vec3;

namespace {

// A 3D arrow floating over the cab, pointing along +Z: an arrow outline (a head on a long shaft,
// so the tip is the one far corner) extruded into a thick plate. `face` is the top alone; without it
// the rim and the bottom, so the two can take different colours.
std::shared_ptr<hr::Mesh> arrowMesh(bool face, float half) {
    const hr::Vec2 outline[] = {{0, 1.25f},       {0.72f, 0.25f},  {0.24f, 0.25f}, {0.24f, -0.95f},
                                {-0.24f, -0.95f}, {-0.24f, 0.25f}, {-0.72f, 0.25f}};
    const int n = 7;
    auto m = std::make_shared<hr::Mesh>();
    auto vert = [&](hr::Vec2 p, float y, Vec3 normal) {
        m->positions.push_back({p.x, y, p.y});
        m->normals.push_back(normal);
        m->uvs.push_back({p.x, p.y});
        return uint32_t(m->positions.size() - 1);
    };
    // Top and bottom faces as fans around the tip-side centre (the outline is star-shaped from it).
    const hr::Vec2 centre{0, 0.15f};
    for (int f = 0; f < 2; ++f) {
        if ((f == 0) != face) continue;
        float y = f == 0 ? half : -half;
        Vec3 normal = f == 0 ? Vec3::up() : Vec3::down();
        uint32_t c = vert(centre, y, normal);
        uint32_t first = uint32_t(m->positions.size());
        for (int k = 0; k < n; ++k) vert(outline[k], y, normal);
        for (int k = 0; k < n; ++k) {
            uint32_t a = first + uint32_t(k), b = first + uint32_t((k + 1) % n);
            // The outline runs clockwise seen from above: that order faces up.
            if (f == 0)
                m->indices.insert(m->indices.end(), {c, a, b});
            else
                m->indices.insert(m->indices.end(), {c, b, a});
        }
    }
    if (face) return m;
    // The rim.
    for (int k = 0; k < n; ++k) {
        hr::Vec2 p = outline[k], q = outline[(k + 1) % n], e = q - p;
        Vec3 normal = Vec3{-e.y, 0, e.x}.normalized();  // outwards for a clockwise outline
        uint32_t a = vert(p, half, normal), b = vert(q, half, normal), c = vert(q, -half, normal),
                 d = vert(p, -half, normal);
        m->indices.insert(m->indices.end(), {a, c, b, a, d, c});
    }
    return m;
}

}  // namespace

void buildArrow(hr::GameObject& arrow) {
    // A bright face on a dark, lit plate with a black outline behind it: depth from the shading of
    // the rim, contrast on grass, sand and snow and in the dusk.
    auto face = hr::Material::create(hr::Color::hex(0x3cff5a));
    face->unlit = true;
    auto rim = hr::Material::create(hr::Color::hex(0x22b845));
    auto outline = hr::Material::create(hr::Color::hex(0x06140a));
    outline->unlit = true;
    hr::GameObject& o = arrow.world().create("Shape", arrow);
    // Nose up towards the chase camera behind, so it never shows edge-on.
    o.transform().setLocalRotation(hr::Quat::euler(-50, 0, 0));
    o.transform().setLocalScale({1.3f, 1.3f, 1.3f});
    o.addComponent<hr::MeshRenderer>(arrowMesh(false, 0.2f), rim);
    hr::GameObject& top = arrow.world().create("Face", o);
    top.addComponent<hr::MeshRenderer>(arrowMesh(true, 0.201f), face);
    hr::GameObject& edge = arrow.world().create("Outline", o);
    edge.transform().setLocalPosition({0, -0.02f, -0.05f});
    edge.transform().setLocalScale({1.16f, 1.0f, 1.1f});
    edge.addComponent<hr::MeshRenderer>(arrowMesh(false, 0.17f), outline);
}

}  // namespace content
