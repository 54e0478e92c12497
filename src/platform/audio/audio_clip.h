#pragma once
// AudioClip: a mono sound in memory, float samples in [-1, 1]. Clips are shared (shared_ptr) by every
// source that plays them; the front end uploads each clip once, keyed by id().

#include <cstdint>
#include <functional>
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

    /// A clip of `sampleCount` samples made by `make` when they are first read: a sound nobody
    /// plays (a headless run) is never synthesised.
    AudioClip(std::string name, size_t sampleCount, int sampleRate, std::function<std::vector<float>()> make);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const;
    /// Frees the samples of a clip that can make them again (one made by a function; once the
    /// front end holds its own copy, this one is dead weight); the next read makes them anew. A
    /// clip given its samples keeps them.
    void releaseSamples() const;
    /// Samples per second (usual 44100).
    int sampleRate() const { return sampleRate_; }
    /// Seconds at pitch 1.
    float length() const { return float(count_) / float(sampleRate_); }
    uint64_t id() const { return id_; }

private:
    std::string name_;
    mutable std::vector<float> samples_;
    std::function<std::vector<float>()> make_;  // empty for a clip given its samples
    mutable bool made_ = false;
    size_t count_ = 0;
    int sampleRate_;
    uint64_t id_;
};

}  // namespace hr
