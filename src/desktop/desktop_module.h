#pragma once
// The window module (haulrush-desktop.so): the whole desktop front end with SDL2, GL and ImGui,
// opened by the program only when it is about to ask for a display or open a window (see
// platform/core/modules.h). Tests and benchmarks link the front end directly.

#include <functional>

#include "desktop/desktop_app.h"

namespace desktop {

struct DesktopModule {
    bool (*displayAvailable)();
    int (*run)(hr::World& world, const Options& options, std::function<bool(hr::World&)> beforeFrame);
};

}  // namespace desktop

extern "C" const desktop::DesktopModule* haulrush_module_desktop();
