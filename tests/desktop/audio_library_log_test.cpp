// The sound libraries' own messages end up in the game's log at debug level, not on stderr.

#include "desktop/audio_library_log.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/log.h"

namespace {

TEST(AudioLibraryLog, WhatACallWritesToStderrBecomesDebugLinesOfTheLog) {
    hr::LogCapture log;
    testing::internal::CaptureStderr();
    // The text splits at its newlines into three pieces: the blank middle one makes no log line,
    // and the last is logged although no newline ends it, which gives two entries.
    desktop::AudioLibraryLog::quietly(
        [] { std::fprintf(stderr, "AL lib: (EE) no device\n\nsecond line without newline"); });
    // Written once quietly has returned, so finding exactly this text in the capture shows that
    // stderr is connected again.
    std::fprintf(stderr, "after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, hr::LogLevel::Debug);
    EXPECT_EQ(log.lines()[0].text, "openal: AL lib: (EE) no device");
    EXPECT_EQ(log.lines()[1].text, "openal: second line without newline");
}

TEST(AudioLibraryLog, DebugLinesNeverEchoToStderr) {
    hr::LogCapture log;
    // With echo off the debug line would be missing anyway, so echo is on and the info line proves
    // it works.
    hr::Log::setEcho(true);
    testing::internal::CaptureStderr();
    hr::Log::debug("library chatter");
    hr::Log::info("the game speaks");
    std::string err = testing::internal::GetCapturedStderr();
    hr::Log::setEcho(false);
    EXPECT_EQ(err.find("library chatter"), std::string::npos);
    EXPECT_NE(err.find("the game speaks"), std::string::npos);
}

}  // namespace
