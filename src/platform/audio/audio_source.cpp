#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_scene.h"
#include "platform/core/time.h"

namespace hr {

void AudioSource::onEnable() {
    auto& list = AudioScene::of(world()).sources;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // A disabled source falls silent, one-shots included, as its voice would.
    playing_ = false;
    oneShots_.clear();
    std::erase(AudioScene::of(world()).sources, this);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    ++playCount_;
    if (!clip) return;
    playing_ = true;
    time_ = 0;
    ++playId_;
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    ++playCount_;
    lastOneShot_ = c;
    oneShots_.push_back({std::move(c), volume * volumeScale, pitch, Time::frameCount()});
}

void AudioSource::advance(float realSeconds) {
    if (!playing_ || !clip) return;
    float len = clip->length();
    time_ += realSeconds * std::max(pitch, 0.0f);
    if (time_ < len) return;
    if (loop && len > 0)
        time_ = std::fmod(time_, len);
    else
        stop();
}

void AudioSource::dropOneShotsBefore(uint64_t frame) {
    std::erase_if(oneShots_, [&](const OneShot& o) { return o.frame < frame; });
}

void AudioScene::lateFrame(World&) {
    float dt = Time::unscaledDeltaTime();
    uint64_t frame = Time::frameCount();
    for (AudioSource* s : sources) {
        s->advance(dt);
        // Kept for this frame and the one before, so a front end that presents after this hook
        // still sees what was asked for between its last frame and now.
        if (frame > 1) s->dropOneShotsBefore(frame - 1);
    }
}

float AudioListener::volume() { return World::exists() ? AudioScene::of(World::current()).masterVolume : 1.0f; }

void AudioListener::setVolume(float v) {
    if (World::exists()) AudioScene::of(World::current()).masterVolume = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace hr
