#pragma once
// The sound libraries speak for themselves on stderr: ALSA through its error handler, OpenAL Soft
// through its log stream. On a machine without a sound card that is a dozen lines before the game's
// own one-line warning. This routes both into the game's log at debug level instead: ALSA's handler
// is replaced while the hook lives, and the OpenAL calls that may speak run inside quietly(), which
// catches what they write to stderr and logs it line by line.

#include <functional>

namespace desktop {

class AudioLibraryLog {
public:
    /// Installs ALSA's handler; construct before the first OpenAL call.
    AudioLibraryLog();
    ~AudioLibraryLog();
    AudioLibraryLog(const AudioLibraryLog&) = delete;
    AudioLibraryLog& operator=(const AudioLibraryLog&) = delete;

    /// Runs `call` with stderr caught; each line it wrote becomes a debug line "openal: ...".
    /// Main thread only (the game logs nothing to stderr meanwhile: debug lines never echo).
    static void quietly(const std::function<void()>& call);
};

}  // namespace desktop
