#pragma once
// AudioClip: a mono sound in memory, float samples in [-1, 1]. Clips are shared (shared_ptr) by every
// source that plays them; the front end uploads each clip once, keyed by id().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hr {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100);
    static std::shared_ptr<AudioClip> create(std::string name, std::vector<float> samples, int sampleRate = 44100) {
        return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
    }

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    /// Samples per second (usual 44100).
    int sampleRate() const { return sampleRate_; }
    /// Seconds at pitch 1.
    float length() const { return float(samples_.size()) / float(sampleRate_); }
    uint64_t id() const { return id_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    uint64_t id_;
};

}  // namespace hr
