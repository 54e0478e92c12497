// What --bench-frames times: the steady frames of the scene the run reaches, not its loading screen
// nor the first frames of a scene.

#include "desktop/bench_window.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace {

struct BenchRun {
    hr::World world;
    desktop::BenchWindow bench;
    explicit BenchRun(int frames) : bench(frames) {
        world.registerScene(
            0, "Loading", [](hr::World&) {}, hr::SceneKind::LoadingScreen);
        world.registerScene(1, "Menu", [](hr::World&) {});
        world.registerScene(2, "Level", [](hr::World&) {});
    }
    /// `n` frames of `ms` each; true when the window filled on one of them.
    bool frames(int n, double ms) {
        bool full = false;
        for (int i = 0; i < n && !full; ++i) full = bench.add(world, ms / 1000.0, 0.5);
        return full;
    }
};

constexpr int kSettle = desktop::BenchWindow::kSettleFrames;

TEST(BenchWindow, CountsTheSteadyFramesOfTheSceneReachedAndNeverALoadingScreen) {
    BenchRun r(100);
    r.world.loadSceneNow(0);
    EXPECT_FALSE(r.frames(1000, 0.3)) << "a loading screen fills no window, however many frames it runs";
    r.world.loadSceneNow(1);
    EXPECT_FALSE(r.frames(kSettle, 50.0)) << "a scene's first frames (its uploads) are not counted";
    EXPECT_FALSE(r.frames(60, 10.0));
    r.world.loadSceneNow(2);  // the script moves on: the count starts again in the level
    EXPECT_FALSE(r.frames(kSettle + 99, 20.0));
    EXPECT_TRUE(r.frames(1, 20.0));
    EXPECT_EQ(r.bench.counted(), 100);
    EXPECT_NEAR(r.bench.framesPerSecond(), 50.0, 1e-9);
    EXPECT_NEAR(r.bench.cpuMsPerFrame(), 0.5, 1e-12);
    EXPECT_NEAR(r.bench.percentileMs(0.5), 20.0, 1e-9);
}

TEST(BenchWindow, ALevelStartedAgainStartsTheCountAgain) {
    BenchRun r(10);
    r.world.loadSceneNow(2);
    EXPECT_FALSE(r.frames(kSettle + 5, 10.0));
    r.world.loadSceneNow(2);
    EXPECT_FALSE(r.frames(kSettle + 9, 10.0));
    EXPECT_TRUE(r.frames(1, 10.0));
}

TEST(BenchWindow, PercentilesAreTheNearestRankOfTheCountedFrames) {
    BenchRun r(100);
    r.world.loadSceneNow(1);
    r.frames(kSettle, 1.0);
    for (int i = 1; i <= 100; ++i) r.bench.add(r.world, i / 1000.0, 0);
    EXPECT_NEAR(r.bench.percentileMs(0.5), 50.0, 1e-9);
    EXPECT_NEAR(r.bench.percentileMs(0.99), 99.0, 1e-9);
    EXPECT_NEAR(r.bench.percentileMs(1.0), 100.0, 1e-9);
}

}  // namespace
