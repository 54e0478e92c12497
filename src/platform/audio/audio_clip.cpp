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
}

}  // namespace hr
