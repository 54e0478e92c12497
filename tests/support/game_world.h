#pragma once
// A world with the game's scenes on fresh settings (sound on, so the levels' sounds play), the
// starting point of the tests that load a real level.

#include "content/scenes.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "shell/keys.h"

namespace test {

inline void freshGameWorld(hr::World& world) {
    hr::Settings::deleteAll();
    hr::Settings::setFloat(keys::Sound, 1);
    content::registerScenes(world);
}

}  // namespace test
