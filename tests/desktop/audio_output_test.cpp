// The window's sound output comes from the sound module; without it (or without OpenAL) the window
// plays on silent after one logged error.
#include "desktop/audio_output.h"

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/modules.h"
#include "platform/core/world.h"

namespace {

TEST(AudioOutput, WithoutTheSoundModuleTheWindowPlaysSilentAfterOneLoggedError) {
    if (hr::modules::oneProgram()) GTEST_SKIP() << "one program: the sound output is linked in";
    hr::LogCapture log;
    hr::modules::setFolder(hr::files::dataDir());  // holds no modules
    auto output = desktop::openAudioOutput();
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->silent());
    EXPECT_TRUE(log.contains("cannot open the audio module: " + hr::files::dataDir() + "/haulrush-audio.so"));
    EXPECT_TRUE(log.contains("no sound module: the game runs silent"));
    hr::World world;
    output->setPaused(true);
    output->update(world);
}

TEST(AudioOutput, TheSoundModuleGivesTheOpenAlPlayer) {
    hr::LogCapture log;
    auto output = desktop::openAudioOutput();
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(log.contains("cannot open the audio module")) << "the module beside the tests did not open";
    EXPECT_FALSE(log.contains("no sound module"));
    hr::World world;
    output->update(world);
}

}  // namespace
