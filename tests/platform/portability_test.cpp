// The phone build compiles everything under src/ but the desktop front end: no call, header or path
// that exists only on a Linux desktop may appear outside src/desktop/. (POSIX file calls are fine:
// the phones' C library has them.)

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What a phone does not have: the desktop's window, sound and GL headers, /proc and other fixed
// system paths, the desktop's opener, process spawning, and Linux-only kernel interfaces.
const char* const kDesktopOnlyHeaders[] = {
    "X11/",          "wayland",     "alsa/",         "GL/",         "GLES",         "SDL",   "AL/",       "linux/",
    "sys/inotify.h", "sys/epoll.h", "sys/sysinfo.h", "sys/prctl.h", "sys/random.h", "pwd.h", "execinfo.h"};
const char* const kDesktopOnlyWords[] = {"/proc/",  "\"/usr/", "\"/etc/", "xdg-open", "getpwuid",
                                         "fork(",   "execl(",  "execlp(", "execle(",  "execv(",
                                         "execvp(", "execve(", "popen(",  "system(\""};

bool startsWord(const std::string& code, size_t at) {
    if (at == 0) return true;
    const char c = code[at - 1];
    return !(std::isalnum(static_cast<unsigned char>(c)) || c == '_');
}

// The first desktop-only thing on a line of code (comments left out), or "".
std::string desktopOnly(const std::string& line) {
    const std::string code = line.substr(0, line.find("//"));
    const size_t hash = code.find_first_not_of(" \t");
    if (hash != std::string::npos && code.compare(hash, 1, "#") == 0 && code.find("include") != std::string::npos) {
        const size_t open = code.find('<');
        for (const char* h : kDesktopOnlyHeaders)
            if (open != std::string::npos && code.compare(open + 1, std::strlen(h), h) == 0) return h;
    }
    for (const char* w : kDesktopOnlyWords)
        for (size_t at = code.find(w); at != std::string::npos; at = code.find(w, at + 1))
            if (startsWord(code, at) || w[0] == '/' || w[0] == '"') return w;
    return "";
}

TEST(Portability, TheCheckSeesWhatItLooksFor) {
    EXPECT_EQ(desktopOnly("#include <X11/Xlib.h>"), "X11/");
    EXPECT_EQ(desktopOnly("  auto f = std::fopen(\"/proc/self/exe\", \"r\");"), "/proc/");
    EXPECT_EQ(desktopOnly("pid_t p = fork();"), "fork(");
    EXPECT_EQ(desktopOnly("T& system();"), "");
    EXPECT_EQ(desktopOnly("exec(\"COMMIT\");"), "");
    EXPECT_EQ(desktopOnly("// reads /proc/ on the desktop only"), "");
    EXPECT_EQ(desktopOnly("#include <sys/stat.h>"), "");
}

TEST(Portability, NoLinuxDesktopOnlyCallOutsideTheDesktopFrontEnd) {
    const std::filesystem::path src = std::filesystem::path(HR_SOURCE_DIR) / "src";
    std::vector<std::string> found;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
        const auto relative = std::filesystem::relative(path, src).generic_string();
        if (relative.rfind("desktop/", 0) == 0) continue;
        ++files;
        std::ifstream in(path);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::string what = desktopOnly(line); !what.empty())
                found.push_back("src/" + relative + ":" + std::to_string(n) + ": " + what + " in: " + line);
    }
    EXPECT_GT(files, 100) << "the source tree was not found at " << src;
    for (const std::string& f : found) ADD_FAILURE() << f;
}

}  // namespace
