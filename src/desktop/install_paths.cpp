#include "desktop/install_paths.h"

#include <filesystem>

namespace desktop {

std::string installedContentDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const auto content = exe.parent_path().parent_path() / "share" / "haulrush" / "content";
    // The levels file marks a complete install: a stray folder of that name is not enough.
    if (!std::filesystem::is_regular_file(content / "levels" / "cargo.json", ec)) return "";
    return content.string();
}

}  // namespace desktop
