// The benchmark program. Benchmarks come in groups named "<group>/baseline" and "<group>/<case>";
// after the run every case is reported as a ratio of its CPU time to its group's baseline measured
// in the same run, so the figures hold on any machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            std::string name = r.benchmark_name();
            size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            std::string group = name.substr(0, slash), rest = name.substr(slash + 1);
            double cpu = r.GetAdjustedCPUTime();
            if (rest == "baseline")
                baseline_[group] = cpu;
            else
                cases_.push_back({group, name, cpu});
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (cases_.empty()) return;
        std::printf("\nratios against the baseline of the same run:\n");
        for (const Case& c : cases_) {
            auto it = baseline_.find(c.group);
            if (it == baseline_.end() || it->second <= 0) continue;
            std::printf("  %-48s %6.2fx\n", c.name.c_str(), c.cpu / it->second);
        }
    }

private:
    struct Case {
        std::string group, name;
        double cpu;
    };
    std::map<std::string, double> baseline_;
    std::vector<Case> cases_;
};

}  // namespace

int main(int argc, char** argv) {
    hr::Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
