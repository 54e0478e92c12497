/*
 * Sends each message to an in-memory history, to stderr unless it is a debug line or echo is off,
 * and to an append-only file while one is open. One process-wide LogState holds all of it.
 * Log::write escapes the message once and hands the same text to every output; the file step
 * counts the bytes written and rotates the file at the limit.
 */
#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/core/process_statics.h"

namespace hr {
namespace {
// When the history is full, write drops the oldest tenth at once, so the costly shift of the
// vector's front happens once per 10,000 lines and not for each one.
constexpr size_t kMaxLines = 100000;

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    std::FILE* file = nullptr;
    std::string path;
    size_t fileBytes = 0;  // the open file's size
    size_t fileLimit = Log::kLogFileLimit;
};

// A function-local static is built on first use, so logging works even from another file's static
// initialisers.
LogState& state() {
    static LogState s;
    return s;
}
HR_PROCESS_STATIC_WITH(
    Log_fileLimit, [] { state().fileLimit = Log::kLogFileLimit; },
    [] { return state().fileLimit == Log::kLogFileLimit; });

/// "2026-12-24 01:02:03.456" in UTC.
std::string timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char day[32];
    std::strftime(day, sizeof day, "%Y-%m-%d %H:%M:%S", &tm);
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03d", ms);
    return std::string(day) + millis;
}

/// Opens the log file to append, only when it is a regular file reached without a link (a pipe
/// in its place is not waited on); null otherwise.
std::FILE* openToAppend(const std::string& path) {
    // O_NOFOLLOW fails on a symbolic link in the last path component, and O_NONBLOCK makes opening
    // a pipe without a reader fail at once.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return nullptr;
    struct stat st;
    // Checked on the open descriptor, not the path, so the file tested is the file written. This
    // also turns away a pipe that has a reader.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "a");
    if (!f) ::close(fd);
    return f;
}

/// `text` with every control character written out ("\n", "\x1b"), so one message stays one
/// line and a value from outside cannot forge lines or drive a terminal.
std::string escaped(std::string_view text) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so UTF-8 bytes from 0x80 up pass the first test unchanged instead of counting as
    // negative.
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7f) {
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

size_t fileSize(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? size_t(st.st_size) : 0;
}

/// Moves the current file to ".1" (and ".1" to ".2") and opens a fresh one.
void rotate(LogState& s) {
    if (s.file) std::fclose(s.file);
    // The older backup has to move first, or the next rename would overwrite it. A missing file
    // only makes its rename fail, which is ignored.
    std::rename((s.path + ".1").c_str(), (s.path + ".2").c_str());
    std::rename(s.path.c_str(), (s.path + ".1").c_str());
    s.file = openToAppend(s.path);
    s.fileBytes = 0;
}

void writeToFile(LogState& s, std::string_view level, std::string_view text) {
    if (!s.file) return;
    int n = std::fprintf(s.file, "%s [%.*s] %.*s\n", timestamp().c_str(), int(level.size()), level.data(),
                         int(text.size()), text.data());
    std::fflush(s.file);
    if (n > 0) s.fileBytes += size_t(n);
    // Tested after the write, so no line is split between files: with a limit of 100, a 30-byte
    // line added at 90 brings the file to 120 and then rotates it.
    if (s.fileBytes >= s.fileLimit) rotate(s);
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view raw) {
    const std::string line = escaped(raw);
    const std::string_view text = line;
    LogState& s = state();
    if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 10);
    s.lines.push_back({level, std::string(text)});
    if (s.echo && level != LogLevel::Debug)
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), int(text.size()), text.data());
    writeToFile(s, logLevelName(level), text);
}

void Log::debug(std::string_view text) { write(LogLevel::Debug, text); }
void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::openFile(const std::string& path) {
    closeFile();
    LogState& s = state();
    s.path = path;
    s.fileBytes = fileSize(path);
    if (s.fileBytes >= s.fileLimit) {
        rotate(s);
    } else {
        s.file = openToAppend(path);
    }
    if (!s.file) {
        struct stat st;
        const bool notFile = ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
        // s.file is null here, so this warning reaches only the history and stderr.
        return warning(notFile ? "the log file " + path +
                                     " is not a regular file (a link, a pipe or a device); logging to stderr only"
                               : "could not open the log file " + path);
    }
    writeToFile(s, "start", "haulrush started, process " + std::to_string(::getpid()));
}

void Log::closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
    state().path.clear();
}

// Takes effect at the next file write or openFile; nothing is rotated here.
void Log::setFileLimit(size_t bytes) { state().fileLimit = bytes; }

void Log::setEcho(bool on) { state().echo = on; }
bool Log::echo() { return state().echo; }
const std::vector<LogLine>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }

bool Log::contains(std::string_view substring) {
    for (const LogLine& l : state().lines)
        if (l.text.find(substring) != std::string::npos) return true;
    return false;
}

// Echo is read before the body switches it off. The destructor does not bring back the cleared
// history.
LogCapture::LogCapture() : echoBefore_(Log::echo()) {
    Log::setEcho(false);
    Log::clear();
}
LogCapture::~LogCapture() { Log::setEcho(echoBefore_); }

// Compares with the stored, escaped text, so a message logged with a line break must be looked for
// with a backslash and an n in its place.
int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const LogLine& l : Log::lines()) n += l.text == text;
    return n;
}

}  // namespace hr
