// The benchmark program. Benchmarks come in groups named "<group>/baseline" and "<group>/<case>";
// after the run every case is reported as a ratio of its time to its group's baseline measured in
// the same run, so the figures hold on any machine. Each benchmark runs several repetitions
// (interleaved with the others, so a noisy moment spreads over every case) and a ratio divides the
// median of the case's repetitions by the median of the baseline's: one slow repetition on a busy
// machine moves neither. Cases timed on the wall clock (manual or real time: processes, drawing on
// the driver's own threads) compare wall time, the rest CPU time. The counters "x_real_time" (game
// seconds per wall second), "fps", "p99_over_median" (a drawn case's 99th percentile frame time over
// its median), "peak_mib" (a process's peak resident memory) and "scale" (the render scale a drawn
// case ended at) are reported as their medians too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double secondsPerUnit(benchmark::TimeUnit u) {
    switch (u) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        default:
            return 1;
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0 || r.error_occurred) continue;
            const std::string& name = r.run_name.function_name;
            Samples& s = samples_[name];
            const bool wall = !r.run_name.time_type.empty();  // "manual_time" or "real_time"
            s.wall = wall;
            s.seconds.push_back((wall ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime()) *
                                secondsPerUnit(r.time_unit));
            if (auto it = r.counters.find("x_real_time"); it != r.counters.end()) s.realTime.push_back(it->second);
            for (const char* c : kMedianCounters)
                if (auto it = r.counters.find(c); it != r.counters.end()) s.counters[c].push_back(it->second);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        bool header = false;
        for (auto& [name, _] : samples_) {
            size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            const bool isBaseline = name.substr(slash + 1) == "baseline";
            auto base = samples_.find(name.substr(0, slash) + "/baseline");
            const Samples& s = samples_[name];
            if (!header) {
                std::printf("\nmedians of the repetitions, ratios against the baseline of the same run:\n");
                header = true;
            }
            if (!isBaseline && base != samples_.end() && median(base->second.seconds) > 0)
                std::printf("  %-44s %8.2fx  (%s, %zu reps)\n", name.c_str(),
                            median(s.seconds) / median(base->second.seconds), s.wall ? "wall" : "cpu",
                            s.seconds.size());
            if (!s.realTime.empty()) std::printf("  %-44s %8.0fx real time\n", name.c_str(), median(s.realTime));
            for (const auto& [counter, values] : s.counters)
                std::printf("  %-44s %8.2f %s\n", name.c_str(), median(values), counter.c_str());
        }
    }

private:
    struct Samples {
        bool wall = false;
        std::vector<double> seconds, realTime;
        std::map<std::string, std::vector<double>> counters;
    };
    /// Counters reported as the median of their repetitions, beside the ratio.
    static constexpr const char* kMedianCounters[] = {"fps", "p99_over_median", "peak_mib", "scale"};
    std::map<std::string, Samples> samples_;
};

bool hasFlag(int argc, char** argv, const char* prefix) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    hr::Log::setEcho(false);
    // Five interleaved repetitions unless the caller says otherwise.
    std::vector<char*> args(argv, argv + argc);
    static char reps[] = "--benchmark_repetitions=5", interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!hasFlag(argc, argv, "--benchmark_repetitions")) args.push_back(reps);
    if (!hasFlag(argc, argv, "--benchmark_enable_random_interleaving")) args.push_back(interleave);
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
