#pragma once
// The window's sound output. The OpenAL player lives in the sound module (haulrush-audio.so), opened
// when the window opens, so that only a run with a window loads OpenAL; without the module or
// OpenAL the window plays on silent.

#include <memory>

namespace hr {
class World;
}

namespace desktop {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// True when nothing is heard (no device, no sound module).
    virtual bool silent() const = 0;
    /// Brings the voices in line with the world's sources (once a presented frame).
    virtual void update(hr::World& world) = 0;
    /// The app went to the background (true) or came back (false).
    virtual void setPaused(bool paused) = 0;
};

/// What the sound module exports (haulrush_module_audio).
struct AudioModule {
    /// A new OpenAL player (the caller owns it).
    AudioOutput* (*makePlayer)();
};

/// The OpenAL player from the sound module; a silent output (one logged error) when the module or
/// OpenAL cannot be opened.
std::unique_ptr<AudioOutput> openAudioOutput();

}  // namespace desktop

extern "C" const desktop::AudioModule* haulrush_module_audio();
