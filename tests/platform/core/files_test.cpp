// Files the game reads from its data folder or is handed: only regular files, reached without a
// link, within a size; anything else is refused with its reason and never waited on.
#include "platform/core/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/test_names.h"

namespace fs = std::filesystem;

namespace {

struct Unreadable {
    std::string name;
    std::function<void(const std::string& at)> make;
    std::string why;
};
void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }
class ReadRegularFile : public ::testing::TestWithParam<Unreadable> {};

TEST_P(ReadRegularFile, RefusesWhatIsNotASmallEnoughRegularFile) {
    const std::string at = hr::files::dataPath("cache.bin");
    GetParam().make(at);
    std::string why;
    EXPECT_FALSE(hr::files::readRegularFile(at, 16, &why));
    EXPECT_EQ(why, GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadRegularFile,
    ::testing::Values(
        Unreadable{"Missing", [](const std::string&) {}, "it cannot be read"},
        Unreadable{"LinkToAFile",
                   [](const std::string& at) {
                       std::ofstream(at + ".real") << "x";
                       fs::create_symlink(at + ".real", at);
                   },
                   "it is not a regular file"},
        Unreadable{"Pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
                   "it is not a regular file"},
        Unreadable{"Folder", [](const std::string& at) { fs::create_directory(at); }, "it is not a regular file"},
        Unreadable{"OverTheLimit", [](const std::string& at) { std::ofstream(at) << std::string(17, 'x'); },
                   "it is larger than 16 bytes"}),
    [](const ::testing::TestParamInfo<Unreadable>& info) { return test::caseName(info.param.name); });

TEST(ReadRegularFileOk, ReadsAFileUpToItsLimitAndAWriteReplacesALinkInsteadOfFollowingIt) {
    const std::string at = hr::files::dataPath("list.json");
    std::ofstream(at) << std::string(16, 'y');
    auto bytes = hr::files::readRegularFile(at, 16);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 16u);

    // A link planted where the temporary file of a write goes is removed, not written through.
    const std::string target = hr::files::dataPath("target.txt");
    std::ofstream(target) << "keep";
    fs::create_symlink(target, at + ".tmp");
    ASSERT_TRUE(hr::files::writeFileAtomic(at, "new"));
    EXPECT_EQ(*hr::files::readTextFile(target), "keep");
    EXPECT_EQ(*hr::files::readTextFile(at), "new");
}

}  // namespace
