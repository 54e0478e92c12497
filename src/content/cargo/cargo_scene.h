#pragma once
// Scene 2: the cargo level. Everything of the fourteen layouts is built; the level controller on
// the chosen truck shows the one "Level" asks for.

namespace hr {
class World;
}

namespace content {
void buildCargoScene(hr::World& world);
}
