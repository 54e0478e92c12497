#pragma once
// The engine log: one line per message with its level, written to stderr and to the log file in the
// persistent data directory, and kept in memory so tests and playtest scripts can ask what was said.
// A message is always one line: its control characters are written out ("\n", "\x1b"), so a
// value from outside (a downloaded name, an address, a chunk of a file) cannot forge lines.
// A log file that is not a regular file (a link, a pipe) is not opened: the lines go to stderr.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

/// Debug lines (other libraries' own chatter) go to the log file and the history, never to stderr.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void debug(std::string_view text);
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    /// Starts appending every line to `path` as well (the front end and runner call this once),
    /// after a line that marks the start. Each file line begins with its UTC time. A file that
    /// reaches the size limit becomes "<path>.1" (the one before that "<path>.2", the older one is
    /// dropped) and a new file is begun, so the log never takes more than three times the limit.
    static void openFile(const std::string& path);
    static void closeFile();
    /// The size at which the file is rotated (kLogFileLimit unless a test sets another).
    static void setFileLimit(size_t bytes);
    static constexpr size_t kLogFileLimit = 512 * 1024;
    /// Whether lines also go to stderr (on by default; tests turn it off).
    static void setEcho(bool on);
    static bool echo();

    /// Every line written since the last clear() (the most recent 100,000 are kept).
    static const std::vector<LogLine>& lines();
    /// True when some line so far contains `substring`.
    static bool contains(std::string_view substring);
    static void clear();
};

/// Captures the log for the lifetime of the object: stops echoing to stderr and clears the
/// history on entry; restores the echo setting on exit. Tests use it to read what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogLine>& lines() const { return Log::lines(); }
    bool contains(std::string_view s) const { return Log::contains(s); }
    /// Number of lines equal to `text` exactly.
    int count(std::string_view text) const;

private:
    bool echoBefore_;
};

const char* logLevelName(LogLevel level);

}  // namespace hr
