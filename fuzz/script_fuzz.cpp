// libFuzzer target: the playtest script reader and runner over arbitrary text, with the game's own
// commands, on a world with no scenes. Beyond "no crash, no sanitizer report": a script ends
// (the runner is given a bounded number of frames) and its exit status is one of 0, 1 or 2.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "content/scenes.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/script/script_runner.h"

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
    if (size > hr::ScriptRunner::kMaxScriptBytes) return 0;
    hr::World world;
    hr::ScriptRunner runner;
    content::registerScriptCommands(runner);
    std::ostringstream out;
    runner.setOutput(out);
    runner.load(std::string(reinterpret_cast<const char*>(data), size));
    for (int frame = 0; frame < 120 && runner.beforeFrame(world); ++frame) world.frame(1.0 / 60.0);
    const int status = runner.exitStatus();
    check(status >= 0 && status <= 2);
    world.clear();
    hr::Log::clear();
    return 0;
}
