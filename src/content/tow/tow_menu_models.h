#pragma once
// Display models of the two tow vehicles for the tow menu's yard: a wrecker (a heavy tow truck
// with a lifting boom and an under-lift) and a farm tractor with a front loader. Render meshes
// only: no physics, no controls. Both stand on their parent's origin (wheels on y = 0), facing +Z.

#include <string>

namespace hr {
class GameObject;
class Transform;
class World;
}  // namespace hr

namespace content::tow {

/// The wrecker, the first tow vehicle. Children "Cab", "Deck", "Boom", "Wheels".
hr::GameObject& buildWreckerModel(hr::World& world, std::string name, hr::Transform* parent);
/// The tractor, the second tow vehicle. Children "Body", "Cabin", "Loader", "Wheels".
hr::GameObject& buildTractorModel(hr::World& world, std::string name, hr::Transform* parent);
/// A small hatchback, the kind of car the tow missions bring in.
hr::GameObject& buildTowedCarModel(hr::World& world, std::string name, hr::Transform* parent);

}  // namespace content::tow
