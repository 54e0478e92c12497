// The log file on a phone's budget: rotated at its size limit with the two files before it kept,
// a UTC time on every line and a line that marks each start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

/// "2026-12-24 01:02:03.456 [level] text": the time as digits where digits go, then the level.
bool timed(const std::string& line) {
    const std::string shape = "dddd-dd-dd dd:dd:dd.ddd [";
    if (line.size() <= shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i]) return false;
    return line.find("] ", shape.size()) != std::string::npos;
}

struct LogFile : ::testing::Test {
    hr::LogCapture capture;
    std::string path = hr::files::dataPath("haulrush.log");
    void TearDown() override { hr::Log::closeFile(); }
};

TEST_F(LogFile, RotatesAtItsLimitKeepingTheTwoFilesBeforeAndTimesEveryLine) {
    constexpr size_t kLimit = 4000;
    hr::Log::setFileLimit(kLimit);
    hr::Log::openFile(path);
    for (int i = 0; i < 1000; ++i) hr::Log::info("menu entered " + std::to_string(i));
    hr::Log::closeFile();

    EXPECT_TRUE(fs::exists(path + ".1"));
    EXPECT_TRUE(fs::exists(path + ".2"));
    EXPECT_FALSE(fs::exists(path + ".3"));
    size_t total = 0;
    for (const std::string& p : {path, path + ".1", path + ".2"}) {
        EXPECT_LT(fs::file_size(p), kLimit + 100) << p;  // the limit and at most the line that reached it
        total += fs::file_size(p);
    }
    EXPECT_LT(total, 3 * (kLimit + 100));

    std::vector<std::string> newest = linesOf(path);
    ASSERT_FALSE(newest.empty());
    for (const std::string& l : newest) EXPECT_TRUE(timed(l)) << l;
    EXPECT_NE(newest.back().find("menu entered 999"), std::string::npos) << "the newest lines are in the file itself";
    EXPECT_NE(linesOf(path + ".2").front().find("menu entered"), std::string::npos);
}

TEST_F(LogFile, EachStartIsMarkedAndAFileAlreadyFullIsRotatedFirst) {
    hr::Log::setFileLimit(1000);
    std::ofstream(path) << std::string(1500, 'x') << "\n";  // left by an earlier run
    hr::Log::openFile(path);
    hr::Log::info("first run");
    hr::Log::closeFile();
    hr::Log::openFile(path);
    hr::Log::info("second run");
    hr::Log::closeFile();

    EXPECT_EQ(fs::file_size(path + ".1"), 1501u);
    std::vector<std::string> lines = linesOf(path);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("[start] haulrush started, process "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("[info] first run"), std::string::npos);
    EXPECT_NE(lines[2].find("[start] haulrush started"), std::string::npos);
    EXPECT_NE(lines[3].find("[info] second run"), std::string::npos);
}

// A value from outside (a chunk name, an address, a player's name) cannot start a line of its own
// or reach the terminal as a control sequence.
TEST_F(LogFile, ControlCharactersInAMessageAreWrittenOutAndTheMessageStaysOneLine) {
    hr::Log::openFile(path);
    static const char kSaid[] = "icon \"a\nb\r\x1b[2J\x7f\t\0c\" refused";
    hr::Log::error(std::string(kSaid, sizeof kSaid - 1));
    hr::Log::closeFile();
    const std::string expected = "icon \"a\\nb\\r\\x1b[2J\\x7f\\t\\x00c\" refused";
    const std::vector<std::string> lines = linesOf(path);
    ASSERT_EQ(lines.size(), 2u);  // the start line and the message
    EXPECT_TRUE(lines[1].ends_with("[error] " + expected)) << lines[1];
    EXPECT_EQ(capture.count(expected), 1);
}

TEST_F(LogFile, ALinkOrAPipeInThePlaceOfTheLogIsNotWrittenThrough) {
    const std::string target = hr::files::dataPath("elsewhere.txt");
    std::ofstream(target) << "keep\n";
    fs::create_symlink(target, path);
    hr::Log::openFile(path);  // a pipe would block here; a link would write into the target
    hr::Log::info("hello");
    hr::Log::closeFile();
    EXPECT_EQ(linesOf(target), std::vector<std::string>{"keep"});
    EXPECT_TRUE(capture.contains("is not a regular file (a link, a pipe or a device); logging to stderr only"));

    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    hr::Log::openFile(path);
    hr::Log::info("hello");
    hr::Log::closeFile();
    EXPECT_EQ(capture.count("the log file " + path +
                            " is not a regular file (a link, a pipe or a device); logging to stderr only"),
              2);
}

}  // namespace
