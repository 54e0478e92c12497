#pragma once
// AudioListener: the master volume of everything the game plays, 0 (silent) to 1 (full). It
// belongs to the running world and survives scene loads; a new world starts at 1.

namespace hr {

class AudioListener {
public:
    static float volume();
    /// Clamped to [0, 1].
    static void setVolume(float v);
};

}  // namespace hr
