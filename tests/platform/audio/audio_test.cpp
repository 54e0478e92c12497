/*
 * Steps a world by hand in fixed frames and checks what sources, the listener's volume, the
 * built-in sounds and lazily made clips report about themselves. The source tests mostly share one
 * speaker with a 0.25 s clip: a test starts playback, runs a counted number of frames and reads
 * the state back. Queued one-shots stay in the source until a test takes them or they expire. The
 * clip tests need no world and count calls of the generator to see when samples are made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sounds.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "support/probe.h"

namespace {

using hr::AudioClip;
using hr::AudioSource;

// A quarter-second clip of silence: long enough to watch it end, short enough to be exact.
std::shared_ptr<AudioClip> quarterSecond() { return AudioClip::create("q", std::vector<float>(11025, 0.0f), 44100); }

// gtest makes a fresh fixture for each test, so pitch, loop and queued sounds on the speaker do
// not carry over. The world owns the source; the pointer is only borrowed.
struct AudioFixture : testing::Test {
    hr::World world;
    AudioSource* source = nullptr;
    void SetUp() override {
        world.build([&](hr::World& w) { source = &w.create("speaker").addComponent<AudioSource>(quarterSecond()); });
        world.frame(test::kStep);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(test::kStep);
    }
};

TEST_F(AudioFixture, ClipStopsAfterItsLengthOverPitchUnlessItLoops) {
    // A step is 1/64 s, which floating point holds exactly. At pitch 2 the eighth frame brings the
    // clip to 8/64 * 2 = 0.25 s, and reaching the length already counts as the end.
    source->pitch = 2;
    source->play();
    EXPECT_TRUE(source->isPlaying());
    frames(7);  // 7/64 s at double speed: 0.21875 s of the clip
    EXPECT_TRUE(source->isPlaying());
    frames(1);  // 0.25 s of the clip: done
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->pitch = 1;
    // Playing again starts from zero: 20/64 = 0.3125 s less one length of 0.25 s leaves the 0.0625
    // s expected below.
    source->play();
    frames(20);  // 0.3125 s: wrapped once
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0625f, 1e-5f);
}

TEST_F(AudioFixture, PlaybackRunsOnRealTimeWhileTheGameIsHeld) {
    hr::Time::setTimeScale(0.0001f);
    source->play();
    // 16 steps are the clip's full 0.25 s of real time; in scaled time it would have moved only
    // 0.000025 s.
    frames(16);
    EXPECT_FALSE(source->isPlaying());
    // The scale is set through a static call, not on this fixture's world, so it is put back by
    // hand. EXPECT does not return on failure, so this line is still reached.
    hr::Time::setTimeScale(1);
}

TEST_F(AudioFixture, OneShotsWaitForTheFrontEndForTwoFramesAtMost) {
    auto chime = hr::sounds::checkpoint();
    source->volume = 0.5f;
    source->playOneShot(chime, 0.5f);
    source->playOneShot(nullptr);  // ignored
    ASSERT_EQ(source->pendingOneShots().size(), 1u);
    // The source's volume and the shot's own are multiplied when it is queued: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(source->pendingOneShots()[0].volume, 0.25f);
    EXPECT_EQ(source->lastOneShot(), chime);
    EXPECT_EQ(source->playCount(), 1);
    frames(1);
    EXPECT_EQ(source->pendingOneShots().size(), 1u);  // a front end presenting now still gets it
    frames(1);
    EXPECT_TRUE(source->pendingOneShots().empty());  // nobody took it: dropped, not piled up

    source->playOneShot(chime);
    // Taking hands over the queue and empties it, so a shot is delivered once.
    EXPECT_EQ(source->takeOneShots().size(), 1u);
    EXPECT_TRUE(source->pendingOneShots().empty());
}

TEST_F(AudioFixture, DisabledOrInactiveSourceIsSilent) {
    source->loop = true;
    source->play();
    source->playOneShot(hr::sounds::click());
    // Deactivation stops the loop and drops the queue at once, with no frame in between.
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->pendingOneShots().empty());
    source->play();
    source->playOneShot(hr::sounds::click());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->pendingOneShots().empty());
    // The play and the one-shot made while active; the two calls after deactivation add nothing.
    EXPECT_EQ(source->playCount(), 2);
}

TEST(AudioSource, PlayOnAwakeStartsWhenTheSourceIsEnabled) {
    hr::World world;
    AudioSource* engine = nullptr;
    world.build([&](hr::World& w) {
        auto& truck = w.create("truck");
        // Inactive before the build ends, so the source is not enabled until the test activates
        // the truck.
        truck.setActive(false);
        engine = &truck.addComponent<AudioSource>(hr::sounds::engineLoop());
        engine->loop = true;
        engine->playOnAwake = true;
    });
    EXPECT_FALSE(engine->isPlaying());
    engine->gameObject().setActive(true);
    EXPECT_TRUE(engine->isPlaying());
}

TEST(AudioListener, MasterVolumeIsClampedAndBelongsToItsWorld) {
    {
        hr::World world;
        EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 1);
        hr::AudioListener::setVolume(0.35f);
        EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0.35f);
        hr::AudioListener::setVolume(3);
        EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 1);
        hr::AudioListener::setVolume(-1);
        EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 0);
    }
    // The first world is gone by now, and its last volume of 0 went with it.
    hr::World next;
    EXPECT_FLOAT_EQ(hr::AudioListener::volume(), 1);
}

TEST(Sounds, EveryClipIsAudibleAndNeverClips) {
    for (const auto* c :
         {&hr::sounds::click(), &hr::sounds::checkpoint(), &hr::sounds::engineLoop(), &hr::sounds::horn(),
          &hr::sounds::splash(), &hr::sounds::winSting(), &hr::sounds::loseSting(), &hr::sounds::music()}) {
        const auto& s = (*c)->samples();
        // ASSERT, because the mean below divides by the sample count.
        ASSERT_FALSE(s.empty()) << (*c)->name();
        double energy = 0;
        float peak = 0;
        for (float v : s) {
            energy += double(v) * v;
            peak = std::max(peak, std::fabs(v));
        }
        // Root mean square, so one loud sample in a nearly silent clip is not enough to pass.
        EXPECT_GT(std::sqrt(energy / double(s.size())), 0.02) << (*c)->name();
        EXPECT_LE(peak, 0.9f) << (*c)->name();
        EXPECT_EQ((*c)->sampleRate(), 44100);
    }
    EXPECT_EQ(&hr::sounds::click(), &hr::sounds::click());  // made once
}

TEST(Sounds, LoopsJoinTheirEndToTheirStartWithoutAJump) {
    for (const auto* c : {&hr::sounds::engineLoop(), &hr::sounds::music()}) {
        const auto& s = (*c)->samples();
        // The step from the last sample back to the first is no bigger than a typical step inside.
        float wrap = std::fabs(s.front() - s.back());
        float typical = 0;
        // The largest step between neighbours, not an average: the seam may be as steep as the
        // steepest place inside.
        for (size_t i = 1; i < s.size(); ++i) typical = std::max(typical, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(wrap, typical) << (*c)->name();
    }
}

}  // namespace

TEST(AudioClip, ALazyClipKnowsItsLengthAndIsMadeOnceWhenFirstRead) {
    int made = 0;
    hr::AudioClip clip("lazy", 44100 / 2, 44100, [&made] {
        ++made;
        return std::vector<float>(100, 3.0f);  // short and too loud: padded and clamped
    });
    // 22050 samples at 44100 a second, known from the declared count without running the
    // generator.
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_EQ(made, 0);
    ASSERT_EQ(clip.samples().size(), size_t(44100 / 2));
    EXPECT_EQ(clip.samples()[0], 1.0f);
    EXPECT_EQ(clip.samples().back(), 0.0f);
    EXPECT_EQ(made, 1);
}

// Once the sound output holds its own copy, a clip that can make its samples again lets them go;
// it reads the same when asked again, and one given its samples keeps them.
TEST(AudioClip, ReleasedSamplesAreMadeAgainTheSameAndGivenOnesAreKept) {
    int made = 0;
    hr::AudioClip lazy("lazy", 300, 44100, [&made] {
        ++made;
        std::vector<float> s(300);
        for (size_t i = 0; i < s.size(); ++i) s[i] = float(i % 7) / 7.0f;
        return s;
    });
    // Kept as a copy, so the old values are still there to compare after the release.
    const std::vector<float> first = lazy.samples();
    lazy.releaseSamples();
    EXPECT_EQ(lazy.samples(), first);
    // One call for the first read and one for the read after the release.
    EXPECT_EQ(made, 2);
    EXPECT_FLOAT_EQ(lazy.length(), 300.0f / 44100.0f);

    AudioClip given("given", std::vector<float>(50, 0.25f));
    given.releaseSamples();
    EXPECT_EQ(given.samples(), std::vector<float>(50, 0.25f));
}
