#pragma once
// Scene 1 until the full menu exists: a plain level list that stores "Level" and starts scene 2.

namespace hr {
class World;
}

namespace content {
void buildMenuPlaceholderScene(hr::World& world);
}
