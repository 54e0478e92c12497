// haulrush's command line: every bad value is a clear message and exit status 2, options that need
// a window refuse to run without a display, and with no display and nothing asked the game plays its
// headless demo and ends. The binary runs as a child with no display in its environment.
#include "shell/command_line.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/script/script_runner.h"
#include "support/test_names.h"

namespace {

// Holds how one child run ended and what it printed. `status` is the exit status, or 128 plus the
// signal number when a signal ended the run, and stays -1 until haulrush() fills it in.
struct ChildRun {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a run that left no output fails the
// caller's text search instead of throwing here.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Runs haulrush with `args` and no display; returns its exit status and what it printed.
ChildRun haulrush(const std::vector<std::string>& args) {
    // Every call uses the same two files. Opening them with "w" empties them first, so a run never
    // sees the text of the one before it, but two calls at once in one data folder would mix their
    // output.
    const std::string out = hr::files::dataDir() + "/child.out", err = hr::files::dataDir() + "/child.err";
    pid_t pid = ::fork();
    if (pid == 0) {
        // Between fork and exec the child is a copy of the test process, so it leaves with _exit,
        // which skips the exit handlers and stream buffers it inherited. Status 126 marks a failed
        // redirection and 127 a failed exec, both apart from the 2 that the refusals expect.
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(126);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        // The pointers refer to strings in `args`, which live until execv replaces the process.
        // execv wants non-const pointers, hence the casts.
        std::vector<char*> argv{const_cast<char*>(HR_HAULRUSH_BIN)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        ::execv(HR_HAULRUSH_BIN, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildRun r;
    // A child ended by SIGABRT (6) gives 134, so a crash cannot pass for the refusal status 2.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

// One refused command line. `message` leaves out the "haulrush: " prefix, which the test adds, and
// may be just the start of the printed line, since the test searches for it as a substring.
struct BadOption {
    std::string name;
    std::vector<std::string> args;
    std::string message;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const BadOption& c, std::ostream* os) { *os << c.name; }

class CommandLineRefuses : public ::testing::TestWithParam<BadOption> {};

TEST_P(CommandLineRefuses, WithAClearMessageAndStatusTwo) {
    std::vector<std::string> args = GetParam().args;
    // The test's own data folder goes first, ahead of the row's options, so in the row
    // `data_dir_empty` the empty folder is the second --data-dir on the line.
    args.insert(args.begin(), {"--data-dir", hr::files::dataDir()});
    ChildRun r = haulrush(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("haulrush: " + GetParam().message), std::string::npos) << r.err;
}

// The upper bound is 2^64 - 1; the row `seed_past_64_bits` passes exactly one more.
const std::string kSeed = "--seed needs a whole number from 0 to 18446744073709551615";
const std::string kSeconds = "--seconds needs a number of seconds from 0 to 604800";
const std::string kFrames = "--bench-frames needs a number of frames from 1 to 1000000";

// Rows cover malformed values, values just outside a range, missing values, and options that are
// valid alone but not in that combination. The last argument turns each row's name into a test
// name, which has to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    BadValues, CommandLineRefuses,
    ::testing::Values(
        BadOption{"seed_word", {"--seed", "x"}, kSeed}, BadOption{"seed_negative", {"--seed", "-1"}, kSeed},
        BadOption{"seed_past_64_bits", {"--seed", "18446744073709551616"}, kSeed},
        BadOption{"seed_trailing", {"--seed", "12ab"}, kSeed}, BadOption{"seconds_word", {"--seconds", "x"}, kSeconds},
        BadOption{"seconds_negative", {"--seconds", "-1"}, kSeconds},
        BadOption{"seconds_nan", {"--seconds", "nan"}, kSeconds},
        BadOption{"seconds_huge", {"--seconds", "1e300"}, kSeconds},
        BadOption{"frames_negative", {"--bench-frames", "-3"}, kFrames},
        BadOption{"frames_zero", {"--bench-frames", "0"}, kFrames},
        BadOption{"frames_fraction", {"--bench-frames", "2.5"}, kFrames},
        BadOption{"level_past_the_last", {"--level", "14"}, "--level needs a level from 0 to 13"},
        BadOption{"ads_fill_word", {"--ads-fill", "x"}, "--ads-fill takes a number from 0 to 1"},
        BadOption{"value_missing", {"--seconds"}, "--seconds needs a value"},
        BadOption{
            "keep_progress_without_autoplay", {"--headless", "--keep-progress"}, "--keep-progress needs --autoplay"},
        BadOption{"screenshot_without_display",
                  {"--screenshot", "shot.png"},
                  "--screenshot needs a window, and there is no display"},
        BadOption{"bench_frames_without_display",
                  {"--bench-frames", "10"},
                  "--bench-frames needs a window, and there is no display"},
        BadOption{"fullscreen_without_display",
                  {"--headless", "--fullscreen"},
                  "--fullscreen needs a window, and there is no display"},
        BadOption{"data_dir_empty", {"--data-dir", ""}, "--data-dir needs a folder"},
        BadOption{"script_empty", {"--script", ""}, "--script needs a file"},
        BadOption{"script_a_folder", {"--script", "/"}, "cannot read script /: it is not a regular file"},
        BadOption{
            "script_a_device", {"--script", "/dev/zero"}, "cannot read script /dev/zero: it is not a regular file"},
        BadOption{"window_trailing", {"--window", "1280x720junk"}, "--window needs WxH"},
        BadOption{"window_signed", {"--window", "+1280x720"}, "--window needs WxH"},
        BadOption{"level_without_autoplay", {"--level", "3"}, "--level has no effect without --autoplay"},
        BadOption{"mode_without_autoplay", {"--mode", "tow"}, "--mode has no effect without --autoplay"},
        BadOption{"level_and_all_levels",
                  {"--autoplay", "--level", "1", "--all-levels"},
                  "--level and --all-levels both choose the levels; give one"},
        BadOption{"seconds_with_autoplay",
                  {"--autoplay", "--seconds", "5"},
                  "--seconds has no effect with --autoplay, which ends the run itself"}),
    [](const ::testing::TestParamInfo<BadOption>& info) { return test::caseName(info.param.name); });

TEST(CommandLine, ADataDirThatCannotBeUsedIsAnError) {
    const std::string base = hr::files::dataDir();
    std::ofstream(base + "/a-file") << "x";
    std::filesystem::create_directories(base + "/blocked/settings.db");  // a folder where the store goes
    // Three different failures: the path is a file, its parent is a file so no folder can be made
    // below it, and the folder is fine but settings.db inside it is a folder.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {base + "/a-file", "--data-dir " + base + "/a-file cannot be used (no writable folder there)"},
        {base + "/a-file/below", "--data-dir " + base + "/a-file/below cannot be used (cannot create it)"},
        {base + "/blocked",
         "--data-dir " + base + "/blocked cannot be used: a folder is in the place of the save file"},
    };
    for (const auto& [dir, message] : cases) {
        ChildRun r = haulrush({"--data-dir", dir, "--seconds", "0"});
        EXPECT_EQ(r.status, 2) << dir;
        EXPECT_NE(r.err.find("haulrush: " + message), std::string::npos) << r.err;
    }
}

TEST(CommandLine, AScriptOverItsSizeLimitIsRefused) {
    const std::string big = hr::files::dataDir() + "/big.hrs";
    // One byte past the limit, the smallest size that must be refused. The expected message spells
    // the limit out as 1048576, so a change to kMaxScriptBytes has to be made there too.
    std::ofstream(big) << std::string(hr::ScriptRunner::kMaxScriptBytes + 1, '#');
    ChildRun r = haulrush({"--data-dir", hr::files::dataDir(), "--script", big});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("haulrush: cannot read script " + big + ": it is larger than 1048576 bytes"),
              std::string::npos)
        << r.err;
}

// A limit on file size (ulimit -f) is a full disk to the game: it says so and ends with its error
// status, rather than being killed by the limit's signal.
TEST(CommandLine, AFileSizeLimitIsTheFullDiskPathNotADeath) {
    // This test forks by itself because the limit has to be set in the child, between fork and
    // exec, where it leaves the test process alone.
    const std::string dir = hr::files::dataDir() + "/limited";
    const std::string err = hr::files::dataDir() + "/limited.err";
    pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(126);
        ::signal(SIGXFSZ, SIG_DFL);
        // Soft and hard limit are both 1024 bytes and carry over exec. The signal goes back to its
        // default first because an ignored signal stays ignored across exec, which would hide a
        // death by it. The limit also covers the redirected stderr, so the message must fit in it.
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::execl(HR_HAULRUSH_BIN, HR_HAULRUSH_BIN, "--data-dir", dir.c_str(), "--seconds", "0",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Checked before the exit status, since WEXITSTATUS means something only for a child that
    // exited by itself.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(slurp(err).find("cannot be used: the disk is full"), std::string::npos) << slurp(err);
}

TEST(CommandLine, WithNoDisplayAndNothingAskedTheDemoPlaysLevelZeroAndEnds) {
    // Naming a data folder does not count as asking for something: the demo still starts, with its
    // notice on stderr and the level's result on stdout.
    ChildRun r = haulrush({"--data-dir", hr::files::dataDir()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("no display: the autopilot plays level 0 headless"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("level 0: completed"), std::string::npos) << r.out;
}

TEST(CommandLineNumbers, TakeOnlyAWholeValueInRange) {
    long long n = 0;
    EXPECT_TRUE(command_line::wholeNumber("-3", -5, 5, n));
    EXPECT_EQ(n, -3);
    // "6" is well formed but above the maximum of 5; the others fail on their form, such as a
    // space, a plus sign, a hex prefix or an exponent.
    for (const char* bad : {"", " 1", "1 ", "+1", "6", "0x1", "1e1"})
        EXPECT_FALSE(command_line::wholeNumber(bad, -5, 5, n)) << '"' << bad << '"';
    uint64_t s = 0;
    // The largest seed does not fit the signed `long long` that wholeNumber fills, so seeds are
    // read into an unsigned 64-bit value.
    EXPECT_TRUE(command_line::seed("18446744073709551615", s));
    EXPECT_EQ(s, UINT64_MAX);
    double d = 0;
    EXPECT_TRUE(command_line::number("2.5", 0, 10, d));
    // 2.5 is exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(d, 2.5);
    for (const char* bad : {"inf", "-0.5", "10.01", "1,5"}) EXPECT_FALSE(command_line::number(bad, 0, 10, d)) << bad;
}

}  // namespace
