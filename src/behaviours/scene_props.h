#pragma once
// Small behaviours the scenes put on props: three turners, a texture scroller, a terrain texturer
// and an empty marker. Each acts alone on the objects its fields name; none keeps state across runs.
//
// The two turners Rotate and RotateCar step a fixed angle per frame, not per second, so they run
// at half speed when the frame rate halves (a showroom truck at 30 frames per second turns half a
// turn every twelve seconds instead of six). Rotation turns by time and looks the same at any rate.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace hr {
class Terrain;
class Texture;
}  // namespace hr

/// Circles `target` about the world's vertical axis through it, 0.5 degrees per frame, turning as
/// it goes (a bird wheeling over a field).
class Rotate : public hr::Component {
public:
    hr::Ref<hr::GameObject> target;  ///< nothing happens while it is absent
    void onUpdate() override;
};

/// Turns its object on the spot about the world's vertical axis, 1 degree per frame.
class RotateCar : public hr::Component {
public:
    void onUpdate() override;
};

/// Faces `Ambulance` and circles it about the world's vertical axis at 25 degrees per second.
class Rotation : public hr::Component {
public:
    hr::Ref<hr::GameObject> Ambulance;  ///< may be absent: then nothing happens
    void onUpdate() override;
};

/// A marker with no behaviour. No scene places it: a name the game's design fixes, kept as such.
class LookAt : public hr::Component {};

/// Scrolls the main texture of the renderer on its own object (water, conveyor belts). The offset
/// keeps growing; the texture's repeat makes it scroll. While the renderer is disabled the offset
/// still advances and shows again once the renderer is back.
class Animationtexture : public hr::Component {
public:
    hr::Vec2 Animationspeed{-0.5f, 0};  ///< texture repeats per second
    hr::Vec2 uvOffset{0, 0};            ///< the offset reached so far
    void onLateUpdate() override;
};

/// At start, replaces every texture layer of `Terrainn`'s data by one layer per texture of `tex2`,
/// in order, with the default layer settings (an empty list leaves the terrain bare).
class check : public hr::Component {
public:
    std::vector<std::shared_ptr<hr::Texture>> tex2;
    hr::Ref<hr::Terrain> Terrainn;
    void onStart() override;
};
