// The settings store's dealings with the file system: moving a damaged file aside without ever
// overwriting, telling a regular file from a link or a pipe, and naming why a file takes no writes.

#include "platform/core/settings_files.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace hr::settings_files {
namespace {
constexpr int kMaxBadIndex = 100000;
}  // namespace

bool pathExists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

bool regularOrAbsent(const std::string& p) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

std::string fileTime(const std::string& p) {
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) return {};
    std::tm tm{};
    localtime_r(&st.st_mtime, &tm);
    char text[32];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm) ? text : "";
}

std::string goodCopyPath(const std::string& path) { return path + ".last-good"; }

MoveResult moveNoReplace(const std::string& from, const std::string& to) {
    // Hard links refuse an existing target atomically; where links are not allowed (some phone
    // file systems) we check first and rename.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return MoveResult::Moved;
    }
    if (errno == EEXIST) return MoveResult::TargetExists;
    if (pathExists(to)) return MoveResult::TargetExists;
    return std::rename(from.c_str(), to.c_str()) == 0 ? MoveResult::Moved : MoveResult::Failed;
}

std::string moveAside(const std::string& path) {
    std::string bad;
    for (int n = 1; n <= kMaxBadIndex; ++n) {
        std::string candidate = path + ".bad-" + std::to_string(n);
        // A companion left over under this name would be taken for the moved file's journal.
        if (pathExists(candidate + "-wal") || pathExists(candidate + "-journal")) continue;
        MoveResult r = moveNoReplace(path, candidate);
        if (r == MoveResult::TargetExists) continue;
        if (r == MoveResult::Failed) return {};
        bad = candidate;
        break;
    }
    if (bad.empty()) return {};
    for (const char* suffix : {"-wal", "-journal"}) {
        std::string from = path + suffix;
        if (!pathExists(from)) continue;
        if (moveNoReplace(from, bad + suffix) != MoveResult::Moved) return {};
    }
    // The shared-memory index is rebuilt from the WAL; an old one must not outlive its WAL.
    ::unlink((path + "-shm").c_str());
    return bad;
}

bool isDirectory(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string describeProblem(const std::string& path, int code, int systemErrno, const std::string& detail) {
    int primary = code & 0xff;
    // No room: a full file system, a quota, or a limit on file size (SQLite reports the last two as
    // a failed write, and its errno may be gone by then).
    struct rlimit fsize;
    bool sizeLimited = ::getrlimit(RLIMIT_FSIZE, &fsize) == 0 && fsize.rlim_cur != RLIM_INFINITY;
    if (systemErrno == ENOSPC || systemErrno == EFBIG || systemErrno == EDQUOT ||
        (code == SQLITE_IOERR_WRITE && sizeLimited))
        return "the disk is full";
    std::string folder = folderOf(path);
    struct statvfs vfs;
    bool full = ::statvfs(folder.c_str(), &vfs) == 0 && vfs.f_bavail == 0;
    if (primary == SQLITE_FULL || full) return "the disk is full";
    if (isDirectory(path)) return "a folder is in the place of the save file";
    if (!pathExists(folder)) return "the data folder is missing";
    if (primary == SQLITE_READONLY || ::access(folder.c_str(), W_OK) != 0 ||
        (pathExists(path) && ::access(path.c_str(), W_OK) != 0))
        return "the data folder is read-only";
    if (primary == SQLITE_IOERR) return "the disk refused a write (" + detail + ")";
    return detail;
}

std::string uriPath(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "file:";
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

}  // namespace hr::settings_files
