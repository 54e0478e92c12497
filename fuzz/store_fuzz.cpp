// libFuzzer target: the settings store's open path over a save file of arbitrary bytes (a disk
// error, a stray write, a tool's edit), with or without a last good copy beside it. Beyond "no
// crash, no sanitizer report": the open always leaves a working store that reads and writes, a
// damaged file is kept aside byte for byte, and a refused copy is never taken for the save.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace fs = std::filesystem;

namespace {
void check(bool ok) {
    if (!ok) __builtin_trap();
}

const fs::path& folder() {
    static const fs::path dir = fs::temp_directory_path() / ("haulrush-store-fuzz-" + std::to_string(::getpid()));
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hr::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder());
    const std::string path = (folder() / "settings.db").string();
    // The first byte's low bit puts the rest beside the save as its last good copy as well.
    const bool withCopy = size > 0 && (data[0] & 1);
    const uint8_t* body = size > 0 ? data + 1 : data;
    const size_t bodySize = size > 0 ? size - 1 : 0;
    check(hr::files::writeFileAtomic(path, body, bodySize));
    if (withCopy) check(hr::files::writeFileAtomic(path + ".last-good", body, bodySize));

    const bool sound = hr::Settings::open(path);
    const hr::Settings::Recovery recovery = hr::Settings::recovery();
    check(sound != recovery.damaged || !hr::Settings::problem().empty());
    if (recovery.damaged) {
        const auto kept = hr::files::readFile(recovery.keptAs);
        check(kept && kept->size() == bodySize && std::equal(kept->begin(), kept->end(), body));
    }
    (void)hr::Settings::getInt("TotalCoins");
    (void)hr::Settings::getFloat("Sound");
    (void)hr::Settings::getString("PlayerName");
    hr::Settings::setInt("TotalCoins", 1234);
    check(hr::Settings::getInt("TotalCoins") == 1234);
    hr::Settings::close();
    hr::Log::clear();
    return 0;
}
