// A frame of the engine with 10,000 enabled components and 1,000 running sequences, against a plain
// loop of virtual calls over the same components (the least any component engine can do).

#include <benchmark/benchmark.h>

#include "platform/core/world.h"

namespace {

// Times one update of the same spinner scene two ways: direct onUpdate calls through base
// pointers, and a whole world frame, which also has the sequences to run. Each benchmark builds
// its own scene before its timed loop.
class Spinner : public hr::Component {
public:
    float angle = 0;
    void onUpdate() override { angle += 0.5f; }
    hr::Sequence<> Blink() {
        for (;;) {
            // At 1/60 s a frame this is about 15 frames, and the sequences start together, so
            // their wake-ups bunch up.
            co_await hr::wait(0.25);
            angle = -angle;
        }
    }
};

struct Scene {
    hr::World world;
    std::vector<Spinner*> spinners;
    Scene() {
        world.build([&](hr::World& w) {
            for (int i = 0; i < 10000; ++i)
                spinners.push_back(&w.create("s" + std::to_string(i)).addComponent<Spinner>());
        });
        // Indices run 0, 10, up to 9990, so ten times this count must not exceed the spinners
        // built above.
        for (int i = 0; i < 1000; ++i)
            spinners[size_t(i) * 10]->startSequence("Blink", spinners[size_t(i) * 10]->Blink());
        world.frame(1.0 / 60.0);
    }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    Scene s;
    std::vector<hr::Component*> comps(s.spinners.begin(), s.spinners.end());
    for (auto _ : state) {
        for (hr::Component* c : comps) c->onUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(comps.size()));
}
// bench/main.cpp looks up this exact name to divide core_frame/engine's median by; renaming it
// loses the ratio.
BENCHMARK(BM_PlainVirtualLoop)->Name("core_frame/baseline")->Unit(benchmark::kMicrosecond);

void BM_EngineFrame(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.world.frame(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(s.spinners.size()));
}
BENCHMARK(BM_EngineFrame)->Name("core_frame/engine")->Unit(benchmark::kMicrosecond);

}  // namespace
