#include "platform/core/modules.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/core/log.h"
#include "platform/core/process_statics.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace hr::modules {
namespace {

struct Entry {
    Opened opened;
    bool told = false;  // its error is in the log
};

struct State {
    std::mutex mutex;
    std::map<std::string, const void*> linked;  // the one-program build's parts, by name
    std::string folder;
    std::string programFolder;            // worked out on the first open
    std::map<std::string, Entry> byPath;  // failures are kept too: asked again, the same answer
};

State& state() {
    static State s;
    return s;
}

// Threads opening a module. Not a process static to put back between tests: it falls back to 0
// by itself as each thread finishes.
std::atomic<int> gOpening{0};
bool gEnding = false;
HR_PROCESS_STATIC(gEnding, false);

Opened openFile(const std::string& name, const std::string& path) {
    // RTLD_NOW: a missing symbol or library shows here, as an error, not later as a crash.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        return {nullptr, "cannot open the " + name + " module: " + (why ? why : path)};
    }
    const std::string entry = "haulrush_module_" + name;
    using EntryPoint = const void* (*)();
    auto fn = reinterpret_cast<EntryPoint>(::dlsym(handle, entry.c_str()));
    if (!fn) {
        ::dlclose(handle);
        return {nullptr, "the " + name + " module " + path + " has no " + entry};
    }
    return {fn(), ""};
}

/// PREFIX/lib/haulrush when the running program is PREFIX/bin/... or PREFIX/games/... (where a games
/// package puts it), else the program's own folder (a build tree). The path the program was started by, made absolute
/// and free of links.
std::string modulesOfTheProgram() {
    namespace fs = std::filesystem;
    const char* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    char program[PATH_MAX];
    if (!started || !::realpath(started, program)) return ".";
    const fs::path dir = fs::path(program).parent_path();
    std::error_code ec;
    if (const fs::path installed = dir.parent_path() / "lib" / "haulrush";
        (dir.filename() == "bin" || dir.filename() == "games") && fs::is_directory(installed, ec))
        return installed.string();
    return dir.string();
}

Entry& entryFor(State& s, const std::string& name) {
    if constexpr (oneProgram()) {
        auto [it, fresh] = s.byPath.try_emplace(name);
        if (fresh) {
            const auto part = s.linked.find(name);
            it->second.opened = part != s.linked.end()
                                    ? Opened{part->second, ""}
                                    : Opened{nullptr, "the " + name + " part is not built into this program"};
        }
        return it->second;
    }
    if (s.folder.empty() && s.programFolder.empty()) s.programFolder = modulesOfTheProgram();
    const std::string path = (s.folder.empty() ? s.programFolder : s.folder) + "/haulrush-" + name + ".so";
    auto [it, fresh] = s.byPath.try_emplace(path);
    if (fresh) it->second.opened = openFile(name, path);
    return it->second;
}

}  // namespace

HR_PROCESS_STATIC_WITH(
    modules_folder, [] { setFolder(""); }, [] { return state().folder.empty(); });

void setFolder(const std::string& folder) {
    std::lock_guard lock(state().mutex);
    state().folder = folder;
}

void linkIn(const std::string& name, const void* table) {
    std::lock_guard lock(state().mutex);
    state().linked[name] = table;
}

Opened load(const std::string& name) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return entryFor(s, name).opened;
}

const void* open(const std::string& name) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    Entry& e = entryFor(s, name);
    const Opened opened = e.opened;
    const bool tell = !opened.table && !e.told;
    e.told = true;
    lock.unlock();
    if (tell) Log::error(opened.error);
    return opened.table;
}

void openingStarted() { gOpening.fetch_add(1, std::memory_order_acq_rel); }
void openingEnded() { gOpening.fetch_sub(1, std::memory_order_acq_rel); }
bool opening() { return gOpening.load(std::memory_order_acquire) > 0; }

void beginEnding() { gEnding = true; }
bool ending() { return gEnding; }

void exitNow(int status) {
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

}  // namespace hr::modules
