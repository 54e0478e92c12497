// docs/android.md says what the code does for the phone build; this keeps it true. Every name on
// the page (outside its command blocks) that belongs to the code — SDL_, CURLOPT_, HR_ and hr::
// names, #include lines, paths of the repository, if(ANDROID) — must be found in the code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The text of CMakeLists.txt and of every source under src/ and app/.
std::string allCode() {
    const fs::path root = HR_SOURCE_DIR;
    std::string code = slurp(root / "CMakeLists.txt");
    for (const char* dir : {"src", "app"})
        for (const auto& e : fs::recursive_directory_iterator(root / dir))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
                code += slurp(e.path());
    return code;
}

/// The page's `spans`, leaving out the fenced command blocks.
std::vector<std::string> spans(const std::string& page) {
    std::vector<std::string> out;
    bool fenced = false;
    size_t at = 0;
    while (at < page.size()) {
        size_t end = page.find('\n', at);
        if (end == std::string::npos) end = page.size();
        const std::string line = page.substr(at, end - at);
        at = end + 1;
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            continue;
        }
        if (fenced) continue;
        for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
            const size_t close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            out.push_back(line.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return out;
}

TEST(AndroidDoc, EveryCodeNameAndPathOnThePageIsInTheCode) {
    const std::string page = slurp(fs::path(HR_SOURCE_DIR) / "docs" / "android.md");
    ASSERT_FALSE(page.empty());
    const std::string code = allCode();
    const std::regex name(R"(^(?:-D)?(SDL_\w+|CURLOPT_\w+|HR_\w+|hr::[\w:]+))");
    const std::regex header(R"(^<[\w/]+\.h(pp)?>$)");  // not the manifest's <tags>
    const std::regex repoPath(R"(^(src|app|tests|content|scripts|packaging|docs|bench)/[\w./-]*$)");
    int checked = 0;
    for (const std::string& s : spans(page)) {
        std::smatch m;
        if (std::regex_search(s, m, name)) {
            std::string n = m[1];
            if (size_t last = n.rfind("::"); last != std::string::npos)
                n = n.substr(last + 2);  // hr::files::readContent
            EXPECT_NE(code.find(n), std::string::npos) << "the page names " << s << ", which the code lacks";
            ++checked;
        } else if (std::regex_match(s, header)) {
            EXPECT_NE(code.find("#include " + s), std::string::npos) << "the page says the code includes " << s;
            ++checked;
        } else if (std::regex_match(s, repoPath) || s == "CMakeLists.txt") {
            EXPECT_TRUE(fs::exists(fs::path(HR_SOURCE_DIR) / s)) << "the page names " << s << ", which does not exist";
            ++checked;
        } else if (s == "if(ANDROID)") {
            EXPECT_NE(slurp(fs::path(HR_SOURCE_DIR) / "CMakeLists.txt").find("if(ANDROID)"), std::string::npos);
            ++checked;
        }
    }
    // The page's claims are written with their names: a page that lost them all is no check.
    EXPECT_GT(checked, 30);
}

}  // namespace
