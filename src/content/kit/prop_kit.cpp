/*
 * Builds roadside props from a table of models made on first use. Each model lists its parts, with
 * shared meshes and materials, and says how it meets a truck. Placing a prop creates a root object
 * that carries position, turn, scale and the main collider, then one child per part for drawing.
 * Trees also get a crown child that only blocks the view. Part positions, part scales and collider
 * sizes are kept in separate places and have to be changed together.
 */
#include "content/kit/prop_kit.h"

#include <cmath>
#include <memory>
#include <vector>

#include "behaviours/knock_aside.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace content {
namespace {

using hr::Color;
using hr::Vec3;

struct KitPart {
    std::shared_ptr<hr::Mesh> mesh;
    std::shared_ptr<hr::Material> material;
    // Position and turn (in degrees) relative to the prop's root, not to the world.
    Vec3 at;
    Vec3 euler;
};

// Box and Trunk stop a truck; Knock is a trigger of the box's size that a truck knocks aside.
enum class Solid { None, Box, Trunk, Knock };

struct KitModel {
    // Given to the part objects; the root takes the name passed to placeProp.
    const char* name;
    std::vector<KitPart> parts;
    Solid solid = Solid::None;
    Vec3 box;  ///< collider size (Box), or trunk radius in x and height in y (Trunk)
};

// Each call creates a new material, so parts meant to share one must use the same variable, as the
// trees and the pine do with `bark`.
std::shared_ptr<hr::Material> lit(uint32_t hex) { return hr::Material::create(Color::hex(hex)); }
std::shared_ptr<hr::Material> glow(uint32_t hex) {
    auto m = hr::Material::create(Color::hex(hex));
    m->unlit = true;
    return m;
}

std::vector<KitModel> makeKit() {
    auto trunk = hr::Mesh::cylinder(0.3f, 3.0f, hr::Axis::Y, 8);
    auto bark = lit(0x6b4a2b);
    auto canopy = hr::Mesh::sphere(2.2f, 12, 8);
    auto leaves = lit(0x2f7a2f), autumn = lit(0xd0782a), pineGreen = lit(0x1f5a2e);
    auto stone = lit(0x8a8580), sandstone = lit(0xa89a80);
    auto ball = hr::Mesh::sphere(1.0f, 10, 7);
    auto wood = lit(0xd8c8a8);
    auto roofRed = lit(0xb03a2e), roofDark = lit(0x5a4a40);
    auto grey = lit(0x9aa0a8);

    // One slot per PropModel value, filled by index, so the order of the assignments doesn't
    // matter. A thirteenth model needs a larger vector, or its index runs past the end.
    std::vector<KitModel> kit(12);
    // The canopy's radius 2.2 and height 4.2 are repeated in placeProp for the crown trigger;
    // change both together.
    kit[size_t(PropModel::Tree)] = {
        "Tree", {{trunk, bark, {0, 1.5f, 0}, {}}, {canopy, leaves, {0, 4.2f, 0}, {}}}, Solid::Trunk, {0.45f, 4, 0}};
    kit[size_t(PropModel::AutumnTree)] = {
        "Tree", {{trunk, bark, {0, 1.5f, 0}, {}}, {canopy, autumn, {0, 4.2f, 0}, {}}}, Solid::Trunk, {0.45f, 4, 0}};
    // Cones stand on their base, so these reach from 1.4 to 5.6 and from 3.8 to 7.2 and overlap,
    // leaving no gap between the tiers.
    kit[size_t(PropModel::Pine)] = {"Pine",
                                    {{hr::Mesh::cylinder(0.25f, 2.0f, hr::Axis::Y, 8), bark, {0, 1.0f, 0}, {}},
                                     {coneMesh(2.1f, 4.2f), pineGreen, {0, 1.4f, 0}, {}},
                                     {coneMesh(1.5f, 3.4f), pineGreen, {0, 3.8f, 0}, {}}},
                                    Solid::Trunk,
                                    {0.4f, 4, 0}};
    kit[size_t(PropModel::Rock)] = {"Rock", {{ball, stone, {0, 0.3f, 0}, {}}}, Solid::Box, {2.6f, 1.4f, 2.0f}};
    // The order of the parts matters: partScale picks the smaller scale for the third one, the
    // stone on top.
    kit[size_t(PropModel::Boulders)] = {"Boulders",
                                        {{ball, sandstone, {-1.2f, 0.5f, 0}, {}},
                                         {ball, sandstone, {0.9f, 0.4f, 0.6f}, {0, 40, 0}},
                                         {ball, stone, {0.2f, 1.3f, -0.2f}, {20, 0, 0}}},
                                        Solid::Box,
                                        {4, 2.2f, 2.8f}};
    auto post = hr::Mesh::box({0.15f, 1.3f, 0.15f}), rail = hr::Mesh::box({4.2f, 0.12f, 0.08f});
    kit[size_t(PropModel::Fence)] = {"Fence",
                                     {{post, wood, {-2, 0.55f, 0}, {}},
                                      {post, wood, {2, 0.55f, 0}, {}},
                                      {rail, wood, {0, 0.55f, 0}, {}},
                                      {rail, wood, {0, 1.0f, 0}, {}}},
                                     Solid::Knock,
                                     {4.2f, 1.2f, 0.3f}};
    auto roof = hr::Mesh::ramp({8.8f, 2.2f, 3.9f});
    // Both roof halves use one ramp mesh; the second is turned 180 degrees and moved to the
    // opposite z, so the slopes face opposite ways. The door's centre lies at z = -3.55, just
    // beyond the wall face at -3.5, so that the two surfaces don't coincide.
    kit[size_t(PropModel::House)] = {"House",
                                     {{hr::Mesh::box({8, 4.5f, 7}), lit(0xe8d8b0), {0, 1.95f, 0}, {}},
                                      {roof, roofRed, {0, 5.3f, -1.85f}, {}},
                                      {roof, roofRed, {0, 5.3f, 1.85f}, {0, 180, 0}},
                                      {hr::Mesh::box({1.4f, 2.4f, 0.1f}), lit(0x5a3a22), {0, 0.9f, -3.55f}, {}}},
                                     Solid::Box,
                                     {8, 4.5f, 7}};
    auto barnRoof = hr::Mesh::ramp({11, 2.8f, 4.6f});
    kit[size_t(PropModel::Barn)] = {"Barn",
                                    {{hr::Mesh::box({10, 6, 8}), lit(0xa8322a), {0, 2.7f, 0}, {}},
                                     {barnRoof, roofDark, {0, 7.1f, -2.2f}, {}},
                                     {barnRoof, roofDark, {0, 7.1f, 2.2f}, {0, 180, 0}},
                                     {hr::Mesh::box({4, 4, 0.1f}), lit(0xeeeeee), {0, 1.7f, -4.05f}, {}}},
                                    Solid::Box,
                                    {10, 6, 8}};
    kit[size_t(PropModel::Shed)] = {"Shed",
                                    {{hr::Mesh::box({6, 3.5f, 5}), lit(0x8a96a0), {0, 1.45f, 0}, {}},
                                     {hr::Mesh::box({6.6f, 0.3f, 5.6f}), lit(0x50565e), {0, 3.35f, 0}, {}}},
                                    Solid::Box,
                                    {6, 3.5f, 5}};
    kit[size_t(PropModel::Sign)] = {"Sign",
                                    {{hr::Mesh::cylinder(0.08f, 2.4f, hr::Axis::Y, 6), grey, {0, 1.2f, 0}, {}},
                                     {hr::Mesh::box({1.6f, 0.9f, 0.08f}), lit(0xf2c230), {0, 2.2f, 0}, {}}},
                                    Solid::Knock,
                                    {1.6f, 2.7f, 0.3f}};
    // The arm and the light reach out along +z, so the yaw decides which side they hang over. The
    // trigger covers only the post: brushing the light's end knocks nothing.
    kit[size_t(PropModel::Lamp)] = {"Lamp",
                                    {{hr::Mesh::cylinder(0.12f, 5.0f, hr::Axis::Y, 6), lit(0x3a3a40), {0, 2.5f, 0}, {}},
                                     {hr::Mesh::box({0.12f, 0.12f, 1.4f}), lit(0x3a3a40), {0, 4.95f, 0.6f}, {}},
                                     {hr::Mesh::box({0.5f, 0.2f, 0.7f}), glow(0xffe2a0), {0, 4.8f, 1.2f}, {}}},
                                    Solid::Knock,
                                    {0.4f, 5.0f, 0.4f}};
    // A cylinder lying along x: radius 0.7 at y = 0.7 rests on the ground, and the trigger is its
    // bounding box, 1.2 x 1.4 x 1.4.
    kit[size_t(PropModel::HayBale)] = {
        "HayBale",
        {{hr::Mesh::cylinder(0.7f, 1.2f, hr::Axis::X, 12), lit(0xe0c060), {0, 0.7f, 0}, {}}},
        Solid::Knock,
        {1.2f, 1.4f, 1.4f}};
    return kit;
}

// Rocks and boulders are squashed balls: each part's scale.
Vec3 partScale(PropModel m, size_t part) {
    if (m == PropModel::Rock) return {1.5f, 0.9f, 1.2f};
    if (m == PropModel::Boulders) return part == 2 ? Vec3{0.8f, 0.7f, 0.8f} : Vec3{1.1f, 0.85f, 1.0f};
    return Vec3::one();
}

const KitModel& kitModel(PropModel m) {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid and the shared meshes outlive any single prop.
    static const std::vector<KitModel> kit = makeKit();
    return kit[size_t(m)];
}

}  // namespace

void makeKnockable(hr::GameObject& prop, Vec3 size) {
    // Raised by half its height, so the trigger starts at the prop's origin: a 1.2 m fence is
    // covered from 0 to 1.2.
    prop.addComponent<hr::BoxCollider>(size, Vec3{0, size.y / 2, 0}).setIsTrigger(true);
    prop.addComponent<KnockAside>();
}

// Every triangle gets its own three vertices, which keeps the faces flat shaded: 12 segments make
// 24 triangles and 72 vertices. `height` must not be zero, since it is divided by, and a closed
// cone needs at least 3 segments.
std::shared_ptr<hr::Mesh> coneMesh(float radius, float height, int segments) {
    auto m = std::make_shared<hr::Mesh>();
    const Vec3 apex{0, height, 0}, centre{0, 0, 0};
    auto tri = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
        // Wind each face so it looks out of the cone.
        if (hr::dot(hr::cross(b - a, c - a), outward) < 0) std::swap(b, c);
        // Taken after the swap, so the normal agrees with the final winding.
        Vec3 n = hr::cross(b - a, c - a).normalized();
        for (Vec3 p : {a, b, c}) {
            m->positions.push_back(p);
            m->normals.push_back(n);
            m->uvs.push_back({p.x / (2 * radius) + 0.5f, p.y / height});
            m->indices.push_back(uint32_t(m->positions.size() - 1));
        }
    };
    for (int k = 0; k < segments; ++k) {
        float a0 = 2 * hr::kPi * float(k) / float(segments), a1 = 2 * hr::kPi * float(k + 1) / float(segments);
        Vec3 p0{radius * std::cos(a0), 0, radius * std::sin(a0)}, p1{radius * std::cos(a1), 0, radius * std::sin(a1)};
        Vec3 mid = (p0 + p1) * 0.5f;
        // Only the direction of this vector counts. A cone's side leans upwards by radius /
        // height; multiplied by the radius, to match `mid`, that is radius * radius / height, for
        // example 4.41 / 4.2 = 1.05 for the pine's lower cone.
        tri(p0, apex, p1, Vec3{mid.x, radius * radius / height, mid.z});
        tri(p0, p1, centre, Vec3::down());
    }
    return m;
}

hr::GameObject& placeProp(hr::GameObject& parent, PropModel model, const std::string& name, Vec3 position,
                          float yawDegrees, float scale) {
    const KitModel& kit = kitModel(model);
    hr::World& world = parent.world();
    hr::GameObject& o = world.create(name, parent);
    // The root is placed in world space, while the parts below use local positions and so follow
    // its turn and scale.
    o.transform().setPosition(position);
    o.transform().setRotation(hr::Quat::euler(0, yawDegrees, 0));
    if (scale != 1) o.transform().setLocalScale({scale, scale, scale});
    for (size_t i = 0; i < kit.parts.size(); ++i) {
        const KitPart& p = kit.parts[i];
        hr::GameObject& g = world.create(kit.name, o);
        g.transform().setLocalPosition(p.at);
        if (p.euler != Vec3::zero()) g.transform().setLocalRotation(hr::Quat::euler(p.euler));
        Vec3 s = partScale(model, i);
        if (s != Vec3::one()) g.transform().setLocalScale(s);
        g.addComponent<hr::MeshRenderer>(p.mesh, p.material);
    }
    // Lowered by 0.3 so the box reaches below the origin, as the walls do: for the house 4.5 / 2 -
    // 0.3 = 1.95, the same y as its wall part.
    if (kit.solid == Solid::Box) o.addComponent<hr::BoxCollider>(kit.box, Vec3{0, kit.box.y / 2 - 0.3f, 0});
    if (kit.solid == Solid::Trunk)
        o.addComponent<hr::CapsuleCollider>(kit.box.x, kit.box.y, 1).setCenter({0, kit.box.y / 2, 0});
    if (kit.solid == Solid::Knock) makeKnockable(o, kit.box);
    if (kit.solid == Solid::Trunk) {
        // The crown: a truck drives under and through it, but a camera inside it sees only leaves.
        hr::GameObject& crown = world.create("Crown", o);
        // The crown is an object of its own because the layer applies to a whole object; the
        // trunk's collider on the root keeps its own layer.
        crown.setLayer(hr::kViewBlockerLayer);
        const bool pine = model == PropModel::Pine;  // a cone: the ball of its thick middle
        // Repeats the round canopy's size. For a pine the ball spans 1.7 to 5.1, while the cones
        // reach from 1.4 to 7.2, so the thin tip stays outside it.
        crown.addComponent<hr::SphereCollider>(pine ? 1.7f : 2.2f, Vec3{0, pine ? 3.4f : 4.2f, 0}).setIsTrigger(true);
    }
    return o;
}

}  // namespace content
