#pragma once
// The roadside prop kit: a dozen small models (trees, rocks, fences, buildings, signs, lamps, hay)
// whose meshes and materials are made once per process and shared by every copy, so the front end
// draws all copies of a part in one instanced batch.

#include <string>

#include "content/kit/land_settings.h"
#include "platform/core/math.h"

namespace hr {
class GameObject;
class Mesh;
}  // namespace hr

namespace content {

/// Places one copy of `model` named `name` under `parent`, standing on world `position`, turned
/// `yawDegrees` about +Y and scaled by `scale`. Buildings, trees and rocks get a static collider;
/// signs, fences, lamps and hay bales are knocked aside by a truck (makeKnockable).
hr::GameObject& placeProp(hr::GameObject& parent, PropModel model, const std::string& name, hr::Vec3 position,
                          float yawDegrees, float scale = 1);

/// Makes `prop` a thing a truck knocks out of its way: a trigger of `size` metres (standing on the
/// prop's origin) and a KnockAside.
void makeKnockable(hr::GameObject& prop, hr::Vec3 size);

/// A closed cone of `radius` standing on y = 0 with its tip at y = `height`.
std::shared_ptr<hr::Mesh> coneMesh(float radius, float height, int segments = 12);

}  // namespace content
