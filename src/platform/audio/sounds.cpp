#include "platform/audio/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace hr::sounds {
namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 2.0f * kPi;

std::vector<float> silence(float seconds) { return std::vector<float>(size_t(seconds * kRate), 0.0f); }

// A clip made when it is first heard: a run that plays no sound (headless) never synthesises it.
std::shared_ptr<AudioClip> lazyClip(const char* name, float seconds, std::vector<float> (*make)()) {
    return std::make_shared<AudioClip>(name, size_t(seconds * kRate), kRate, make);
}

// Deterministic white noise in [-1, 1] (xorshift32), so every run sounds the same.
struct Noise {
    uint32_t s = 0x12345678u;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s & 0xffff) / 32767.5f - 1.0f;
    }
};

// Percussive envelope: a few milliseconds of attack, then exponential decay with time constant tau.
float pluck(float t, float attack, float tau) { return t < attack ? t / attack : std::exp(-(t - attack) / tau); }

// Attack-sustain-release envelope for held tones.
float hold(float t, float len, float attack, float release) {
    if (t < attack) return t / attack;
    if (t > len - release) return std::max(0.0f, (len - t) / release);
    return 1.0f;
}

// Scales the clip so its loudest sample is `peak`.
void normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

std::vector<float> makeClickSamples() {
    auto s = silence(0.045f);
    Noise n;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate;
        s[i] = (std::sin(kTwoPi * 1800.0f * t) * 0.7f + n.next() * 0.3f) * pluck(t, 0.001f, 0.008f);
    }
    normalize(s, 0.6f);
    return s;
}

// A bell-like note: a fundamental with a few inharmonic partials that die away faster.
void bell(std::vector<float>& s, float start, float freq, float gain) {
    auto first = size_t(start * kRate);
    for (size_t i = first; i < s.size(); ++i) {
        float t = float(i - first) / kRate;
        float v = std::sin(kTwoPi * freq * t) * pluck(t, 0.004f, 0.35f) +
                  0.4f * std::sin(kTwoPi * freq * 2.76f * t) * pluck(t, 0.002f, 0.12f) +
                  0.2f * std::sin(kTwoPi * freq * 5.4f * t) * pluck(t, 0.002f, 0.05f);
        s[i] += v * gain;
    }
}

std::vector<float> makeCheckpointSamples() {
    auto s = silence(0.7f);
    bell(s, 0.0f, 987.8f, 0.6f);    // B5
    bell(s, 0.09f, 1318.5f, 0.6f);  // E6
    normalize(s, 0.8f);
    return s;
}

std::vector<float> makeEngineLoopSamples() {
    // Every component repeats a whole number of times per second, so the 1 s clip loops without a
    // click: a 40 Hz fundamental with falling harmonics, a 20 Hz firing throb and a little rasp from
    // the 10th harmonic.
    auto s = silence(1.0f);
    const float f0 = 40.0f;
    const float amps[] = {1.0f, 0.7f, 0.5f, 0.35f, 0.25f, 0.15f, 0.1f, 0.08f, 0.05f, 0.12f};
    const float phases[] = {0.0f, 1.3f, 2.1f, 0.7f, 2.9f, 1.8f, 0.4f, 2.5f, 1.1f, 0.2f};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate;
        float v = 0;
        for (int h = 0; h < 10; ++h) v += amps[h] * std::sin(kTwoPi * f0 * float(h + 1) * t + phases[h]);
        float throb = 0.75f + 0.25f * std::sin(kTwoPi * 20.0f * t);
        s[i] = v * throb;
    }
    normalize(s, 0.7f);
    return s;
}

std::vector<float> makeHornSamples() {
    auto s = silence(0.7f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate;
        // Two reedy tones a major third apart: odd harmonics give the brassy edge.
        float v = 0;
        for (float f : {330.0f, 415.0f})
            for (int h = 1; h <= 7; h += 2) v += std::sin(kTwoPi * f * float(h) * t) / float(h);
        s[i] = v * hold(t, 0.7f, 0.02f, 0.08f);
    }
    normalize(s, 0.75f);
    return s;
}

std::vector<float> makeSplashSamples() {
    auto s = silence(0.9f);
    Noise n;
    float low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / kRate;
        // Noise through a one-pole low-pass whose corner falls as the splash settles.
        float cutoff = 0.35f * std::exp(-t * 3.0f) + 0.02f;
        low += (n.next() - low) * cutoff;
        float bubbles = 0.15f * std::sin(kTwoPi * (600.0f + 300.0f * std::sin(t * 23.0f)) * t) * std::exp(-t * 4.0f);
        s[i] = (low + bubbles) * pluck(t, 0.01f, 0.25f);
    }
    normalize(s, 0.8f);
    return s;
}

std::vector<float> makeWinStingSamples() {
    auto s = silence(1.3f);
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) bell(s, 0.11f * float(k), notes[k], k == 3 ? 0.9f : 0.6f);
    normalize(s, 0.85f);
    return s;
}

std::vector<float> makeLoseStingSamples() {
    auto s = silence(1.5f);
    const float notes[] = {392.0f, 370.0f, 349.2f, 329.6f};  // G4 F#4 F4 E4, the last one held
    const float starts[] = {0.0f, 0.3f, 0.6f, 0.9f};
    for (int k = 0; k < 4; ++k) {
        float len = k == 3 ? 0.6f : 0.28f;
        auto first = size_t(starts[k] * kRate);
        float phase = 0;
        for (size_t i = first; i < s.size() && float(i - first) / kRate < len; ++i) {
            float t = float(i - first) / kRate;
            // A sawtooth with a slow vibrato on the last note; the "wah" is a brightness swell.
            float f = notes[k] * (k == 3 ? 1.0f + 0.02f * std::sin(kTwoPi * 5.0f * t) : 1.0f);
            phase += f / kRate;
            float v = 0;
            float bright = 0.3f + 0.7f * std::sin(kPi * std::min(t / len, 1.0f));
            for (int h = 1; h <= 8; ++h)
                v += std::sin(kTwoPi * phase * float(h)) / float(h) * std::pow(bright, float(h - 1));
            s[i] += v * hold(t, len, 0.02f, 0.06f);
        }
    }
    normalize(s, 0.8f);
    return s;
}

}  // namespace

const std::shared_ptr<AudioClip>& click() {
    static const auto c = lazyClip("click", 0.045f, makeClickSamples);
    return c;
}
const std::shared_ptr<AudioClip>& checkpoint() {
    static const auto c = lazyClip("checkpoint", 0.7f, makeCheckpointSamples);
    return c;
}
const std::shared_ptr<AudioClip>& engineLoop() {
    static const auto c = lazyClip("engine", 1.0f, makeEngineLoopSamples);
    return c;
}
const std::shared_ptr<AudioClip>& horn() {
    static const auto c = lazyClip("horn", 0.7f, makeHornSamples);
    return c;
}
// Eight bars of an easy-going road tune at 120 beats a minute (C, A minor, F, G; two beats a
// chord), soft enough to sit under the engine: a triangle pad, a plucked bass on the beat and a
// bell on the off-beats. Every voice ends inside the loop, so it repeats without a seam.
constexpr float kMusicBeat = 0.5f;  // seconds; the loop is 16 beats

std::vector<float> makeMusicSamples() {
    const float beat = kMusicBeat;
    auto s = silence(16 * beat);
    const float chords[4][3] = {
        {261.6f, 329.6f, 392.0f}, {220.0f, 261.6f, 329.6f}, {174.6f, 220.0f, 261.6f}, {196.0f, 246.9f, 293.7f}};
    for (int bar = 0; bar < 8; ++bar) {
        const float* c = chords[bar % 4];
        const auto first = size_t(float(bar) * 2 * beat * kRate), len = size_t(2 * beat * kRate);
        for (size_t i = 0; i < len && first + i < s.size(); ++i) {
            float t = float(i) / kRate, env = std::min(1.0f, t / 0.08f) * std::min(1.0f, (2 * beat - t) / 0.1f);
            float pad = 0;
            for (int k = 0; k < 3; ++k) {
                float ph = std::fmod(c[k] * t, 1.0f);
                pad += (4 * std::fabs(ph - 0.5f) - 1) * 0.18f;  // triangle
            }
            float bt = std::fmod(t, beat);
            float bass = std::sin(kTwoPi * c[0] * 0.5f * t) * pluck(bt, 0.005f, 0.18f) * 0.5f;
            s[first + i] += pad * env + bass;
        }
        for (int off = 0; off < 2; ++off) bell(s, float(bar) * 2 * beat + (float(off) + 0.5f) * beat, c[2] * 2, 0.12f);
    }
    normalize(s, 0.6f);
    return s;
}

// The longest sound by far: made when it is first played, not at every start.
std::shared_ptr<AudioClip> makeMusicLoop() {
    return std::make_shared<AudioClip>("music", size_t(16 * kMusicBeat * kRate), kRate, makeMusicSamples);
}

const std::shared_ptr<AudioClip>& music() {
    static const auto c = makeMusicLoop();
    return c;
}

const std::shared_ptr<AudioClip>& splash() {
    static const auto c = lazyClip("splash", 0.9f, makeSplashSamples);
    return c;
}
const std::shared_ptr<AudioClip>& winSting() {
    static const auto c = lazyClip("win", 1.3f, makeWinStingSamples);
    return c;
}
const std::shared_ptr<AudioClip>& loseSting() {
    static const auto c = lazyClip("lose", 1.5f, makeLoseStingSamples);
    return c;
}

void generateAll() {
    for (auto* clip : {&click, &checkpoint, &engineLoop, &horn, &splash, &winSting, &loseSting, &music})
        (*clip)()->samples();
}

}  // namespace hr::sounds
