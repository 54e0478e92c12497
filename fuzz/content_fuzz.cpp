// libFuzzer target: the readers of the level and vehicle files (content/levels/*.json,
// content/vehicles/*.json) over arbitrary text; the first byte picks the reader. A designer's typo
// or a modded file must give an error or a usable value, never a crash or a sanitizer report, and
// what a reader accepts stays within what the game can build.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/cargo/cargo_levels.h"
#include "content/kit/trucks.h"
#include "content/tow/tow_levels.h"
#include "content/tow/tow_vehicles.h"
#include "platform/core/log.h"

namespace {
void check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hr::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            if (auto levels = content::parseCargoLevels(text)) check(!levels->layouts.empty());
            break;
        case 1:
            (void)content::parseTowLevels(text);
            break;
        case 2:
            if (auto trucks = content::parseTrucks(text)) check(!trucks->empty());
            break;
        case 3:
            (void)content::parseTowVehicles(text);
            break;
    }
    hr::Log::clear();
    return 0;
}
