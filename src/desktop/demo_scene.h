#pragma once
// The engine's demo scene: a sunny patch of countryside with a road, a little cargo truck, trees
// and crates under light fog, and a game HUD (title, coin counter, a big PLAY button). The window
// test draws it to check the picture; the render benchmark scales it up with props.

#include <memory>

#include "platform/core/math.h"

namespace hr {
class Button;
class Camera;
class Text;
class World;
}  // namespace hr

namespace desktop::demo {

struct DemoScene {
    hr::Camera* camera = nullptr;
    hr::Button* play = nullptr;   ///< "Canvas/PlayButton"
    hr::Text* title = nullptr;    ///< "Canvas/Title"
    hr::Color playColor;          ///< the PLAY button's face
    std::shared_ptr<int> clicks;  ///< PLAY presses so far
};

/// Builds the scene into `world` (inside world.build). `props` extra renderers (crates, cones and
/// trees on a grid around the road) make a level-sized scene for benchmarks.
DemoScene build(hr::World& world, int props = 0);

}  // namespace desktop::demo
