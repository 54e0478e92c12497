#include "platform/core/modules.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/core/log.h"
#include "platform/core/process_statics.h"

namespace hr::modules {
namespace {

struct Entry {
    Opened opened;
    bool told = false;  // its error is in the log
};

struct State {
    std::mutex mutex;
    std::string folder;
    std::map<std::string, Entry> byPath;  // failures are kept too: asked again, the same answer
};

State& state() {
    static State s;
    return s;
}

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

Entry& entryFor(State& s, const std::string& name) {
    // A bare file name is looked up along the program's run path (set by the build and the install).
    const std::string file = "haulrush-" + name + ".so";
    const std::string path = s.folder.empty() ? file : s.folder + "/" + file;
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

}  // namespace hr::modules
