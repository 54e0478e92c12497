#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/files.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The engine log stays in memory during tests (LogCapture reads it); HR_TEST_LOG=1 echoes it.
    const char* echo = std::getenv("HR_TEST_LOG");
    hr::Log::setEcho(echo && *echo == '1');
    // Each test process gets a data directory of its own, so parallel runs never share files and
    // nothing touches the player's real data.
    std::string tmpl = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/haulrush-test-XXXXXX";
    if (char* dir = mkdtemp(tmpl.data())) {
        hr::files::setDataDir(dir);
        setenv("HAULRUSH_DATA_DIR", dir, 1);
    }
    return RUN_ALL_TESTS();
}
