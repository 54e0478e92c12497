#include "front_end.h"

#include <cstdlib>

#include "desktop/desktop_module.h"
#include "platform/core/modules.h"

namespace front_end {
namespace {

bool displayNamed() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

}  // namespace

bool displayAvailable() {
    // With no display named there is nothing to ask: the module (and SDL2) stays closed.
    if (!displayNamed()) return false;
    const auto* desktop = hr::modules::open<desktop::DesktopModule>("desktop");
    return !desktop || desktop->displayAvailable();
}

int run(hr::World& world, const desktop::Options& options, std::function<bool(hr::World&)> beforeFrame) {
    const auto* desktop = hr::modules::open<desktop::DesktopModule>("desktop");
    return desktop ? desktop->run(world, options, std::move(beforeFrame)) : 1;
}

}  // namespace front_end
