#pragma once
// AudioPlayer: plays the world's audio state through OpenAL Soft. Each AudioSource that is playing
// gets a voice that follows its clip, volume, pitch and loop flag; one-shots play on a small pool
// of voices (the oldest is taken when all are busy); the master volume is the listener's gain.
// With no playback device (as on build machines) it runs silent: one warning, and the one-shots are
// still taken so nothing piles up. Built into the sound module (see audio_output.h).

#include <memory>

#include "desktop/audio_output.h"

namespace desktop {

class AudioPlayer final : public AudioOutput {
public:
    AudioPlayer();
    ~AudioPlayer() override;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool silent() const override;
    void update(hr::World& world) override;
    void setPaused(bool paused) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
