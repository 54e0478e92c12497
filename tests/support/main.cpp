#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/process_statics.h"

namespace {

// Every test gets a data directory of its own, so tests never see each other's files (caches,
// stores) whether ctest runs them one per process or the binary runs them all, and nothing touches
// the player's real data. It is removed when the test ends (a suite run used to leave thousands
// behind, some with a menu's worth of cached pictures), except for a failed test, whose files are
// kept and named, or when HR_KEEP_TEST_DATA is set.
class FreshDataDirectory : public testing::EmptyTestEventListener {
    std::string dir_;
    void OnTestStart(const testing::TestInfo&) override {
        dir_.clear();
        std::string tmpl =
            std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/haulrush-test-XXXXXX";
        if (char* dir = mkdtemp(tmpl.data())) {
            dir_ = dir;
            hr::files::setDataDir(dir);
            setenv("HAULRUSH_DATA_DIR", dir, 1);
        }
    }
    void OnTestEnd(const testing::TestInfo& info) override {
        if (dir_.empty()) return;
        if (info.result()->Failed() || std::getenv("HR_KEEP_TEST_DATA")) {
            std::printf("the test's data directory is kept: %s\n", dir_.c_str());
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
};

// Every test starts from the values the program starts with: what an earlier test left in a
// process-wide static (a running level, a flag, the control type) is put back first, and a static
// whose reset does not bring it back fails the test that would have seen it.
class FreshProcessStatics : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        hr::ProcessStatic::resetAll();
        for (const std::string& name : hr::ProcessStatic::changed())
            ADD_FAILURE() << "process-wide static " << name << " keeps its value across the reset";
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The engine log stays in memory during tests (LogCapture reads it); HR_TEST_LOG=1 echoes it.
    const char* echo = std::getenv("HR_TEST_LOG");
    hr::Log::setEcho(echo && *echo == '1');
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDataDirectory);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessStatics);
    return RUN_ALL_TESTS();
}
