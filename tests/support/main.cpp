#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The engine log stays in memory during tests (LogCapture reads it); HR_TEST_LOG=1 echoes it.
    const char* echo = std::getenv("HR_TEST_LOG");
    hr::Log::setEcho(echo && *echo == '1');
    return RUN_ALL_TESTS();
}
