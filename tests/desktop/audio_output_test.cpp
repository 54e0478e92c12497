// The window's sound output comes from the sound module; without it (or without OpenAL) the window
// plays on silent after one logged error.
#include "desktop/audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/files.h"
#include "platform/core/game_object.h"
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

// The player hands a clip to OpenAL once, as 16-bit samples, and then lets the clip's own float
// samples go: a second copy of every sound is kept nowhere (the clip makes them again if asked).
TEST(AudioOutput, AClipOpenAlHoldsKeepsNoSamplesOfItsOwn) {
    const char* before = std::getenv("ALSOFT_DRIVERS");
    const std::string saved = before ? before : "";
    setenv("ALSOFT_DRIVERS", "null", 1);  // OpenAL's device that plays to nowhere
    auto output = desktop::openAudioOutput();
    before ? setenv("ALSOFT_DRIVERS", saved.c_str(), 1) : unsetenv("ALSOFT_DRIVERS");
    // OpenAL reads its drivers once a process: run after another test opened it, this finds none.
    if (output->silent()) GTEST_SKIP() << "OpenAL gave no device";
    int made = 0;
    auto clip = std::make_shared<hr::AudioClip>("blip", 441, 44100, [&made] {
        ++made;
        return std::vector<float>(441, 0.5f);
    });
    hr::World world;
    hr::AudioSource& speaker = world.create("Speaker").addComponent<hr::AudioSource>();
    speaker.playOneShot(clip);
    output->update(world);
    ASSERT_EQ(made, 1) << "the clip was played";
    speaker.playOneShot(clip);
    output->update(world);
    EXPECT_EQ(made, 1) << "played again from OpenAL's copy";
    EXPECT_EQ(clip->samples(), std::vector<float>(441, 0.5f));
    EXPECT_EQ(made, 2) << "its own samples were let go and are made anew";
}

}  // namespace
