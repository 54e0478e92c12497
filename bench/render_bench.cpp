// Drawing the demo scene in the window: the plain demo (road, truck, trees, HUD: about 70
// renderers) is the baseline, and the case is the same scene scaled to a level's size with 500
// props more. The ratio is what the extra objects cost the main thread; each case also reports
// frames per second of wall time (with a software rasteriser much of the pixel work runs on its
// own threads, outside the CPU column). Without a display both are skipped.

#include <benchmark/benchmark.h>

#include <chrono>

#include "desktop/demo_scene.h"
#include "desktop/desktop_app.h"
#include "platform/core/world.h"

namespace {

void drawDemo(benchmark::State& state, int props) {
    if (!desktop::displayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    hr::World world;
    world.build([&](hr::World& w) { desktop::demo::build(w, props); });
    desktop::Session window(world, {});
    if (!window.ok()) {
        state.SkipWithError("the window did not open");
        return;
    }
    for (int i = 0; i < 5; ++i) {  // uploads and font baking happen in the first frames
        window.pollEvents();
        world.frame(1.0 / 60.0);
    }
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        window.pollEvents();
        world.frame(1.0 / 60.0);
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    desktop::Session::FrameStats s = window.lastFrame();
    state.counters["fps"] = wall > 0 ? double(state.iterations()) / wall : 0;
    state.counters["renderers"] = s.renderers;
    state.counters["in_view"] = s.drawn;
    state.counters["draw_calls"] = s.drawCalls;
    state.SetLabel(window.driverName());
}

void BM_DemoScene(benchmark::State& state) { drawDemo(state, 0); }
BENCHMARK(BM_DemoScene)->Name("render_frame/baseline")->Unit(benchmark::kMillisecond);

void BM_DemoScene500(benchmark::State& state) { drawDemo(state, 500); }
BENCHMARK(BM_DemoScene500)->Name("render_frame/500_props")->Unit(benchmark::kMillisecond);

}  // namespace
