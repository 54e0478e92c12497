#pragma once
// AudioPlayer: plays the world's audio state through OpenAL Soft. Each AudioSource that is playing
// gets a voice that follows its clip, volume, pitch and loop flag; one-shots play on a small pool
// of voices (the oldest is taken when all are busy); the master volume is the listener's gain.
// With no playback device (as on build machines) it runs silent: one warning, and the one-shots are
// still taken so nothing piles up.

#include <memory>

namespace hr {
class World;
}

namespace desktop {

class AudioPlayer {
public:
    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool silent() const;
    /// Brings the voices in line with the world's sources (once a presented frame).
    void update(hr::World& world);
    /// The app went to the background (true) or came back (false).
    void setPaused(bool paused);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
