#pragma once
// Registers every scene of the game with the world, under its build index and name.

namespace hr {
class World;
}

namespace content {
void registerScenes(hr::World& world);
}
