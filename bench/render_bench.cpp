// Drawn frames, timed on the wall clock from one frame's start to its swap (a software rasteriser
// does most of the pixel work on its own threads). The baseline is a bare forward renderer of 500
// lit, fogged cubes in a 1280 x 720 window; the cases are the game's main menu as a returning player
// sees it, level 0 with the autopilot driving, and the renderer's demo scene (plain, and scaled to a
// level's size with 500 props more). The menu and the level are drawn at 1280x720 (the first
// start's render scale for the GPU, unless HAULRUSH_BENCH_RENDER_SCALE gives one), at 1280x720 at
// render scale 1, and at 1920x1080 and 2560x1080 (a phone's sizes) with the automatic scale (given
// 400 frames to settle first). Each case also reports frames per second, its 99th percentile frame
// time over its median, and the scale its last frame was drawn at.
// Without a display all are skipped. With HAULRUSH_BENCH_SHOTS=DIR each case writes its last frame
// there as PNG.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cargo/arena_game_play.h"
#include "content/scenes.h"
#include "desktop/bare_cubes.h"
#include "desktop/demo_scene.h"
#include "desktop/desktop_app.h"
#include "platform/adnet/simulated_ad_display.h"
#include "platform/core/files.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/render/render_scale_setting.h"
#include "qa/autopilot.h"
#include "shell/keys.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::string shotPath(const std::string& name) {
    const char* dir = std::getenv("HAULRUSH_BENCH_SHOTS");
    return dir && *dir ? (std::filesystem::path(dir) / (name + ".png")).string() : std::string();
}

/// A case's window and render scale: 0 draws at the first start's choice for the GPU (or
/// HAULRUSH_BENCH_RENDER_SCALE when set).
struct View {
    int width = kWidth, height = kHeight;
    float scale = 0;
    bool automatic = false;  ///< the scale picked from the frame time, from the first start's
};

/// The game's settings in a data directory of the bench's own, as a returning player left them,
/// with the case's render scale.
void openBenchSettings(float scale, bool automatic) {
    static bool done = [] {
        auto dir = std::filesystem::temp_directory_path() / ("haulrush_render_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        hr::files::setDataDir(dir.string());
        hr::Settings::openDefault();
        return true;
    }();
    (void)done;
    const char* env = std::getenv("HAULRUSH_BENCH_RENDER_SCALE");
    if (scale > 0)
        hr::Settings::setFloat("hr.RenderScale", scale);
    else if (env && *env)
        hr::Settings::setFloat("hr.RenderScale", float(std::atof(env)));
    else
        hr::Settings::deleteKey("hr.RenderScale");  // the first start's choice
    hr::render_scale::setAutomatic(automatic);
}

/// Frames per second and the 99th percentile frame time over the median, from one repetition's
/// frame times.
void frameCounters(benchmark::State& state, std::vector<double> seconds) {
    if (seconds.empty()) return;
    double wall = 0;
    for (double s : seconds) wall += s;
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) {
        return seconds[std::min(seconds.size() - 1, size_t(std::ceil(q * double(seconds.size()))) - 1)];
    };
    state.counters["fps"] = wall > 0 ? double(seconds.size()) / wall : 0;
    state.counters["p99_over_median"] = at(0.5) > 0 ? at(0.99) / at(0.5) : 0;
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

using Setup = std::function<bool(hr::World&, desktop::Session&)>;

void timeFrames(benchmark::State& state, const std::string& shot, const std::function<void(hr::World&)>& build,
                const Setup& setup, View view = {}) {
    if (!desktop::displayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    openBenchSettings(view.scale, view.automatic);
    hr::World world;
    build(world);
    desktop::Options options;
    options.width = view.width;
    options.height = view.height;
    desktop::Session window(world, options);
    if (!window.ok()) {
        state.SkipWithError("the window did not open");
        return;
    }
    if (!setup(world, window)) {
        state.SkipWithError("the scene did not come up");
        return;
    }
    if (view.automatic) framesUntil(world, window, 400, [] { return false; });
    std::vector<double> times;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        window.pollEvents();
        world.frame(1.0 / 60.0);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        times.push_back(s);
    }
    desktop::Session::FrameStats st = window.lastFrame();
    frameCounters(state, std::move(times));
    state.counters["renderers"] = st.renderers;
    state.counters["scale"] = st.sceneScale;
    state.counters["draw_calls"] = st.drawCalls;
    state.SetLabel(window.driverName());
    if (std::string path = shotPath(shot); !path.empty()) window.saveScreenshot(path);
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
    std::vector<double> times;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        cubes.drawFrame();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        times.push_back(s);
    }
    frameCounters(state, std::move(times));
    state.SetLabel(cubes.driverName());
    if (std::string path = shotPath("bare_cubes"); !path.empty()) cubes.saveScreenshot(path);
}
BENCHMARK(BM_BareCubes)->Name("render_frame/baseline")->UseManualTime()->Unit(benchmark::kMillisecond);

std::string shotName(const char* scene, const View& v) {
    if (v.width == kWidth && v.height == kHeight && v.scale == 0) return scene;
    return std::string(scene) + "_" + std::to_string(v.width) + "x" + std::to_string(v.height) +
           (v.scale > 0   ? "_scale_1"
            : v.automatic ? "_auto"
                          : "");
}

void BM_Menu(benchmark::State& state, View view) {
    timeFrames(
        state, shotName("menu", view), [](hr::World& w) { content::registerScenes(w); },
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
        },
        view);
}

void BM_Level(benchmark::State& state, View view) {
    timeFrames(
        state, shotName("level", view), [](hr::World& w) { content::registerScenes(w); },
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
        },
        view);
}

// Each scene at the first start's scale, at full scale, and in a phone's larger windows.
const bool kViewCases = [] {
    struct Named {
        const char* suffix;
        View view;
    };
    const Named views[] = {{"", View{}},
                           {"_1280x720_scale_1", View{1280, 720, 1.0f}},
                           {"_1920x1080_auto", View{1920, 1080, 0, true}},
                           {"_2560x1080_auto", View{2560, 1080, 0, true}}};
    for (const auto& [name, fn] : {std::pair{"menu", &BM_Menu}, std::pair{"level", &BM_Level}})
        for (const Named& v : views)
            benchmark::RegisterBenchmark((std::string("render_frame/") + name + v.suffix).c_str(), fn, v.view)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    return true;
}();

void BM_Demo(benchmark::State& state, int props) {
    timeFrames(
        state, props ? "demo_500_props" : "demo",
        [&](hr::World& w) { w.build([&](hr::World& b) { desktop::demo::build(b, props); }); },
        [](hr::World& w, desktop::Session& window) {
            framesUntil(w, window, 5, [] { return false; });  // uploads and font baking
            return true;
        });
}
BENCHMARK_CAPTURE(BM_Demo, plain, 0)->Name("render_frame/demo")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Demo, props, 500)
    ->Name("render_frame/demo_500_props")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
