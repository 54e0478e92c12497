#pragma once
// Scene 0: the first loading screen, and the ad manager that lives on from here; and the loading
// screen itself, which the tow mode's start screen shows too.

namespace hr {
class World;
}

#include "platform/core/math.h"

namespace content {
void buildLoadingScene(hr::World& world);

/// What sets one loading screen apart from another: its sky, backdrop and subtitle.
struct LoadingLook {
    hr::Color skyTop, skyHorizon, backdrop;
    const char* subtitle;
};
/// The title, subtitle, road and a loading bar that fills over `seconds` of game time, on a camera
/// of its own: the screen both start screens show (the game's and the tow mode's).
void buildLoadingScreen(hr::World& world, const LoadingLook& look, float seconds);
}  // namespace content
