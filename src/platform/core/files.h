#pragma once
// Files: the persistent data directory (where the game may write) and the bundled content (read-only
// data that ships with the game, read through one function so a phone build can read it from its
// package instead).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr::files {

using Bytes = std::vector<uint8_t>;

/// The persistent data directory, created on first use: `--data-dir` (setDataDir), else
/// $HAULRUSH_DATA_DIR, else the platform's folder for the app (setPlatformDataDir: a phone's,
/// from SDL_GetPrefPath), else $XDG_DATA_HOME/haulrush, else ~/.local/share/haulrush.
const std::string& dataDir();
/// Overrides the data directory for this process (the `--data-dir` option, tests).
void setDataDir(const std::string& dir);
/// The folder the platform gives the app for its own files, used where no folder is named (the
/// phone build sets it at start-up; the desktop keeps the XDG rule). "" = none.
void setPlatformDataDir(const std::string& dir);

/// Where the desktop keeps what can be made again and what it writes as it runs (the XDG rule):
/// the promotion's pictures in cacheDir(), the log in stateDir(). Both are the data directory when
/// one was named (`--data-dir`, $HAULRUSH_DATA_DIR) or the platform gave one, so a named folder
/// keeps everything of a run together; else $XDG_CACHE_HOME/haulrush (~/.cache/haulrush) and
/// $XDG_STATE_HOME/haulrush (~/.local/state/haulrush). Created on first use.
const std::string& cacheDir();
const std::string& stateDir();
/// `name` inside cacheDir() / stateDir(), refused as dataPath() refuses.
std::string cachePath(std::string_view name);
std::string statePath(std::string_view name);
/// `name` inside the data directory. `name` must be a plain file name built by the game from
/// constants and integers (never outside input): a name with a path separator or ".." is refused
/// and an empty string returned.
std::string dataPath(std::string_view name);

/// The whole file, or nothing when it cannot be read.
std::optional<Bytes> readFile(const std::string& path);
std::optional<std::string> readTextFile(const std::string& path);
/// A file the game keeps in its data folder (caches, lists, icons) or is handed (a playtest script):
/// read only when it is a regular file reached without a symbolic link, and at most `maxBytes`
/// long. Otherwise nothing, and `error` (when given) says why: "it is not a regular file", "it is
/// larger than N bytes" or "it cannot be read". A pipe is never waited on.
std::optional<Bytes> readRegularFile(const std::string& path, size_t maxBytes, std::string* error = nullptr);
/// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it into place,
/// so a crash leaves either the old file or the new one, never half of one. A link in the place of
/// the temporary file is removed, never written through. False on failure.
bool writeFileAtomic(const std::string& path, const void* data, size_t size);
inline bool writeFileAtomic(const std::string& path, std::string_view text) {
    return writeFileAtomic(path, text.data(), text.size());
}
bool exists(const std::string& path);
bool removeFile(const std::string& path);
/// Creates the directory and its parents; true when it exists afterwards.
bool makeDirs(const std::string& path);

/// Bundled content by its name relative to `content/` ("levels/cargo.json"). Only names in the
/// build-time index are served; anything else reads as nothing. The bytes come from the content
/// reader: files under contentDir() on the desktop, the package's assets on a phone.
std::optional<Bytes> readContent(std::string_view name);
std::optional<std::string> readContentText(std::string_view name);
/// Every name in the build-time content index.
const std::vector<std::string>& contentIndex();
/// Where content is read from on this machine: $HAULRUSH_CONTENT_DIR, else the folder the front
/// end found beside an installed game (setContentDir), else the source tree's content/.
std::string contentDir();
/// The content folder of an installed game (the front end sets it at start-up).
void setContentDir(const std::string& dir);

/// Reads one bundled file by its content name ("levels/cargo.json"): the whole file, or nothing.
using ContentReader = std::function<std::optional<Bytes>(const std::string& name)>;
/// The reader readContent() uses (the phone build gives SDL's, which reads the app's assets);
/// an empty function puts back the default, files under contentDir().
void setContentReader(ContentReader reader);

}  // namespace hr::files
