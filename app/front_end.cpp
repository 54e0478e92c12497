#include "front_end.h"

#include <cstdlib>

#include "desktop/desktop_module.h"
#include "platform/core/modules.h"

namespace front_end {
namespace {

#if defined(__ANDROID__)
constexpr bool kPhone = true;
#else
constexpr bool kPhone = false;
#endif

}  // namespace

bool displayToAsk(bool phone, const char* x11, const char* wayland) {
    return phone || (x11 && *x11) || (wayland && *wayland);
}

bool displayAvailable() {
    // With no display named there is nothing to ask: the module (and SDL2) stays closed. A phone
    // names none and always has its screen.
    if (!displayToAsk(kPhone, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) return false;
    const auto* desktop = hr::modules::open<desktop::DesktopModule>("desktop");
    return !desktop || desktop->displayAvailable();
}

int run(hr::World& world, const desktop::Options& options, std::function<bool(hr::World&)> beforeFrame) {
    const auto* desktop = hr::modules::open<desktop::DesktopModule>("desktop");
    return desktop ? desktop->run(world, options, std::move(beforeFrame)) : 1;
}

}  // namespace front_end
