#pragma once
// The settings store's dealings with the file system (used by settings.cpp only): moving a damaged
// file aside without ever overwriting, telling a regular file from a link or a pipe, and naming
// why a file takes no writes.

#include <string>

namespace hr::settings_files {

/// True when something (anything, a dangling link included) is at `p`.
bool pathExists(const std::string& p);
/// True when nothing is at `p` or a regular file is (lstat: a link is not looked through).
bool regularOrAbsent(const std::string& p);
/// True when `p` is a folder (or a link to one).
bool isDirectory(const std::string& p);
/// The folder part of `path` ("." for a bare name, "/" at the root).
std::string folderOf(const std::string& path);
/// "2027-01-03 16:40", local time, of the file's last change; "" when it cannot be read.
std::string fileTime(const std::string& p);
/// The last good copy of the store at `path` ("<path>.last-good").
std::string goodCopyPath(const std::string& path);

enum class MoveResult { Moved, TargetExists, Failed };
/// Renames `from` to `to` unless `to` exists.
MoveResult moveNoReplace(const std::string& from, const std::string& to);
/// Moves `path` and its journal companions aside to the first free "<path>.bad-N", never over an
/// existing file. Returns the new name, or "" when the file could not be moved.
std::string moveAside(const std::string& path);

/// Why the file at `path` takes no writes, in words a player can act on ("the disk is full", "the
/// data folder is read-only", ...), from SQLite's extended error `code`, the system's errno and
/// SQLite's message `detail`, and what the file system shows.
std::string describeProblem(const std::string& path, int code, int systemErrno, const std::string& detail);

/// A file name as an SQLite URI path ("?" and "#" would otherwise start its query or fragment).
std::string uriPath(const std::string& path);

}  // namespace hr::settings_files
