// Drawn frames in a 1280 x 720 window, timed on the wall clock from one frame's start to its swap
// (a software rasteriser does most of the pixel work on its own threads). The baseline is a bare
// forward renderer of 500 lit, fogged cubes at the same size; the cases are the game's main menu as
// a returning player sees it, level 0 with the autopilot driving, and the renderer's demo scene
// (plain, and scaled to a level's size with 500 props more). Each case also reports frames per
// second. The render scale is the first start's automatic choice for the GPU, unless
// HAULRUSH_BENCH_RENDER_SCALE gives one. Without a display all are skipped. With
// HAULRUSH_BENCH_SHOTS=DIR each case writes its last frame there as PNG.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/scenes.h"
#include "desktop/bare_cubes.h"
#include "desktop/demo_scene.h"
#include "desktop/desktop_app.h"
#include "cargo/arena_game_play.h"
#include "qa/autopilot.h"
#include "platform/adnet/simulated_ad_display.h"
#include "platform/core/files.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "shell/keys.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::string shotPath(const char* name) {
    const char* dir = std::getenv("HAULRUSH_BENCH_SHOTS");
    return dir && *dir ? (std::filesystem::path(dir) / (std::string(name) + ".png")).string() : std::string();
}

/// The game's settings in a data directory of the bench's own, as a returning player left them.
void openBenchSettings() {
    static bool done = [] {
        auto dir = std::filesystem::temp_directory_path() / ("haulrush_render_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        hr::files::setDataDir(dir.string());
        hr::Settings::openDefault();
        if (const char* scale = std::getenv("HAULRUSH_BENCH_RENDER_SCALE"))
            hr::Settings::setFloat("hr.RenderScale", float(std::atof(scale)));
        return true;
    }();
    (void)done;
}

using Setup = std::function<bool(hr::World&, desktop::Session&)>;

void timeFrames(benchmark::State& state, const char* shot, const std::function<void(hr::World&)>& build,
                const Setup& setup) {
    if (!desktop::displayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    openBenchSettings();
    hr::World world;
    build(world);
    desktop::Options options;
    options.width = kWidth;
    options.height = kHeight;
    desktop::Session window(world, options);
    if (!window.ok()) {
        state.SkipWithError("the window did not open");
        return;
    }
    if (!setup(world, window)) {
        state.SkipWithError("the scene did not come up");
        return;
    }
    double wall = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        window.pollEvents();
        world.frame(1.0 / 60.0);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        wall += s;
    }
    desktop::Session::FrameStats st = window.lastFrame();
    state.counters["fps"] = wall > 0 ? double(state.iterations()) / wall : 0;
    state.counters["renderers"] = st.renderers;
    state.counters["draw_calls"] = st.drawCalls;
    state.SetLabel(window.driverName());
    if (std::string path = shotPath(shot); !path.empty()) window.saveScreenshot(path);
}

/// Runs frames until `ready` holds (at most `limit` frames).
bool framesUntil(hr::World& world, desktop::Session& window, int limit, const std::function<bool()>& ready) {
    for (int i = 0; i < limit; ++i) {
        if (ready()) return true;
        window.pollEvents();
        world.frame(1.0 / 60.0);
    }
    return ready();
}

void BM_BareCubes(benchmark::State& state) {
    if (!desktop::displayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    desktop::BareCubes cubes(kWidth, kHeight);
    if (!cubes.ok()) {
        state.SkipWithError("the window did not open");
        return;
    }
    for (int i = 0; i < 5; ++i) cubes.drawFrame();
    double wall = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        cubes.drawFrame();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        wall += s;
    }
    state.counters["fps"] = wall > 0 ? double(state.iterations()) / wall : 0;
    state.SetLabel(cubes.driverName());
    if (std::string path = shotPath("bare_cubes"); !path.empty()) cubes.saveScreenshot(path);
}
BENCHMARK(BM_BareCubes)->Name("render_frame/baseline")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Menu(benchmark::State& state) {
    timeFrames(
        state, "menu", [](hr::World& w) { content::registerScenes(w); },
        [](hr::World& w, desktop::Session& window) {
            hr::Settings::setInt(keys::First1, 1);  // a returning player: no first-run profile panel
            w.loadSceneNow(0);
            bool up = framesUntil(w, window, 600, [&] { return w.activeSceneIndex() == 1; });
            // The consent form comes up once its simulated network answers; answer it as the player did.
            framesUntil(w, window, 120, [&] {
                auto* ads = w.findObjectOfType<hr::adnet::SimulatedAdDisplay>();
                return ads && ads->ads().consentFormOnScreen() && ads->ads().acceptConsent();
            });
            framesUntil(w, window, 60, [] { return false; });  // the menu settles (its intro, the turntable)
            return up;
        });
}
BENCHMARK(BM_Menu)->Name("render_frame/menu")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Level(benchmark::State& state) {
    timeFrames(
        state, "level", [](hr::World& w) { content::registerScenes(w); },
        [](hr::World& w, desktop::Session& window) {
            hr::Settings::setInt(keys::First1, 1);
            hr::Settings::setInt(keys::Level, 0);
            w.loadSceneNow(2);
            if (!framesUntil(w, window, 10, [] { return ArenaGamePlay::ins.get() != nullptr; })) return false;
            framesUntil(w, window, 3, [] { return false; });
            ArenaGamePlay::ins->InstExit();
            Autopilot::setEnabled(w, true);
            framesUntil(w, window, 120, [] { return false; });  // under way
            return true;
        });
}
BENCHMARK(BM_Level)->Name("render_frame/level")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Demo(benchmark::State& state, int props) {
    timeFrames(
        state, props ? "demo_500_props" : "demo", [&](hr::World& w) { w.build([&](hr::World& b) { desktop::demo::build(b, props); }); },
        [](hr::World& w, desktop::Session& window) {
            framesUntil(w, window, 5, [] { return false; });  // uploads and font baking
            return true;
        });
}
BENCHMARK_CAPTURE(BM_Demo, plain, 0)->Name("render_frame/demo")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Demo, props, 500)->Name("render_frame/demo_500_props")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
