#include "platform/core/log.h"

#include <cstdio>

namespace hr {
namespace {
constexpr size_t kMaxLines = 100000;

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    std::FILE* file = nullptr;
};

LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 10);
    s.lines.push_back({level, std::string(text)});
    if (s.echo && level != LogLevel::Debug) std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), int(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", logLevelName(level), int(text.size()), text.data());
        std::fflush(s.file);
    }
}

void Log::debug(std::string_view text) { write(LogLevel::Debug, text); }
void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::openFile(const std::string& path) {
    closeFile();
    state().file = std::fopen(path.c_str(), "a");
    if (!state().file) warning("could not open the log file " + path);
}

void Log::closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

void Log::setEcho(bool on) { state().echo = on; }
bool Log::echo() { return state().echo; }
const std::vector<LogLine>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }

bool Log::contains(std::string_view substring) {
    for (const LogLine& l : state().lines)
        if (l.text.find(substring) != std::string::npos) return true;
    return false;
}

LogCapture::LogCapture() : echoBefore_(Log::echo()) {
    Log::setEcho(false);
    Log::clear();
}
LogCapture::~LogCapture() { Log::setEcho(echoBefore_); }

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const LogLine& l : Log::lines()) n += l.text == text;
    return n;
}

}  // namespace hr
