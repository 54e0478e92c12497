#include "platform/core/modules.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/core/log.h"
#include "platform/core/process_statics.h"

namespace hr::modules {
namespace {

struct State {
    std::mutex mutex;
    std::string folder;
    std::map<std::string, const void*> opened;  // by file path; failures are kept as nullptr
};

State& state() {
    static State s;
    return s;
}

}  // namespace

HR_PROCESS_STATIC_WITH(
    modules_folder, [] { setFolder(""); }, [] { return state().folder.empty(); });

void setFolder(const std::string& folder) {
    std::lock_guard lock(state().mutex);
    state().folder = folder;
}

const void* open(const std::string& name) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // A bare file name is looked up along the program's run path (set by the build and the install).
    const std::string file = "haulrush-" + name + ".so";
    const std::string path = s.folder.empty() ? file : s.folder + "/" + file;
    if (auto it = s.opened.find(path); it != s.opened.end()) return it->second;

    const void* table = nullptr;
    // RTLD_NOW: a missing symbol or library shows here, as an error, not later as a crash.
    if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        const std::string entry = "haulrush_module_" + name;
        using Entry = const void* (*)();
        if (auto fn = reinterpret_cast<Entry>(::dlsym(handle, entry.c_str()))) {
            table = fn();
        } else {
            Log::error("the " + name + " module " + path + " has no " + entry);
            ::dlclose(handle);
        }
    } else {
        const char* why = ::dlerror();
        Log::error("cannot open the " + name + " module: " + (why ? why : path));
    }
    s.opened[path] = table;
    return table;
}

}  // namespace hr::modules
