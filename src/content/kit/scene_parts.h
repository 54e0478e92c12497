#pragma once
// The small pieces every scene builder makes its scenery from: a material, lit or glowing, and a
// visible part (a mesh with its material, no collider) placed under a parent.

#include <memory>

#include "platform/core/math.h"

namespace hr {
class GameObject;
class Material;
class Mesh;
class Texture;
class Transform;
class World;
}  // namespace hr

namespace content {

/// A lit material of colour `c`, textured when `tex` is given.
std::shared_ptr<hr::Material> lit(hr::Color c, std::shared_ptr<hr::Texture> tex = nullptr);
/// An unlit material of colour `c`: signs, lamps and flags that read the same in any light.
std::shared_ptr<hr::Material> glow(hr::Color c);

/// A visible part named `name` under `parent` at `local` (metres, in the parent's frame).
hr::GameObject& part(hr::GameObject& parent, const char* name, std::shared_ptr<hr::Mesh> mesh,
                     std::shared_ptr<hr::Material> mat, hr::Vec3 local);
/// The same, turned by `localRotation` in the parent's frame.
hr::GameObject& part(hr::GameObject& parent, const char* name, std::shared_ptr<hr::Mesh> mesh,
                     std::shared_ptr<hr::Material> mat, hr::Vec3 local, hr::Quat localRotation);
/// A visible part of `world` under `parent` (a root when null) at `local`.
hr::GameObject& part(hr::World& world, const char* name, hr::Transform* parent, std::shared_ptr<hr::Mesh> mesh,
                     std::shared_ptr<hr::Material> mat, hr::Vec3 local);
/// A box of `size` centred at `centre` under `parent` (metres, in the parent's frame), turned by `rot`.
hr::GameObject& boxPart(hr::GameObject& parent, const char* name, hr::Vec3 centre, hr::Vec3 size,
                        const std::shared_ptr<hr::Material>& mat, hr::Quat rot = {});

/// The yaw in degrees that faces along `d` on the ground (+Z is yaw 0, +X is yaw 90).
float yawOf(hr::Vec2 d);

}  // namespace content
