/*
 * Turns what the sound libraries print into debug lines of the game's log. ALSA's messages arrive
 * through a handler set for the object's lifetime; other output is caught by pointing stderr at a
 * pipe during one call, then split into lines.
 */
#include "desktop/audio_library_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/core/log.h"

#ifdef HR_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace desktop {
namespace {

#ifdef HR_HAVE_ALSA
// ALSA's messages carry their source position; the text comes first because it is what a reader needs.
void alsaMessage(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    // Longer messages are cut to 511 characters.
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::string msg = std::string("alsa: ") + text + " (" + (function ? function : "?") + ", " + (file ? file : "?") +
                      ":" + std::to_string(line) + ")";
    if (err) msg += ": " + std::string(snd_strerror(err));
    hr::Log::debug(msg);
}
#endif

void logLines(const std::string& text) {
    // Empty lines are skipped, and a last line without a newline is still logged.
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        if (end > from) hr::Log::debug("openal: " + text.substr(from, end - from));
        from = end + 1;
    }
}

}  // namespace

AudioLibraryLog::AudioLibraryLog() {
#ifdef HR_HAVE_ALSA
    snd_lib_error_set_handler(alsaMessage);
#endif
}

AudioLibraryLog::~AudioLibraryLog() {
#ifdef HR_HAVE_ALSA
    // Null puts ALSA's default handler back.
    snd_lib_error_set_handler(nullptr);
#endif
}

void AudioLibraryLog::quietly(const std::function<void()>& call) {
    int fds[2];
    // Flushed before the switch so that text already buffered goes to the real stderr.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    // If stderr cannot be redirected the call still runs, only uncaught.
    if (saved < 0 || ::pipe(fds) != 0) {
        if (saved >= 0) ::close(saved);
        call();
        return;
    }
    // A library that writes more than the pipe holds loses the rest rather than blocking us.
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    ::dup2(fds[1], STDERR_FILENO);
    ::close(fds[1]);
    call();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string caught;
    char buf[4096];
    // Both write ends are closed by now, so read returns 0 once the pipe is drained.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) caught.append(buf, size_t(n));
    ::close(fds[0]);
    logLines(caught);
}

}  // namespace desktop
