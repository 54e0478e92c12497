#pragma once
// The app's lifecycle, in one handler: what a phone's system events do to the game, and the
// desktop's equivalents.
//
// - Going to the background (home button, a call, the screen off): the same pause as the window
//   losing focus (a level pauses, with no ad for a pause the player did not ask for), the audio
//   device paused, nothing drawn until the app comes back.
// - Coming back: audio resumes; when the GL context is no longer current (a phone lost it while in
//   the background) a new one is made and every GL object is made again from its source.
// - A reset render device: every GL object is made again.
// - Low memory: the caches that can be made again are dropped (GPU copies not drawn this frame).
// Saves are durable when they return, so the system killing the app in the background loses nothing.

#include <functional>

union SDL_Event;

namespace desktop {

class AppLifecycle {
public:
    struct Hooks {
        std::function<void()> pauseGame;       ///< the focus-loss pause
        std::function<void(bool)> pauseAudio;  ///< true: paused
        std::function<bool()> contextCurrent;  ///< the GL context is still current
        std::function<void()> rebuildGpu;      ///< a new context and every GL object made again
        std::function<void()> dropCaches;
    };
    explicit AppLifecycle(Hooks hooks) : hooks_(std::move(hooks)) {}

    /// Acts on a lifecycle event; false for any other event.
    bool handle(const SDL_Event& e);
    /// In the background: draw nothing.
    bool background() const { return background_; }
    /// How often the GL objects were made again (for tests and the log).
    int gpuRebuilds() const { return rebuilds_; }

private:
    void rebuild();
    Hooks hooks_;
    bool background_ = false;
    int rebuilds_ = 0;
};

}  // namespace desktop
