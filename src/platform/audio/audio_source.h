#pragma once
// AudioSource: a voice on an object. It is plain state that the front end plays: the clip with its
// volume, pitch and loop flag while isPlaying(), and the one-shot sounds asked for with
// playOneShot(), which overlap each other and the clip. Headless nothing is heard, but the state
// behaves the same: a clip that does not loop stops playing after its length (over the pitch) of
// real time, as it would on a device.
//
// What is heard is volume x master volume (AudioListener::volume()).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace hr {

/// A one-shot sound waiting for the front end.
struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  ///< the source's volume times the volume scale, at the request
    float pitch = 1;
    uint64_t frame = 0;  ///< Time::frameCount() at the request
};

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<AudioClip> c) : clip(std::move(c)) {}

    std::shared_ptr<AudioClip> clip;
    float volume = 1;  ///< 0..1
    float pitch = 1;   ///< playback rate, 1 = as recorded
    bool loop = false;
    /// Plays the clip whenever the source becomes enabled and active (engine sounds, ambience).
    bool playOnAwake = false;
    bool mute = false;

    /// Plays `clip` from its start (restarting it if it was playing). A source that is disabled
    /// or on an inactive object stays silent, here and in playOneShot().
    void play();
    /// Stops the clip (one-shots already started play out).
    void stop();
    bool isPlaying() const { return playing_; }
    /// Plays `c` once over whatever else plays, at volume x `volumeScale`; null is ignored.
    void playOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);

    /// Seconds into the clip (wraps for looping clips).
    float time() const { return time_; }
    /// Moves with every play(): the front end restarts its voice when it changes.
    uint64_t playId() const { return playId_; }
    /// One-shots requested since the front end last took them (kept for at most two frames
    /// headless).
    const std::vector<OneShot>& pendingOneShots() const { return oneShots_; }
    std::vector<OneShot> takeOneShots() { return std::exchange(oneShots_, {}); }
    /// Forgets one-shots requested before `frame` (the audio system's clean-up).
    void dropOneShotsBefore(uint64_t frame);
    /// Every play() and playOneShot() since the source was made (tests ask "did it sound?").
    int playCount() const { return playCount_; }
    /// The clip of the latest playOneShot(), or null.
    const std::shared_ptr<AudioClip>& lastOneShot() const { return lastOneShot_; }

    /// Advances playback by `realSeconds` (the audio system calls it every frame).
    void advance(float realSeconds);

    void onEnable() override;
    void onDisable() override;

private:
    std::vector<OneShot> oneShots_;
    std::shared_ptr<AudioClip> lastOneShot_;
    float time_ = 0;
    uint64_t playId_ = 0;
    int playCount_ = 0;
    bool playing_ = false;
};

}  // namespace hr
