#pragma once
// Modules: the parts of the game that need heavy system libraries are built as shared objects of
// their own and opened only when first needed, so a start (and any headless run) loads none of
// those libraries: the window with its drawing (SDL2, GL, ImGui), the sound output (OpenAL) and the
// downloads (libcurl). The program exports its own symbols, the engine, for the modules to use.
//
// A module is the file "haulrush-NAME.so" beside the program in a build tree, or in
// PREFIX/lib/haulrush when the program is PREFIX/bin/haulrush or PREFIX/games/haulrush. It exports one C function,
// haulrush_module_NAME, returning its table of entry points (a struct its header declares):
//
//     const CurlModule* curl = hr::modules::open<CurlModule>("curl");
//     if (!curl) ...  // the error is logged; go on without downloads
//
// A module stays open for the life of the process.
//
// Built as one program (-DHR_ONE_BINARY=ON: the phone's shape, where the game is a single native
// library, and a supported Linux build) the same parts are linked in: each gives its table with
// linkIn() before main runs (app/linked_parts.cpp), open() answers with it and no file is looked for.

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

/// Opening off the main thread. A caller that hands load() to a thread of its own says so first
/// (openingStarted(), on its own thread, before the other starts) and the thread says when it is
/// done (openingEnded()). While any is under way, opening() is true.
void openingStarted();
void openingEnded();
bool opening();

/// Ending the program. Once main has left the game (ending() is true) nothing waits for a module
/// still opening: the loader holds its lock for as long as a module opens, and a normal exit takes
/// that lock to run the libraries' finalisers, so it would wait for the module only to close it
/// again. exitNow() ends the process with `status` without that wait (stdio flushed, and the leak
/// check run under AddressSanitizer); call it only after the game's own files are closed.
void beginEnding();
bool ending();
[[noreturn]] void exitNow(int status);

/// Gives the table of part `name` linked into this program (the one-program build). open() and
/// load() then answer with it. Called from static initialisers, before main.
void linkIn(const std::string& name, const void* table);
/// True when this program was built as one, its parts linked in rather than opened from files.
constexpr bool oneProgram() {
#ifdef HR_ONE_BINARY
    return true;
#else
    return false;
#endif
}

/// The folder modules are opened from ("" = the program's, the default). Tests point it at a folder
/// without modules to see the game go on without them. A one-program build opens no files: the
/// folder is not used there.
void setFolder(const std::string& folder);

}  // namespace hr::modules
