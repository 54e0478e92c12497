// The parts of a one-program build (-DHR_ONE_BINARY=ON, see platform/core/modules.h): the downloads,
// and with the desktop front end the window and the sound output, are linked into the program and
// handed to the module table here, before main runs. The tests and benchmarks of such a build
// compile this file too, so they reach the same parts the same way.

#include "platform/core/modules.h"
#include "platform/net/curl_module.h"

#ifdef HR_HAVE_DESKTOP
#include "desktop/audio_output.h"
#include "desktop/desktop_module.h"
#endif

namespace {

[[maybe_unused]] const bool kLinkedIn = [] {
    hr::modules::linkIn("curl", haulrush_module_curl());
#ifdef HR_HAVE_DESKTOP
    hr::modules::linkIn("desktop", haulrush_module_desktop());
    hr::modules::linkIn("audio", haulrush_module_audio());
#endif
    return true;
}();

}  // namespace
