// docs/android.md says what the code does for the phone build; this keeps it true. Every name on
// the page (outside its command blocks) that belongs to the code — SDL_, CURLOPT_, HR_ and hr::
// names, #include lines, paths of the repository, if(ANDROID) — must be found in the code.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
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

bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }

/// The code name a span starts with ("SDL_RWFromFile" of `SDL_RWFromFile("content/<name>", "rb")`,
/// the last part of an hr:: name), or "" when it names none of the code's kinds.
std::string codeName(std::string s) {
    if (s.rfind("-D", 0) == 0) s = s.substr(2);
    bool ours = false;
    for (const char* prefix : {"SDL_", "CURLOPT_", "HR_", "hr::"}) ours = ours || s.rfind(prefix, 0) == 0;
    if (!ours) return "";
    size_t end = 0;
    while (end < s.size() && identChar(s[end])) ++end;
    std::string n = s.substr(0, end);
    if (size_t last = n.rfind("::"); last != std::string::npos) n = n.substr(last + 2);
    return n;
}

/// `<GLES3/gl3.h>`: a header, not one of the manifest's <tags>.
bool headerName(const std::string& s) {
    if (s.size() < 5 || s.front() != '<' || s.back() != '>') return false;
    const std::string inner = s.substr(1, s.size() - 2);
    for (char c : inner)
        if (!(identChar(c) || c == '/' || c == '.')) return false;
    return inner.size() > 2 && (inner.ends_with(".h") || inner.ends_with(".hpp"));
}

/// `src/desktop/` and the like: a path of the repository.
bool repoPath(const std::string& s) {
    for (const char* top : {"src/", "app/", "tests/", "content/", "scripts/", "packaging/", "docs/", "bench/"})
        if (s.rfind(top, 0) == 0) return s.find_first_of(" <>\"'()") == std::string::npos;
    return s == "CMakeLists.txt";
}

TEST(AndroidDoc, EveryCodeNameAndPathOnThePageIsInTheCode) {
    const std::string page = slurp(fs::path(HR_SOURCE_DIR) / "docs" / "android.md");
    ASSERT_FALSE(page.empty());
    const std::string code = allCode();
    int checked = 0;
    for (const std::string& s : spans(page)) {
        if (const std::string n = codeName(s); !n.empty()) {
            EXPECT_NE(code.find(n), std::string::npos) << "the page names " << s << ", which the code lacks";
            ++checked;
        } else if (headerName(s)) {
            EXPECT_NE(code.find("#include " + s), std::string::npos) << "the page says the code includes " << s;
            ++checked;
        } else if (repoPath(s)) {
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
