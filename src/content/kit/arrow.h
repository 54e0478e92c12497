#pragma once
// The direction arrow over the vehicle of either mode: a bright 3D arrow along +Z.

namespace hr {
class GameObject;
}

namespace content {

/// The direction arrow's look as children of `arrow`.
void buildArrow(hr::GameObject& arrow);

}  // namespace content
