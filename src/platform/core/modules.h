#pragma once
// Modules: the parts of the game that need heavy system libraries are built as shared objects of
// their own and opened only when first needed, so a start (and any headless run) loads none of
// those libraries: the window with its drawing (SDL2, GL, ImGui), the sound output (OpenAL) and the
// downloads (libcurl). The program exports its own symbols, the engine, for the modules to use.
//
// A module is the file "haulrush-NAME.so" beside the program in a build tree, or in
// PREFIX/lib/haulrush when the program is PREFIX/bin/haulrush. It exports one C function,
// haulrush_module_NAME, returning its table of entry points (a struct its header declares):
//
//     const CurlModule* curl = hr::modules::open<CurlModule>("curl");
//     if (!curl) ...  // the error is logged; go on without downloads
//
// A module stays open for the life of the process.

#include <string>

namespace hr::modules {

/// The entry table of module `name`, opened on the first call. nullptr when the module or one of
/// its libraries cannot be opened: one error line in the log tells which and why (asked again, the
/// same answer without another line). Main thread (it logs).
const void* open(const std::string& name);

/// What opening a module gave: its table, or nullptr and the reason.
struct Opened {
    const void* table = nullptr;
    std::string error;
};
/// open() without the log line, for any thread: a module can be opened off the main thread (a
/// later open() of it answers at once, and logs its error).
Opened load(const std::string& name);

template <class Table>
const Table* open(const std::string& name) {
    return static_cast<const Table*>(open(name));
}

/// The folder modules are opened from ("" = the program's, the default). Tests point it at a folder
/// without modules to see the game go on without them.
void setFolder(const std::string& folder);

}  // namespace hr::modules
