// Whole processes of the game, started as a player or a test harness starts them (the haulrush
// binary beside this one, headless, on a data directory of its own that earlier runs have warmed):
//
//   start/baseline        `--seconds 0`: load, set up and quit
//   start/menu_2_5s       the loading screen and the menu up to 2.5 s of game time
//   headless/baseline     the same bare start (the ratio shows what a whole run costs over it)
//   headless/menu_then_level   2.5 s of menu, then level 0 (half a second of its instructions) driven by the autopilot
//   for 40 s (ads
//                         off)
//   headless/all_levels   `--autoplay --all-levels`: the 14 cargo levels one after another
//   memory/baseline       level 0 driven by the autopilot for 10 s, headless
//   memory/level_1280x720 the same in a 1280x720 window (skipped without a display)
//   memory/menu_1280x720  the loading screen and 5 s of the menu in that window
//
// Times are wall times of the whole process; "x_real_time" is game seconds per wall second;
// "peak_mib" is the process's peak resident memory.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path binaryDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

/// The bench run's own temporary folder.
const fs::path& benchDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("haulrush_bench_" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

/// A data directory per case, kept between its repetitions so caches stay warm as on a player's
/// phone, and apart from the other cases' (whose ads and progress would change what it plays).
fs::path dataDir(const std::string& name) {
    fs::path d = benchDir() / name;
    fs::create_directories(d);
    return d;
}

/// The warm-up of a script case: a returning player has answered the consent form.
const fs::path& consentScript() {
    static const fs::path path = [] {
        fs::path p = benchDir() / "consent.hrs";
        std::ofstream(p) << "wait 2.5\nconsent accept\nquit\n";
        return p;
    }();
    return path;
}

const fs::path& menuThenLevelScript() {
    static const fs::path path = [] {
        fs::path p = benchDir() / "menu_then_level.hrs";
        std::ofstream(p) << "wait 2.5\n"
                            "set int Level 0\n"
                            "load 2\n"
                            "wait 0.5\n"
                            "click InstructionExit\n"
                            "autopilot on\n"
                            "wait 40\n"
                            "quit\n";
        return p;
    }();
    return path;
}

const fs::path& levelScript() {
    static const fs::path path = [] {
        fs::path p = benchDir() / "level.hrs";
        std::ofstream(p) << "set int Level 0\n"
                            "load 2\n"
                            "wait 0.5\n"
                            "click InstructionExit\n"
                            "autopilot on\n"
                            "wait 10\n"
                            "quit\n";
        return p;
    }();
    return path;
}

const fs::path& menuScript() {
    static const fs::path path = [] {
        fs::path p = benchDir() / "menu.hrs";
        std::ofstream(p) << "wait 5\nquit\n";
        return p;
    }();
    return path;
}

struct Run {
    bool headless = true;
    double peakMiB = 0;  ///< set by runGame: the process's peak resident memory
};

/// Runs the game with `args`; returns the wall seconds, or a negative value when it failed. Its
/// output goes to `errPath`.
double runGame(const std::vector<std::string>& args, const fs::path& data, const fs::path& errPath,
               Run* run = nullptr) {
    std::string exe = (binaryDir() / "haulrush").string();
    std::vector<std::string> all{exe, "--seed", "1", "--data-dir", data.string()};
    if (!run || run->headless) all.insert(all.begin() + 1, "--headless");
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 2, 1);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return -1;
    // The peak is read from the running process (its rusage would count the memory of this one,
    // which it was spawned from): every millisecond while it runs (a headless level lasts a few
    // tens of them), the highest reading kept.
    int status = 0;
    double peakKiB = 0;
    const std::string statusFile = "/proc/" + std::to_string(pid) + "/status";
    while (waitpid(pid, &status, WNOHANG) == 0) {
        std::ifstream in(statusFile);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("VmHWM:", 0) == 0) peakKiB = std::max(peakKiB, std::atof(line.c_str() + 6));
        usleep(1000);
    }
    if (run) run->peakMiB = peakKiB / 1024.0;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? wall : -1;
}

/// Times `args` per iteration; `gameSeconds` (when above 0, else read from the autoplay's line)
/// gives the x_real_time counter.
void timeGame(benchmark::State& state, const std::string& name, std::vector<std::string> args, double gameSeconds,
              std::vector<std::string> warmUp = {}, bool headless = true) {
    const fs::path data = dataDir(name);
    const fs::path err = data / "stderr.txt";
    // Warm up (a few tries: the consent form comes up when its simulated network answers); a case
    // that still fails gives no figure.
    bool ready = false;
    Run run{headless};
    for (int i = 0; i < 3 && !ready; ++i) {
        runGame(warmUp.empty() ? args : warmUp, data, err, &run);
        ready = runGame(args, data, err, &run) >= 0;
    }
    if (!ready) {
        state.SkipWithError("the game failed; see stderr.txt in its data directory under /tmp/haulrush_bench_*");
        return;
    }
    double game = 0, wall = 0, peak = 0;
    for (auto _ : state) {
        double s = runGame(args, data, err, &run);
        peak = std::max(peak, run.peakMiB);
        if (s < 0) {
            state.SkipWithError("the game failed");
            return;
        }
        state.SetIterationTime(s);
        wall += s;
        double g = gameSeconds;
        if (g <= 0) {  // "autoplay: G game seconds in W wall seconds ..."
            std::ifstream in(err);
            std::string line;
            while (std::getline(in, line))
                if (line.rfind("autoplay: ", 0) == 0) std::istringstream(line.substr(10)) >> g;
        }
        game += g;
    }
    if (wall > 0 && game > 0) state.counters["x_real_time"] = game / wall;
    state.counters["peak_mib"] = peak;
}

void BM_BareStart(benchmark::State& state) { timeGame(state, "bare", {"--seconds", "0"}, 0); }
BENCHMARK(BM_BareStart)->Name("start/baseline")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MenuStart(benchmark::State& state) { timeGame(state, "menu", {"--seconds", "2.5"}, 0); }
BENCHMARK(BM_MenuStart)->Name("start/menu_2_5s")->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BareStart)->Name("headless/baseline")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MenuThenLevel(benchmark::State& state) {
    // Without ads, so no interstitial covers the level's instructions when the script closes them.
    timeGame(state, "menu_then_level", {"--ads", "off", "--script", menuThenLevelScript().string()}, 43.0,
             {"--ads", "off", "--script", consentScript().string()});
}
BENCHMARK(BM_MenuThenLevel)->Name("headless/menu_then_level")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AllLevels(benchmark::State& state) { timeGame(state, "all_levels", {"--autoplay", "--all-levels"}, 0); }
BENCHMARK(BM_AllLevels)->Name("headless/all_levels")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelMemory(benchmark::State& state, bool headless) {
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    timeGame(state, headless ? "memory_headless" : "memory_window",
             {"--ads", "off", "--script", levelScript().string()}, 10.5,
             {"--ads", "off", "--script", consentScript().string()}, headless);
}

void BM_MenuMemory(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    timeGame(state, "memory_menu", {"--ads", "off", "--script", menuScript().string()}, 5.0,
             {"--ads", "off", "--script", consentScript().string()}, false);
}
BENCHMARK_CAPTURE(BM_LevelMemory, headless, true)
    ->Name("memory/baseline")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelMemory, window, false)
    ->Name("memory/level_1280x720")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuMemory)->Name("memory/menu_1280x720")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
