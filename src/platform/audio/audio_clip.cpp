/*
 * Holds a sound's samples clamped to -1..1, either handed over whole or made by a function on the
 * first samples() call; releaseSamples() frees made ones, and the next samples() call makes them
 * again.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>

namespace hr {
namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(sampleRate, 1)), id_(g_nextClipId++) {
    for (float& s : samples_) s = std::clamp(s, -1.0f, 1.0f);
    count_ = samples_.size();
}

AudioClip::AudioClip(std::string name, size_t sampleCount, int sampleRate, std::function<std::vector<float>()> make)
    : name_(std::move(name)),
      make_(std::move(make)),
      count_(sampleCount),
      sampleRate_(std::max(sampleRate, 1)),
      id_(g_nextClipId++) {}

const std::vector<float>& AudioClip::samples() const {
    if (make_ && !made_) {
        samples_ = make_();
        made_ = true;
        samples_.resize(count_, 0.0f);  // exactly the length announced
        for (float& s : samples_) s = std::clamp(s, -1.0f, 1.0f);
    }
    return samples_;
}

void AudioClip::releaseSamples() const {
    // A clip built from ready samples has no way to make them again, so it keeps them.
    if (!make_) return;
    std::vector<float>().swap(samples_);
    made_ = false;
}

}  // namespace hr
