// haulrush: the game. Opens the window where there is a display, or runs headless (tests, playtest
// scripts, autoplay) with --headless or when no display is available.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_config.h"
#include "cargo/level_end.h"
#include "content/menu/promo_config.h"
#include "content/scenes.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/modules.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/script/script_runner.h"
#include "platform/vehicles/player_vehicle.h"
#include "qa/autoplay.h"
#include "shell/command_line.h"
#include "shell/keys.h"

#ifdef HR_HAVE_DESKTOP
#include "desktop/install_paths.h"
#include "front_end.h"
#define HR_WITH_WINDOW 1
#endif

#if defined(__ANDROID__)
// SDL's Android activity loads the game's library and calls SDL_main: this header renames main.
#include <SDL_main.h>

#include "desktop/phone_services.h"
#endif

#ifndef HR_VERSION
#define HR_VERSION "unknown"
#endif

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string script;
    bool seeded = false;
    uint64_t seed = 0;
    // --seconds: headless with no script or autoplay, run S seconds of frames (S x 60 frames of 1/60 s
    // of the frame clock; game time runs slower under a paused time scale), then quit. -1: until quit.
    double seconds = -1;
    bool fullscreen = false;
    bool gles = false;
    std::string screenshot;
    int windowW = 1280, windowH = 720;
    int benchFrames = 0;
    bool autoplay = false;
    bool keepProgress = false;  // --autoplay plays on from the data folder's progress and saves what it earns
    std::vector<int> levels{0};
    AutopilotPace pace = AutopilotPace::bot();
    AutoplayMode mode = AutoplayMode::Cargo;
    AdsOptions ads;
    std::optional<std::string> promoUrl;
    // Which of the options that only --autoplay reads were given, to refuse them without it.
    const char* autoplayOnly = nullptr;
    bool levelGiven = false, allLevelsGiven = false;
};

void usage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: haulrush [options]\n"
        "  --headless            run without a window (also when there is no display)\n"
        "  --data-dir DIR        keep settings, log and caches in DIR\n"
        "  --seed N              seed the game's random numbers\n"
        "  --script FILE         run a playtest script (headless or in the window)\n"
        "  --seconds S           headless with no script or autoplay: run S seconds of frames (60 a second), "
        "then quit\n"
        "  --fullscreen          start in full screen (F11 toggles)\n"
        "  --window WxH          the window's size (default 1280x720); headless, the screen's\n"
        "  --gles                draw on an OpenGL ES 3.0 context, as on a phone\n"
        "  --screenshot FILE     write the first frames' picture to FILE (PNG) and quit\n"
        "  --bench-frames N      draw N steady frames of the scene the run reaches (from its 31st frame,\n"
        "                        loading screens not counted), print their times, and quit\n"
        "  --autoplay            play cargo levels with the autopilot and report each result; starts\n"
        "                        from a fresh progress and saves none, so a seed decides the whole run\n"
        "  --keep-progress       --autoplay plays on from the data folder's progress and settings\n"
        "                        (levels, coins, trucks, records, consent) and saves what it earns\n"
        "  --mode cargo|tow      the levels --autoplay plays: the cargo mode's or the tow mode's\n"
        "  --level N             the level --autoplay plays (0-13; default 0)\n"
        "  --all-levels          --autoplay plays every level, 0 to 13\n"
        "  --pace bot|human|keys how --autoplay drives: the quick bot, an ordinary player, or one on the keyboard\n"
        "  --ads on|off          turn the ads on or off\n"
        "  --ads-fill F          share of ad requests the simulated networks fill (0-1)\n"
        "  --promo-url URL       fetch the promotion's descriptor from URL (http or https)\n"
        "  --promo-log           the promotion writes its information lines to the log\n"
        "  --dev-panel           show the drive model's developer panel (F3 toggles it)\n"
        "  --version             print the version and quit\n"
        "  --help                this text\n"
        "\n"
        "keys: arrows or WASD steer and drive, Space brakes, R resets the truck, C changes the camera,\n"
        "  H sounds the horn, Escape pauses (or goes back), F11 toggles full screen.\n"
        "  A controller: left stick steers, right trigger drives, left trigger brakes, A confirms,\n"
        "  B goes back, Y resets, X changes the camera, the left shoulder sounds the horn, Start pauses.\n"
        "\n"
        "files: settings in $XDG_DATA_HOME/haulrush (~/.local/share/haulrush), downloaded and\n"
        "  drawn pictures in $XDG_CACHE_HOME/haulrush (~/.cache/haulrush), the log in\n"
        "  $XDG_STATE_HOME/haulrush (~/.local/state/haulrush); --data-dir or $HAULRUSH_DATA_DIR\n"
        "  keeps all three in one folder.\n"
        "environment: HAULRUSH_DATA_DIR (as --data-dir), HAULRUSH_CONTENT_DIR (read the game's\n"
        "  content from another folder), DISPLAY / WAYLAND_DISPLAY (the display to open).\n"
        "exit status: 0 done (a script passed, every autoplayed level completed), 1 a script\n"
        "  check or a level failed or the window could not open, 2 a bad option or unusable folder.\n");
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "haulrush: %s needs a value\n", a.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto bad = [](const std::string& message) {
            std::fprintf(stderr, "haulrush: %s\n", message.c_str());
            return false;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            if (o.dataDir.empty()) return bad("--data-dir needs a folder (an empty name would use the usual one)");
        } else if (a == "--script") {
            if (!value(o.script)) return false;
            if (o.script.empty()) return bad("--script needs a file");
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!command_line::seed(v, o.seed))
                return bad(command_line::needs(a, "a whole number from 0 to 18446744073709551615"));
            o.seeded = true;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!command_line::number(v, 0, command_line::kMaxSeconds, o.seconds))
                return bad(command_line::needs(a, "a number of seconds from 0 to 604800"));
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--window") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !command_line::wholeNumber(std::string_view(v).substr(0, x), 320, 8192, w) ||
                !command_line::wholeNumber(std::string_view(v).substr(x + 1), 240, 8192, h)) {
                std::fprintf(stderr, "haulrush: --window needs WxH, for example 1280x720\n");
                return false;
            }
            o.windowW = int(w), o.windowH = int(h);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--bench-frames") {
            if (!value(v)) return false;
            long long n = 0;
            if (!command_line::wholeNumber(v, 1, command_line::kMaxBenchFrames, n))
                return bad(command_line::needs(a, "a number of frames from 1 to 1000000"));
            o.benchFrames = int(n);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--keep-progress") {
            o.keepProgress = true;
        } else if (a == "--level") {
            if (!value(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || n < 0 || n >= keys::kCargoLevels) {
                std::fprintf(stderr, "haulrush: --level needs a level from 0 to 13\n");
                return false;
            }
            o.levels = {int(n)};
            o.levelGiven = true;
            o.autoplayOnly = "--level";
        } else if (a == "--mode") {
            if (!value(v)) return false;
            if (v != "cargo" && v != "tow") {
                std::fprintf(stderr, "haulrush: --mode needs cargo or tow\n");
                return false;
            }
            o.mode = v == "tow" ? AutoplayMode::Tow : AutoplayMode::Cargo;
            o.autoplayOnly = "--mode";
        } else if (a == "--pace") {
            if (!value(v)) return false;
            auto pace = AutopilotPace::named(v);
            if (!pace) {
                std::fprintf(stderr, "haulrush: --pace needs bot, human or keys\n");
                return false;
            }
            o.pace = *pace;
            o.autoplayOnly = "--pace";
        } else if (a == "--all-levels") {
            o.levels.clear();
            for (int n = 0; n < keys::kCargoLevels; ++n) o.levels.push_back(n);
            o.allLevelsGiven = true;
            o.autoplayOnly = "--all-levels";
        } else if (a == "--ads" || a == "--ads-fill") {
            if (!value(v)) return false;
            std::string error;
            if (!AdsOptions::parse(a, v, o.ads, error)) {
                std::fprintf(stderr, "haulrush: %s\n", error.c_str());
                return false;
            }
        } else if (a == "--promo-url") {
            if (!value(v)) return false;
            std::string error;
            if (!content::menu::PromoUrls::check(v, error)) {
                std::fprintf(stderr, "haulrush: --promo-url: %s\n", error.c_str());
                return false;
            }
            o.promoUrl = v;
        } else if (a == "--promo-log") {
            content::menu::PromoUrls::setLogOverride(true);
        } else if (a == "--dev-panel") {
            hr::PlayerVehicle::setDevPanelShown(true);
        } else if (a == "--help" || a == "-h") {
            usage(stdout);
            std::exit(0);
        } else if (a == "--version") {
            std::printf("haulrush %s\n", HR_VERSION);
            std::exit(0);
        } else {
            std::fprintf(stderr, "haulrush: unknown option %s\n", a.c_str());
            usage(stderr);
            return false;
        }
    }
    // An option that would change nothing is a mistake to point out, not to pass over.
    if (o.autoplayOnly && !o.autoplay)
        return std::fprintf(stderr, "haulrush: %s has no effect without --autoplay\n", o.autoplayOnly), false;
    if (o.levelGiven && o.allLevelsGiven)
        return std::fprintf(stderr, "haulrush: --level and --all-levels both choose the levels; give one\n"), false;
    if (o.seconds >= 0 && (o.autoplay || !o.script.empty()))
        return std::fprintf(stderr, "haulrush: --seconds has no effect with %s, which ends the run itself\n",
                            o.autoplay ? "--autoplay" : "--script"),
               false;
    return true;
}

/// Options that need a window refuse to run without one; with no display and nothing asked, the
/// game plays the autoplay demo (as scripts/run promises) rather than spin headless for ever.
bool settleHeadless(Options& o) {
    // Asked only when the answer matters: a headless run need not connect to the display server.
    std::optional<bool> asked;
    auto display = [&asked] {
#ifdef HR_WITH_WINDOW
        if (!asked) asked = front_end::displayAvailable();
#else
        asked = false;
#endif
        return *asked;
    };
    const char* windowOption = !o.screenshot.empty() ? "--screenshot"
                               : o.benchFrames > 0   ? "--bench-frames"
                               : o.fullscreen        ? "--fullscreen"
                               : o.gles              ? "--gles"
                                                     : nullptr;
    if (windowOption && (o.headless || o.autoplay || !display())) {
        std::fprintf(stderr, "haulrush: %s needs a window, and %s\n", windowOption,
                     !display() ? "there is no display" : "this run is headless");
        return false;
    }
    if (!o.headless && !o.autoplay && o.script.empty() && o.seconds < 0 && !display()) {
        std::fprintf(stderr,
                     "haulrush: no display: the autopilot plays level 0 headless (--headless runs without it)\n");
        o.autoplay = true;
        o.levels = {0};
    }
    return true;
}

/// What runs before each frame: the playtest script, or the autoplay, or nothing.
struct Driver {
    // Both are borrowed from the unique_ptrs in main and may be null. If both are set the script
    // goes first, in beforeFrame and in status alike.
    hr::ScriptRunner* script = nullptr;
    AutoplayRunner* autoplay = nullptr;
    // False ends the headless loop before the frame is run; with neither driver the answer is true
    // and something else must stop the run.
    bool beforeFrame(hr::World& w) {
        if (script) return script->beforeFrame(w);
        if (autoplay) return autoplay->beforeFrame(w);
        return true;
    }
    int status() const { return script ? script->exitStatus() : autoplay ? autoplay->exitStatus() : 0; }
};

/// The headless main loop: a fixed real frame time of 1/60 s, as fast as the CPU allows.
int runHeadless(hr::World& world, Driver& driver, const Options& o) {
    const double frame = 1.0 / 60.0;
    double elapsed = 0;
    auto wallStart = std::chrono::steady_clock::now();
    while (!world.quitRequested()) {
        if (!driver.beforeFrame(world)) break;
        // Sums of 1/60 can fall a hair short of the whole, so the 1e-9 keeps --seconds 1 at 60
        // frames instead of 61. With --seconds 0 the loop ends before its first frame.
        if (!driver.script && !driver.autoplay && o.seconds >= 0 && elapsed + 1e-9 >= o.seconds) break;
        world.frame(frame);
        elapsed += frame;
    }
    if (driver.autoplay) {
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        // bench/process_bench.cpp looks for a line starting with "autoplay: " and reads the number
        // after it as game seconds, so keep that beginning.
        std::fprintf(stderr, "autoplay: %.0f game seconds in %.2f wall seconds (%.0fx real time), state hash %016llx\n",
                     driver.autoplay->gameSeconds(), wall, wall > 0 ? driver.autoplay->gameSeconds() / wall : 0.0,
                     static_cast<unsigned long long>(driver.autoplay->stateHash()));
    }
    return driver.status();
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__ANDROID__)
    // Content from the package's assets, the data folder from SDL, the shipped CA bundle.
    desktop::usePhoneServices("");
#endif
    // A limit on file sizes then fails the write that reaches it, which the store and the log take
    // as a full disk, rather than ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    Options o;
    if (!parseArgs(argc, argv, o)) return 2;
    if (!settleHeadless(o)) return 2;
    if (o.keepProgress && !o.autoplay) {
        std::fprintf(stderr, "haulrush: --keep-progress needs --autoplay\n");
        return 2;
    }

#ifdef HR_WITH_WINDOW
    if (std::string installed = desktop::installedContentDir(); !installed.empty()) hr::files::setContentDir(installed);
#endif
    if (!o.dataDir.empty()) {
        hr::files::setDataDir(o.dataDir);
        if (!hr::files::makeDirs(o.dataDir) || ::access(o.dataDir.c_str(), W_OK | X_OK) != 0) {
            std::fprintf(stderr, "haulrush: --data-dir %s cannot be used (%s)\n", o.dataDir.c_str(),
                         hr::files::exists(o.dataDir) ? "no writable folder there" : "cannot create it");
            return 2;
        }
    }
    hr::Log::openFile(hr::files::statePath("haulrush.log"));
    // An autoplay run plays from a fresh progress kept in memory: what an earlier run saved in the
    // data folder neither changes what it plays nor is touched by it.
    if (!o.autoplay || o.keepProgress) hr::Settings::openDefault();
    if (!o.dataDir.empty() && !hr::Settings::problem().empty()) {
        // Asked for by name: playing on without saving would hide the mistake.
        std::fprintf(stderr, "haulrush: --data-dir %s cannot be used: %s\n", o.dataDir.c_str(),
                     hr::Settings::problem().c_str());
        hr::Settings::close();
        hr::Log::closeFile();
        return 2;
    }
    level_end::settleOwed();  // a pick-up level's pay, when the last run ended between its two moments
    hr::Random::seed(o.seeded ? o.seed : uint64_t(std::time(nullptr)));
    AdsOptions::set(o.ads);
    content::menu::PromoUrls::setOverride(o.promoUrl);

    hr::World world;
    content::registerScenes(world);

    std::unique_ptr<hr::ScriptRunner> script;
    if (!o.script.empty()) {
        script = std::make_unique<hr::ScriptRunner>();
        content::registerScriptCommands(*script);
        std::string why;
        if (!script->loadFile(o.script, &why)) {
            std::fprintf(stderr, "haulrush: cannot read script %s: %s\n", o.script.c_str(), why.c_str());
            return 2;
        }
    }

    std::unique_ptr<AutoplayRunner> autoplay;
    if (o.autoplay) {
        autoplay = std::make_unique<AutoplayRunner>(o.levels, std::cout, std::cerr, o.pace, o.mode);
        o.headless = true;
    }
    Driver driver{script.get(), autoplay.get()};

    world.loadSceneNow(0);

    int status = 0;
#ifdef HR_WITH_WINDOW
    if (!o.headless && front_end::displayAvailable()) {
        desktop::Options d;
        d.fullscreen = o.fullscreen;
        d.gles = d.gles || o.gles;  // a phone's build starts with it on
        d.screenshotPath = o.screenshot;
        d.width = o.windowW;
        d.height = o.windowH;
        d.benchFrames = o.benchFrames;
        // A script's waits count game time, as headless: its screenshots show the same moment on
        // any machine, however long each frame takes to draw.
        if (script) d.fixedFrameSeconds = 1.0 / 60.0;
        status = front_end::run(world, d, [&](hr::World& w) { return driver.beforeFrame(w); });
        if (script) status = script->exitStatus();
    } else
#endif
    {
        if (!o.headless) hr::Log::info("no display: running headless");
        world.setHeadlessVisuals(false);  // nobody sees the immediate-mode pass or the wheel models
        // The screen a headless run lays out for: --window's, in the frame a window of that shape
        // shows (never narrower than 4:3: a taller window gets a 4:3 frame as wide as itself).
        world.setScreenSize(o.windowW, std::min(o.windowH, o.windowW * 3 / 4));
        status = runHeadless(world, driver, o);
    }
    hr::modules::beginEnding();
    world.clear();
    hr::Settings::close();
    hr::Log::closeFile();
    // A short run can end while the downloads module is still loading on its thread.
    if (hr::modules::opening()) hr::modules::exitNow(status);
    return status;
}
