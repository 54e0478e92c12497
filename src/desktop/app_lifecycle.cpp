/*
 * Translates SDL's lifecycle events into calls on the hooks, any of which may be left empty. The
 * background flag pairs each pause with one resume, so a repeated event does nothing. Handled
 * events return true even when there is nothing to do, which lets the caller pass on the rest.
 */
#include "desktop/app_lifecycle.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace desktop {

bool AppLifecycle::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            if (background_) return true;
            background_ = true;
            hr::Log::info("the app went to the background");
            if (hooks_.pauseGame) hooks_.pauseGame();
            if (hooks_.pauseAudio) hooks_.pauseAudio(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            if (!background_) return true;
            background_ = false;
            hr::Log::info("the app came back to the foreground");
            // Only the audio resumes here; no hook lifts the game's pause.
            if (hooks_.pauseAudio) hooks_.pauseAudio(false);
            if (hooks_.contextCurrent && !hooks_.contextCurrent()) rebuild();
            return true;
        case SDL_RENDER_DEVICE_RESET:
            rebuild();
            return true;
        case SDL_APP_LOWMEMORY:
            hr::Log::warning("the system is low on memory: dropping caches");
            if (hooks_.dropCaches) hooks_.dropCaches();
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_TERMINATING:
            return true;  // nothing more to do: the pause came with WILLENTERBACKGROUND, saves are durable
        default:
            return false;
    }
}

void AppLifecycle::rebuild() {
    // Counts a context lost in the background and a device reset alike, as both end here.
    ++rebuilds_;
    hr::Log::info("the GL context was lost: making every GPU object again");
    if (hooks_.rebuildGpu) hooks_.rebuildGpu();
}

}  // namespace desktop
