/*
 * Drives scripts that wait for the network to fall quiet, frame by frame. Each test builds a world
 * and a runner, registers the net commands with a limit for the wait, loads a script and then
 * alternates beforeFrame with a world frame until the runner has no more to do. The exit status,
 * the frame counter and the text the runner wrote show how the wait ended.
 */
#include "platform/net/net_script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/net/http.h"
#include "platform/script/script_runner.h"
#include "support/http_server.h"

namespace {

// Runs the script to its end; returns the exit status.
int run(hr::World& world, hr::ScriptRunner& runner, int maxFrames = 100000) {
    // The cap ends the loop for a script that never finishes; at 1/60 s a frame, 100000 frames are
    // about 1667 s of game time.
    for (int i = 0; i < maxFrames && runner.beforeFrame(world); ++i) world.frame(1.0 / 60);
    return runner.exitStatus();
}

TEST(NetScript, WaitNetReturnsTenQuietFramesAfterTheLastFetchEnded) {
    test::HttpServer server;
    server.serve("/a", "a");
    hr::World world;
    auto fetch = world.system<hr::Http>().get(server.url("/a"));
    hr::ScriptRunner runner;
    std::ostringstream out;
    runner.setOutput(out);
    hr::registerNetScript(runner, 5);
    runner.load("wait-net\nquit\n");
    uint64_t doneAt = 0;
    while (runner.beforeFrame(world)) {
        world.frame(1.0 / 60);
        // Keeps the count of the first frame after which the fetch was done; later frames leave it
        // alone.
        if (fetch->done() && !doneAt) doneAt = hr::Time::frameCount();
    }
    EXPECT_EQ(runner.exitStatus(), 0) << out.str();
    EXPECT_TRUE(fetch->ok());
    EXPECT_EQ(hr::Time::frameCount() - doneAt, uint64_t(hr::kNetQuietFrames));
}

TEST(NetScript, WaitNetWithNothingInFlightRunsTenFrames) {
    hr::World world;
    hr::ScriptRunner runner;
    hr::registerNetScript(runner, 5);
    runner.load("wait-net\n");
    EXPECT_EQ(run(world, runner), 0);
    // The counter is compared as it stands, so this relies on it starting from zero with the new
    // world.
    EXPECT_EQ(hr::Time::frameCount(), uint64_t(hr::kNetQuietFrames));
}

TEST(NetScript, WaitNetIsAScriptErrorWhileTheNetworkStaysBusyOrWithAnArgument) {
    test::SilentServer silent;
    for (const char* script : {"wait-net\n", "wait-net 5\n"}) {
        SCOPED_TRACE(script);
        hr::World world;
        hr::HttpLimits slow;
        // Far longer than the 0.2 wait limit below, so the request is still in flight when the
        // command gives up.
        slow.totalTimeoutSeconds = 30;
        auto fetch = world.system<hr::Http>().get(silent.url("/never"), slow);
        hr::ScriptRunner runner;
        std::ostringstream out;
        runner.setOutput(out);
        hr::registerNetScript(runner, 0.2);
        runner.load(script);
        EXPECT_EQ(run(world, runner), 2);
        EXPECT_NE(out.str().find("ERROR line 1: wait-net"), std::string::npos) << out.str();
    }
}

}  // namespace
