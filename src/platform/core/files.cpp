/*
 * Finds the folders for data, cache, state and bundled content, and reads and writes files in
 * them. The three writable folders are worked out again on each call from overrides and
 * environment variables, but created only when the resulting path changes; the path functions join
 * a checked plain name to them. Content is looked up in the index generated at build time, then
 * comes from the installed reader or, without one, from the content folder. Failures come back as
 * false, an empty optional or an empty path, not as exceptions from the file system calls.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/process_statics.h"

// Generated at build time from the files under content/ (see CMakeLists.txt).
namespace hr::files::generated {
extern const char* const kContentFiles[];
extern const size_t kContentFileCount;
extern const char* const kSourceContentDir;
}  // namespace hr::files::generated

namespace hr::files {
namespace {
// A static inside a function is made on the first call, so code that runs during static
// initialisation can use it too.
std::string& dataDirOverride() {
    static std::string dir;
    return dir;
}

std::string& platformDataDir() {
    static std::string dir;
    return dir;
}

/// The data directory when one was named or the platform gave one; "" for the XDG rule.
std::string namedDataDir() {
    // The order decides: setDataDir() beats the environment variable, which beats the platform's
    // folder. An empty value counts as not set, so setDataDir("") hands the choice back to the
    // other two.
    if (!dataDirOverride().empty()) return dataDirOverride();
    if (const char* d = std::getenv("HAULRUSH_DATA_DIR"); d && *d) return d;
    return platformDataDir();
}

std::string computeDataDir() {
    if (std::string named = namedDataDir(); !named.empty()) return named;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/haulrush";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/haulrush";
    return "./haulrush-data";
}
}  // namespace

const std::string& dataDir() {
    static std::string cached;
    // Differs from any ordinary path, so the first call creates the folder.
    static std::string cachedFor = "\x01";
    std::string want = computeDataDir();
    if (want != cachedFor) {
        cachedFor = want;
        cached = want;
        // A failure is logged once and the path is returned all the same; creation is not tried
        // again until the wanted path changes.
        if (!makeDirs(cached)) Log::error("could not create the data directory " + cached);
    }
    return cached;
}

void setDataDir(const std::string& dir) { dataDirOverride() = dir; }
void setPlatformDataDir(const std::string& dir) { platformDataDir() = dir; }

namespace {

/// $XDG_<KIND>_HOME/haulrush, else ~/<fallback>/haulrush; the data directory when one was named.
std::string computeXdgDir(const char* variable, const char* fallback) {
    // A named data directory takes in cache and state as well, so the same file name given to
    // dataPath(), cachePath() and statePath() is then one and the same file.
    if (std::string named = namedDataDir(); !named.empty()) return named;
    // A relative value is ignored, as the XDG rules ask. With HOME=/home/u and no usable
    // XDG_STATE_HOME, stateDir() becomes /home/u/.local/state/haulrush.
    if (const char* x = std::getenv(variable); x && *x && x[0] == '/') return std::string(x) + "/haulrush";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/" + fallback + "/haulrush";
    return dataDir();
}

/// The folder, created when its path changes (as dataDir() does).
const std::string& cachedDir(std::string& cached, std::string& cachedFor, std::string want) {
    if (want != cachedFor) {
        cachedFor = want;
        cached = want;
        if (!makeDirs(cached)) Log::error("could not create the folder " + cached);
    }
    return cached;
}

bool plainName(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name == "." || name == ".." || name.find('\0') != std::string_view::npos) {
        Log::error("refused data file name \"" + std::string(name) + "\"");
        return false;
    }
    return true;
}

}  // namespace

const std::string& cacheDir() {
    static std::string cached, cachedFor = "\x01";
    return cachedDir(cached, cachedFor, computeXdgDir("XDG_CACHE_HOME", ".cache"));
}

const std::string& stateDir() {
    static std::string cached, cachedFor = "\x01";
    return cachedDir(cached, cachedFor, computeXdgDir("XDG_STATE_HOME", ".local/state"));
}

std::string dataPath(std::string_view name) {
    // The name is checked first, so a refused one returns "" without creating the folder.
    return plainName(name) ? dataDir() + "/" + std::string(name) : std::string();
}
std::string cachePath(std::string_view name) {
    return plainName(name) ? cacheDir() + "/" + std::string(name) : std::string();
}
std::string statePath(std::string_view name) {
    return plainName(name) ? stateDir() + "/" + std::string(name) : std::string();
}

std::optional<Bytes> readFile(const std::string& path) {
    // In one read of the size the file has (pictures and levels are read at every start).
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Bytes out;
    struct stat st {};
    // The size is only a hint: a file that reports 0 or grows meanwhile is still read to its end
    // through the chunk below.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(size_t(st.st_size));
    uint8_t chunk[65536];
    for (;;) {
        if (out.capacity() > out.size()) {  // straight into the reserved space
            size_t at = out.size();
            // Stays within the capacity, so nothing is reallocated. If 100000 bytes were reserved
            // and the first read fills them, size equals capacity and the next read goes to chunk,
            // where 0 marks the end.
            out.resize(out.capacity());
            ssize_t n = ::read(fd, out.data() + at, out.size() - at);
            // Trims to what arrived. A failed read gives -1, which is raised to 0 here and handled
            // just below.
            out.resize(at + size_t(std::max<ssize_t>(n, 0)));
            if (n < 0) {
                ::close(fd);
                return std::nullopt;
            }
            if (n == 0) break;
            continue;
        }
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    ::close(fd);
    return out;
}

std::optional<Bytes> readRegularFile(const std::string& path, size_t maxBytes, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Bytes> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // No link followed; no wait for a writer on a pipe (O_NONBLOCK), which fstat then refuses.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return fail(errno == ELOOP ? "it is not a regular file" : "it cannot be read");
    struct stat st {};
    // Asks about the open descriptor, not the path, so the checks hold for the very file that is
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("it is not a regular file");
    }
    // Checked before the buffer is allocated; a file of exactly maxBytes is accepted.
    if (uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // Fixes the most that is read: bytes appended after fstat are left out, so the result cannot
    // exceed maxBytes.
    Bytes out(size_t(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    out.resize(got);  // a file cut short while read is read as far as it went
    return out;
}

std::optional<std::string> readTextFile(const std::string& path) {
    auto b = readFile(path);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

// Writes a neighbour file and renames it over the target, so a reader finds either the old
// contents or the complete new ones. The neighbour is in the same folder because rename cannot
// cross file systems.
bool writeFileAtomic(const std::string& path, const void* data, size_t size) {
    std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());  // a leftover, or a link planted there: never written through
    // O_EXCL makes this fail if the name has come back since the unlink.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        // write() may take fewer bytes than asked, so the loop goes on with the rest.
        p += n;
        left -= size_t(n);
    }
    // The contents must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data.
    bool ok = ::fsync(fd) == 0;
    // close() stands first so that it runs even when fsync failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path, so the current directory is opened instead. Failing to
    // open or sync it does not change the result, since the new file is already in place.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool removeFile(const std::string& path) {
    std::error_code ec;
    // False covers both a file that was not there and one that could not be removed.
    return std::filesystem::remove(path, ec);
}

bool makeDirs(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories() returns false for a folder that already exists, so the answer comes
    // from looking at the path afterwards.
    return std::filesystem::is_directory(path, ec);
}

const std::vector<std::string>& contentIndex() {
    static const std::vector<std::string> index(generated::kContentFiles,
                                                generated::kContentFiles + generated::kContentFileCount);
    return index;
}

namespace {
std::string& contentDirOverride() {
    static std::string dir;
    return dir;
}
ContentReader& contentReader() {
    static ContentReader reader;
    return reader;
}
}  // namespace

void setContentReader(ContentReader reader) { contentReader() = std::move(reader); }

// The first function clears the reader; the second tells whether it is clear.
HR_PROCESS_STATIC_WITH(
    files_contentReader, [] { setContentReader({}); }, [] { return !contentReader(); });
HR_PROCESS_STATIC_WITH(
    files_platformDataDir, [] { setPlatformDataDir(""); }, [] { return platformDataDir().empty(); });

std::string contentDir() {
    // Here the environment variable beats setContentDir(), the reverse of the order used for the
    // data directory.
    if (const char* d = std::getenv("HAULRUSH_CONTENT_DIR"); d && *d) return d;
    if (!contentDirOverride().empty()) return contentDirOverride();
    return generated::kSourceContentDir;
}

void setContentDir(const std::string& dir) { contentDirOverride() = dir; }

std::optional<Bytes> readContent(std::string_view name) {
    // Only an exact match with an indexed name goes further, so other names reach neither the
    // reader nor the disk. An installed reader replaces the folder entirely: when it returns
    // nothing, the file is not tried.
    for (const std::string& n : contentIndex())
        if (n == name) return contentReader() ? contentReader()(n) : readFile(contentDir() + "/" + n);
    Log::error("no bundled content named \"" + std::string(name) + "\"");
    return std::nullopt;
}

std::optional<std::string> readContentText(std::string_view name) {
    auto b = readContent(name);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

}  // namespace hr::files
