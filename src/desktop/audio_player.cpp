/*
 * Mirrors the world's audio sources in OpenAL once per update. Voices whose source has gone are
 * removed first, then each playing source gets its own voice started or adjusted, its one-shots go
 * to the shared pool, and last the buffers of dead clips are deleted. Clips are uploaded on first
 * use and found again by id. A null device marks the silent state, which every public method
 * checks before it touches OpenAL.
 */
#include "desktop/audio_player.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "desktop/audio_library_log.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"

namespace desktop {
namespace {

constexpr int kOneShotVoices = 16;

// The weak pointer lets the clip die while its buffer is still listed; its expiry is the sign to
// delete the buffer.
struct Buffer {
    ALuint name = 0;
    std::weak_ptr<hr::AudioClip> clip;
};

struct Voice {
    ALuint source = 0;
    // Reads as null once the source is destroyed, so the map's raw key never has to be followed.
    hr::Ref<hr::AudioSource> owner;
    // The play this voice last started; 0 means none.
    uint64_t playId = 0;
};

// OpenAL accepts only pitches above zero, so zero or negative values become 0.01.
float safePitch(float p) { return std::clamp(p, 0.01f, 10.0f); }

}  // namespace

struct AudioPlayer::Impl {
    AudioLibraryLog libraryLog;  // first member: hooked before the first OpenAL call, unhooked last
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<uint64_t, Buffer> buffers;  // by clip id
    std::unordered_map<const hr::AudioSource*, Voice> voices;
    std::vector<ALuint> pool;
    size_t nextPoolVoice = 0;

    ALuint buffer(const std::shared_ptr<hr::AudioClip>& clip) {
        auto [it, fresh] = buffers.try_emplace(clip->id());
        if (fresh) {
            // 16-bit mono: what every OpenAL implementation takes.
            std::vector<int16_t> pcm(clip->samples().size());
            // Samples are expected between -1 and 1: 1 becomes 32767 and 0.5 becomes 16384.
            for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(std::lround(clip->samples()[i] * 32767.0f));
            alGenBuffers(1, &it->second.name);
            alBufferData(it->second.name, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)),
                         clip->sampleRate());
            it->second.clip = clip;
            clip->releaseSamples();  // OpenAL has its copy
        }
        return it->second.name;
    }

    // A clip's death also cuts off any voice still playing it, because the buffer cannot be
    // deleted while attached.
    void forgetDeadBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                // OpenAL refuses to delete a buffer a voice still holds: let go of it first.
                ALuint name = it->second.name;
                auto release = [name](ALuint voice) {
                    ALint held = 0;
                    alGetSourcei(voice, AL_BUFFER, &held);
                    if (ALuint(held) == name) {
                        alSourceStop(voice);
                        alSourcei(voice, AL_BUFFER, 0);
                    }
                };
                for (ALuint v : pool) release(v);
                for (auto& [src, v] : voices) release(v.source);
                alDeleteBuffers(1, &name);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }
};

AudioPlayer::AudioPlayer() : impl_(std::make_unique<Impl>()) {
    Impl& a = *impl_;
    AudioLibraryLog::quietly([&] { a.device = alcOpenDevice(nullptr); });
    if (!a.device) {
        hr::Log::warning("no audio device: the game runs silent");
        return;
    }
    AudioLibraryLog::quietly([&] { a.context = alcCreateContext(a.device, nullptr); });
    if (!a.context || !alcMakeContextCurrent(a.context)) {
        hr::Log::warning("audio device refused a context: the game runs silent");
        if (a.context) alcDestroyContext(a.context);
        alcCloseDevice(a.device);
        // Cleared so that the destructor and update see the same state as when no device was
        // found, and do not close it twice.
        a.device = nullptr;
        a.context = nullptr;
        return;
    }
    a.pool.resize(kOneShotVoices);
    alGenSources(kOneShotVoices, a.pool.data());
}

AudioPlayer::~AudioPlayer() {
    Impl& a = *impl_;
    if (!a.device) return;
    // Sources go before buffers, since a buffer still attached to a source cannot be deleted, and
    // the context is released before it is destroyed.
    for (auto& [src, v] : a.voices) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (ALuint s : a.pool) alSourceStop(s);
    alDeleteSources(ALsizei(a.pool.size()), a.pool.data());
    for (auto& [id, b] : a.buffers) alDeleteBuffers(1, &b.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(a.context);
    alcCloseDevice(a.device);
}

bool AudioPlayer::silent() const { return impl_->device == nullptr; }

void AudioPlayer::setPaused(bool paused) {
    Impl& a = *impl_;
    if (!a.device) return;
    // Pausing a device is an OpenAL Soft extension; without it this does nothing and playback goes
    // on.
    if (!alcIsExtensionPresent(a.device, "ALC_SOFT_pause_device")) return;
    auto fn = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
        alcGetProcAddress(a.device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (fn) fn(a.device);
}

void AudioPlayer::update(hr::World& world) {
    Impl& a = *impl_;
    auto& sources = hr::AudioScene::of(world).sources;
    if (!a.device) {
        for (hr::AudioSource* s : sources) s->takeOneShots();
        return;
    }
    alListenerf(AL_GAIN, hr::AudioListener::volume());

    // Voices of sources that were destroyed or disabled fall silent.
    for (auto it = a.voices.begin(); it != a.voices.end();) {
        hr::AudioSource* s = it->second.owner.get();
        if (!s || std::find(sources.begin(), sources.end(), s) == sources.end()) {
            alSourceStop(it->second.source);
            alDeleteSources(1, &it->second.source);
            it = a.voices.erase(it);
        } else {
            ++it;
        }
    }

    // Voices are looked up by address, so the sweep above has to come first: a new source at a
    // destroyed one's address would otherwise inherit its voice.
    for (hr::AudioSource* s : sources) {
        auto it = a.voices.find(s);
        if (s->isPlaying() && s->clip) {
            if (it == a.voices.end()) {
                Voice v;
                v.owner = s;
                alGenSources(1, &v.source);
                it = a.voices.emplace(s, v).first;
            }
            Voice& v = it->second;
            // A new play id means the source was started again, so the voice restarts from the
            // beginning even if it is still sounding. It is stopped first because OpenAL refuses
            // to change the buffer of a playing source.
            if (v.playId != s->playId()) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, ALint(a.buffer(s->clip)));
                alSourcei(v.source, AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);
                alSourcePlay(v.source);
                v.playId = s->playId();
            }
            alSourcei(v.source, AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);
            alSourcef(v.source, AL_GAIN, s->mute ? 0.0f : std::max(0.0f, s->volume));
            alSourcef(v.source, AL_PITCH, safePitch(s->pitch));
        } else if (it != a.voices.end()) {
            alSourceStop(it->second.source);
            // The voice is kept for reuse, and with its id cleared the next play starts the buffer
            // afresh.
            it->second.playId = 0;
        }

        // Volume, pitch and mute are read once, when a one-shot starts. Its voice belongs to the
        // pool, so it can play on after its source is gone.
        for (const hr::OneShot& o : s->takeOneShots()) {
            ALuint voice = a.pool[a.nextPoolVoice];
            // Prefer a free voice; when all are busy the round robin takes the oldest.
            for (size_t k = 0; k < a.pool.size(); ++k) {
                ALint state = 0;
                alGetSourcei(a.pool[(a.nextPoolVoice + k) % a.pool.size()], AL_SOURCE_STATE, &state);
                if (state != AL_PLAYING) {
                    voice = a.pool[(a.nextPoolVoice + k) % a.pool.size()];
                    a.nextPoolVoice = (a.nextPoolVoice + k) % a.pool.size();
                    break;
                }
            }
            // With the index at 14 and voices 14 and 15 busy, a free voice 0 is taken and the next
            // search begins at 1. If all 16 are busy, voice 14 is cut off and the index moves to
            // 15.
            a.nextPoolVoice = (a.nextPoolVoice + 1) % a.pool.size();
            alSourceStop(voice);
            alSourcei(voice, AL_BUFFER, ALint(a.buffer(o.clip)));
            alSourcei(voice, AL_LOOPING, AL_FALSE);
            alSourcef(voice, AL_GAIN, s->mute ? 0.0f : std::max(0.0f, o.volume));
            alSourcef(voice, AL_PITCH, safePitch(o.pitch));
            alSourcePlay(voice);
        }
    }
    a.forgetDeadBuffers();
}

}  // namespace desktop
