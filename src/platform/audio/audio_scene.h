#pragma once
// AudioScene: the per-World audio state: the master volume and the sources that are enabled and
// active. Every frame it advances the sources' playback clocks on real time (sound does not slow
// down with the time scale) and drops one-shots that no front end took within two frames.

#include <vector>

#include "platform/core/world.h"

namespace hr {

class AudioSource;

class AudioScene : public System {
public:
    explicit AudioScene(World&) {}
    static AudioScene& of(World& world) { return world.system<AudioScene>(); }

    float masterVolume = 1;
    std::vector<AudioSource*> sources;

    void lateFrame(World&) override;
};

}  // namespace hr
