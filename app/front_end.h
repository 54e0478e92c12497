#pragma once
// The program's way to the window: the desktop front end is a module (haulrush-desktop.so) opened
// only here, when a run asks whether there is a display or opens its window, so a headless run
// never loads SDL2, GL, OpenAL or their libraries.

#include <functional>

#include "desktop/desktop_app.h"

namespace front_end {

/// Whether there may be a display to ask the window module about: on a phone always (its screen is
/// there, and no variable names it), on a desktop when $DISPLAY or $WAYLAND_DISPLAY names one.
bool displayToAsk(bool phone, const char* x11, const char* wayland);

/// desktop::displayAvailable() of the window module; false when no display is named. A display
/// that is named while the module or its libraries cannot be opened counts as there: the run that
/// wants a window then ends with the module's logged error rather than playing on headless.
bool displayAvailable();

/// desktop::run() of the window module; 1 (with the logged error) when it cannot be opened.
int run(hr::World& world, const desktop::Options& options, std::function<bool(hr::World&)> beforeFrame);

}  // namespace front_end
