/*
 * Feeds short scripts to hr::ScriptRunner and checks its exit status, its printed lines and what
 * the commands did to input, settings and time. A script advances through beforeFrame: while that
 * returns true the test runs one frame of 1/60 s and asks again, and afterwards exitStatus gives
 * the result. Status 0 means the script passed, 1 that an expect failed, 2 that a line could not
 * be carried out. Settings, time and held input carry over between runs inside a test, so a later
 * script sees what an earlier one left. One test goes through the game's command line instead.
 */
#include "platform/script/script_runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/audio/audio_listener.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/open_url.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "support/playtest_run.h"

namespace {

// One stream collects the output of every run in a test, so consecutive scripts add up: the store
// test compares the lines of two runs at once.
struct ScriptFixture : ::testing::Test {
    hr::World world;
    hr::ScriptRunner runner;
    std::ostringstream out;

    void SetUp() override {
        world.registerScene(0, "Test", [](hr::World& w) {
            auto& panel = w.create("Panel");
            w.create("Button", panel);
            // Inactive but still a child: scripts reach it by path to read active = false, and it
            // is child 1 of Panel, after Button at 0.
            w.create("Hidden", panel).setActive(false);
        });
        world.loadSceneNow(0);
        runner.setOutput(out);
        // Settings are reached through static functions and outlast the fixture; a Coins or K left
        // by another test would spoil checks that start from a missing key.
        hr::Settings::deleteAll();
    }
    /// Runs the script to its end, one engine frame per request; returns the exit status.
    int run(const std::string& text, int maxFrames = 100000) {
        // The frame cap keeps an endless script from hanging the test. If it is reached, the
        // status returned is that of an unfinished script.
        runner.load(text);
        while (runner.beforeFrame(world) && maxFrames-- > 0) world.frame(1.0 / 60.0);
        return runner.exitStatus();
    }
};

TEST_F(ScriptFixture, ExpectsPrintAndCompareNumbersAsNumbers) {
    EXPECT_EQ(run("# a comment\n\nset float Vol 0.35\nexpect float Vol = 0.350\nprint scene\nexpect active "
                  "Panel/Hidden = false\n"),
              0);
    // Comments, blank lines and set print nothing. A passing expect prints the value it found,
    // hence 0.35 although the script wrote 0.350.
    EXPECT_EQ(out.str(), "float Vol = 0.35\nscene = 0 Test\nactive Panel/Hidden = false\n");
}

TEST_F(ScriptFixture, FailedExpectGoesOnAndExitsOne) {
    // A missing int reads as 0, so the first expect fails. The script goes on, the last expect
    // passes, and the status still stays 1.
    EXPECT_EQ(run("expect int Coins = 5\nset int Coins 5\nexpect int Coins = 5\n"), 1);
    EXPECT_NE(out.str().find("FAIL line 1: int Coins = 0, expected 5\n"), std::string::npos);
    EXPECT_NE(out.str().find("int Coins = 5\n"), std::string::npos);
}

TEST_F(ScriptFixture, ScriptErrorsStopWithExitTwoAndTheLineNumber) {
    // The pointer lines break one rule each: ID 0 is below 1, down lacks its Y, up takes no
    // coordinates, and x is no ID. The axis line leaves its quote open.
    const char* cases[] = {
        "frames 1\nfly away\n", "print nonsense\n",   "key nokey down\n",   "expect active Nowhere = true\n",
        "pointer 0 down 1 2\n", "pointer 1 down 5\n", "pointer 1 up 3 4\n", "pointer x down 1 2\n",
        "axis \"Mouse X 1\n"};
    for (const char* c : cases) {
        // A new runner and stream per case, so an error from one script cannot pass for the next
        // one's.
        hr::ScriptRunner fresh;
        std::ostringstream o;
        fresh.setOutput(o);
        fresh.load(c);
        while (fresh.beforeFrame(world)) world.frame(1.0 / 60.0);
        EXPECT_EQ(fresh.exitStatus(), 2) << c;
        EXPECT_NE(o.str().find("ERROR line"), std::string::npos) << c;
    }
}

TEST_F(ScriptFixture, NumbersTheCommandCannotHoldAreErrorsAndNothingIsStored) {
    // The integers lie just past an end of the range or use a form that is refused: 1e3 is whole,
    // yet not written as an integer. 1e300 fits a double but not a float, whose limit is about
    // 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {"set int K 3000000000", "set int needs a whole number from -2147483648 to 2147483647"},
        {"set int K -2147483649", "set int needs a whole number from -2147483648 to 2147483647"},
        {"set int K 1.9", "set int needs a whole number from -2147483648 to 2147483647"},
        {"set int K 1e3", "set int needs a whole number from -2147483648 to 2147483647"},
        {"set float K 1e300", "set float needs a number a float can hold"},
        {"frames 1e12", "frames needs a count from 0 to 10000000"},
        {"frames 2.5", "frames needs a count from 0 to 10000000"},
        {"wait 1e300", "wait needs seconds from 0 to 86400"},
        {"axis Horizontal 1e300", "axis value must be a number or off"},
        {"pointer 1 down 1e300 0", "pointer needs ID (1-10) down|move X Y, or ID up"},
    };
    for (const auto& [line, message] : cases) {
        hr::ScriptRunner fresh;
        std::ostringstream o;
        fresh.setOutput(o);
        fresh.load(std::string("frames 0\n") + line + "\n");
        while (fresh.beforeFrame(world)) world.frame(1.0 / 60.0);
        EXPECT_EQ(fresh.exitStatus(), 2) << line;
        EXPECT_EQ(o.str(), std::string("ERROR line 2: ") + message + "\n");
        // The refusal has to come before the store: a clamped or truncated K would show up here.
        EXPECT_FALSE(hr::Settings::hasKey("K")) << line;
    }
    // The ends of the ranges are taken.
    EXPECT_EQ(
        run("set int K -2147483648\nexpect int K = -2147483648\nset int K 2147483647\nexpect int K = 2147483647\n"), 0);
}

TEST_F(ScriptFixture, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // EF BB BF is the byte order mark in UTF-8. A hex escape takes in every hex digit that
    // follows, so this literal works because the script starts with s; a first letter from a to f
    // would need a split string.
    EXPECT_EQ(run("\xEF\xBB\xBFset int K 5\nexpect int K = 5\n"), 0) << out.str();
}

TEST_F(ScriptFixture, StoreQueryTellsWhetherProgressIsSaved) {
    EXPECT_EQ(run("expect store = saving\n"), 0);
    // Opening fails because the folder does not exist, yet the script below still runs and reports
    // the reason with status 0.
    EXPECT_FALSE(hr::Settings::open(::testing::TempDir() + "/no-such-folder/settings.db"));
    EXPECT_EQ(run("print store\n"), 0);
    // The state left by the failed open would otherwise outlive this test.
    hr::Settings::close();
    EXPECT_EQ(out.str(), "store = saving\nstore = not saving: the data folder is missing\n");
}

TEST_F(ScriptFixture, WaitRunsFramesForRealSecondsAndKeysReachInput) {
    uint64_t before = hr::Time::frameCount();
    EXPECT_EQ(run("key space down\nframes 1\nwait 0.5\n"), 0);
    // One frame from frames 1 plus 0.5 s x 60 = 30 from wait. The counter runs on across tests, so
    // the difference is compared.
    EXPECT_EQ(hr::Time::frameCount() - before, 31u);
    EXPECT_TRUE(world.input().keyHeld(hr::Key::Space));
    EXPECT_EQ(run("axis Horizontal -1\nframes 1\n"), 0);
    EXPECT_FLOAT_EQ(hr::Input::getAxis("Horizontal"), -1.0f);
    // Names with a space are quoted.
    EXPECT_EQ(run("axis \"Mouse ScrollWheel\" 0.1\naxis \"Mouse X\" -0.5\nframes 1\n"), 0);
    EXPECT_FLOAT_EQ(hr::Input::getAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_FLOAT_EQ(hr::Input::getAxis("Mouse X"), -0.5f);
    // An axis value holds across runs until off releases it; the axis then reads 0 again.
    EXPECT_EQ(run("axis \"Mouse ScrollWheel\" off\nframes 1\n"), 0);
    EXPECT_EQ(hr::Input::getAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(ScriptFormat, FloatsPrintInTheShortestFormThatReadsBack) {
    EXPECT_EQ(hr::ScriptRunner::formatFloat(1.0f), "1");
    // 0.35f is really about 0.34999999404, but 0.35 is the shortest text that parses back to the
    // same float.
    EXPECT_EQ(hr::ScriptRunner::formatFloat(0.35f), "0.35");
    EXPECT_EQ(hr::ScriptRunner::formatFloat(0.0001f), "0.0001");
    EXPECT_EQ(hr::ScriptRunner::formatFloat(-2.5f), "-2.5");
}

TEST(HeadlessRunner, RunsAScriptFromTheCommandLineAndReportsItsStatus) {
    test::DataDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string script = dir.path() + "/t.hrs";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(script) << "print scene\nexpect int Missing = 1\n";
    const test::Played r = test::runGame("--headless --script " + script, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("scene = 0 "), std::string::npos);
    EXPECT_NE(r.out.find("FAIL line 2: int Missing = 0, expected 1"), std::string::npos);
}

TEST_F(ScriptFixture, PointersAreFingersHeldTogetherAtScreenshotCoordinates) {
    EXPECT_EQ(run("pointer 1 down 100 20\npointer 2 down 1200 700\nframes 1\npointer 2 move 1000 600\nframes 1\n"), 0);
    auto held = world.input().pointers();
    ASSERT_EQ(held.size(), 2u);
    // Scripts count y from the top of the 720 px screen: 720 - 20 = 700 here, and 720 - 600 = 120
    // for the second finger after its move.
    EXPECT_EQ(held[0].position, (hr::Vec2{100, 700}));  // the engine's origin is the bottom left
    EXPECT_EQ(held[1].position, (hr::Vec2{1000, 120}));
    EXPECT_TRUE(world.input().mouseHeld(0));  // the first finger also taps the UI
    EXPECT_EQ(run("pointer 1 up\npointer 2 up\nframes 2\n"), 0);
    EXPECT_TRUE(world.input().pointers().empty());
    EXPECT_FALSE(world.input().mouseHeld(0));
}

}  // namespace

// What QA reads beyond objects and settings: the master volume, the addresses opened and the log,
// entry by entry, and an object's children in order.
struct ScriptInspection : ScriptFixture {};

TEST_F(ScriptInspection, ReadsTheVolumeTheOpenedAddressesTheLogAndChildrenByIndex) {
    // Must exist before the log calls below, since it collects the entries the script counts.
    hr::LogCapture log;
    hr::AudioListener::setVolume(0.25f);
    hr::openUrl("https://example.com/a");
    hr::openUrl("https://example.com/b");
    hr::Log::info("promo: fetched 3 games");
    hr::Log::warning("slow answer");
    // Index -1 means the last entry. With a level the log list is filtered, so info has one entry,
    // while plain log ends with the warning.
    int status =
        run("expect volume = 0.25\n"
            "expect count urls = 2\n"
            "expect entry urls 0 = https://example.com/a\n"
            "expect entry urls -1 = https://example.com/b\n"
            "expect count log info = 1\n"
            "expect entry log info 0 = promo: fetched 3 games\n"
            "expect entry log -1 = slow answer\n"
            "expect count children Panel = 2\n"
            "expect entry children Panel 1 = Hidden\n");
    EXPECT_EQ(status, 0) << out.str();
}

TEST_F(ScriptInspection, ABadListOrIndexIsAScriptErrorThatSaysWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"print entry urls 0", "entry 0 of urls: the list has 0 entries"},
        {"print count nowhere", "unknown list nowhere"},
        {"print entry log info", "entry needs LIST N"},
        {"print count log chatter", "log lists are info, warning or error"},
        {"print count children Nowhere", "no object at Nowhere"},
        {"wait-wall soon", "wait-wall needs seconds"},
    };
    for (auto [script, message] : cases) {
        hr::ScriptRunner fresh;
        std::ostringstream o;
        fresh.setOutput(o);
        fresh.load(script);
        while (fresh.beforeFrame(world)) world.frame(1.0 / 60.0);
        EXPECT_EQ(fresh.exitStatus(), 2) << script;
        EXPECT_NE(o.str().find(message), std::string::npos) << o.str();
    }
}

// Headless frames run far faster than the wall clock: wait-wall holds the script for wall time,
// whatever the game's clock does meanwhile.
TEST_F(ScriptInspection, WaitWallWaitsForTheWallClockNotTheGameClock) {
    const auto start = std::chrono::steady_clock::now();
    const double gameStart = hr::Time::unscaledTime();
    // The default cap of 100000 frames would be used up within 0.2 s if a frame took under 2
    // microseconds, so this run gets about a billion.
    EXPECT_EQ(run("wait-wall 0.2\n", 1 << 30), 0) << out.str();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(wall, 0.2);
    EXPECT_GT(hr::Time::unscaledTime(), gameStart) << "frames ran meanwhile";
}
