// The phone build compiles everything under src/ but the desktop front end: no call, header or path
// that exists only on a Linux desktop may appear outside src/desktop/. (POSIX file calls are fine:
// the phones' C library has them.)

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

TEST(Portability, NoLinuxDesktopOnlyCallOutsideTheDesktopFrontEnd) {
    // What a phone does not have: the desktop's window, sound and GL headers, /proc and other
    // fixed system paths, the desktop's opener, process spawning, and Linux-only kernel interfaces.
    const std::regex desktopOnly(
        R"(#\s*include\s*<(X11/|wayland|alsa/|GL/|GLES|SDL|AL/|linux/|sys/(inotify|epoll|sysinfo|prctl|random)\.h|pwd\.h|execinfo\.h)|/proc/|"/usr/|"/etc/|xdg-open|getpwuid|\bfork\s*\(|\bexec(l|lp|le|v|vp|ve|vpe)\s*\(|\bpopen\s*\(|std::system\s*\(|[^:.\w]system\s*\(\s*")");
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
        for (int n = 1; std::getline(in, line); ++n) {
            const auto comment = line.find("//");
            const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
            if (std::regex_search(code, desktopOnly)) found.push_back("src/" + relative + ":" + std::to_string(n) + ": " + line);
        }
    }
    EXPECT_GT(files, 100) << "the source tree was not found at " << src;
    for (const std::string& f : found) ADD_FAILURE() << f;
}

}  // namespace
