// The window, sound and download libraries are opened only when a run first needs them: a headless
// run maps none of them, a download opens only the downloads module, and a program whose modules
// are missing says so in its log and plays on without them (offline, silent) or, asked for a
// window, ends with an error. The program runs as a child; the dynamic loader's own report
// (LD_DEBUG=files) tells which files it opened.

#include "platform/core/modules.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/net/http.h"

namespace {

namespace fs = std::filesystem;

// Files of the window and the sound output, and the libraries they bring.
const char* const kWindowAndSound[] = {
    "haulrush-desktop.so", "haulrush-audio.so", "libSDL2", "libGL.", "libGLX", "libOpenGL", "libEGL", "libopenal"};
// Files of the downloads.
const char* const kDownloads[] = {"haulrush-curl.so", "libcurl"};

struct ChildRun {
    int status = -1;
    std::string loaderReport;  // what LD_DEBUG=files printed, with the game's own stderr
    std::string log;           // the game's log file
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Runs `program` with `args` over a data folder of its own; `withDisplay` keeps DISPLAY.
ChildRun play(const std::string& program, const std::string& args, bool withDisplay = false) {
    const fs::path data = fs::path(hr::files::dataDir()) / "run";
    fs::create_directories(data);
    const std::string cmd = std::string(withDisplay ? "" : "env -u DISPLAY -u WAYLAND_DISPLAY ") + "LD_DEBUG=files " +
                            program + " " + args + " --data-dir " + data.string() + " 2>&1 >/dev/null";
    ChildRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.loaderReport.append(buf, n);
    const int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.log = slurp(data / "haulrush.log");
    return r;
}

/// A script that shows the menu for a second, where it fetches the promotion from `--promo-url`,
/// and waits for that fetch to end (a program that ends sooner does not wait for the downloads).
std::string menuScript() {
    const fs::path script = fs::path(hr::files::dataDir()) / "menu.txt";
    std::ofstream(script) << "load 1\nwait 1\nwait-net\nquit\n";
    return script.string();
}
const char* const kPromoUrl = " --promo-url http://127.0.0.1:9/promo.json";

bool opened(const ChildRun& r, const char* file) { return r.loaderReport.find(file) != std::string::npos; }

// The tests of module files mean nothing to a one-program build, which opens none (its own tests
// follow at the end).
#define SKIP_IN_ONE_PROGRAM() \
    if (hr::modules::oneProgram()) GTEST_SKIP() << "one program: its parts are linked in, no module file is opened"

TEST(LazyLibraries, AHeadlessStartOpensNoneOfTheWindowSoundOrDownloadLibraries) {
    SKIP_IN_ONE_PROGRAM();
    const ChildRun r = play(HR_HAULRUSH_BIN, "--headless --seconds 0");
    ASSERT_EQ(r.status, 0) << r.loaderReport.substr(0, 2000);
    ASSERT_TRUE(opened(r, "libBulletDynamics")) << "the loader's report is missing";
    for (const char* file : kWindowAndSound) EXPECT_FALSE(opened(r, file)) << file << " was opened";
    for (const char* file : kDownloads) EXPECT_FALSE(opened(r, file)) << file << " was opened";
}

TEST(LazyLibraries, AHeadlessLevelOpensNothingOfTheWindowOrTheSound) {
    SKIP_IN_ONE_PROGRAM();
    // (its menu fetches the promotion: the downloads may open)
    const ChildRun r = play(HR_HAULRUSH_BIN, "--headless --ads off --seed 1 --autoplay --level 0");
    ASSERT_EQ(r.status, 0) << r.loaderReport.substr(0, 2000);
    for (const char* file : kWindowAndSound) EXPECT_FALSE(opened(r, file)) << file << " was opened";
}

TEST(LazyLibraries, ADownloadOpensTheDownloadsModuleAndNothingOfTheWindow) {
    SKIP_IN_ONE_PROGRAM();
    const ChildRun r = play(HR_HAULRUSH_BIN, "--headless --ads off --script " + menuScript() + kPromoUrl);
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_TRUE(opened(r, "haulrush-curl.so"));
    EXPECT_TRUE(opened(r, "libcurl.so"));
    for (const char* file : kWindowAndSound) EXPECT_FALSE(opened(r, file)) << file << " was opened";
    EXPECT_EQ(r.log.find("cannot open the"), std::string::npos) << r.log;
}

/// The program alone in a folder of its own: none of its modules beside it.
std::string programWithoutModules() {
    const fs::path dir = fs::path(hr::files::dataDir()) / "bin";
    fs::create_directories(dir);
    fs::copy_file(HR_HAULRUSH_BIN, dir / "haulrush", fs::copy_options::overwrite_existing);
    return (dir / "haulrush").string();
}

TEST(LazyLibraries, WithoutItsDownloadsModuleTheGamePlaysOfflineAndSaysWhy) {
    SKIP_IN_ONE_PROGRAM();
    const std::string program = programWithoutModules();
    const ChildRun r = play(program, "--headless --ads off --script " + menuScript() + kPromoUrl);
    EXPECT_EQ(r.status, 0) << r.log;
    // (on stderr: the module opens on a thread of its own, and a run this short may end before
    // its answer is taken, after the log file closed)
    const std::string folder = fs::canonical(program).parent_path().string();
    EXPECT_NE(r.loaderReport.find("[error] cannot open the curl module: " + folder + "/haulrush-curl.so"),
              std::string::npos)
        << r.log;
    EXPECT_NE(r.loaderReport.find("[warning] downloads are off: the game plays offline"), std::string::npos) << r.log;
}

TEST(LazyLibraries, WithoutItsWindowModuleAWindowRunEndsWithAnErrorNotACrash) {
    SKIP_IN_ONE_PROGRAM();
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "no display: no window is asked for";
    const fs::path shot = fs::path(hr::files::dataDir()) / "shot.png";
    const std::string program = programWithoutModules();
    const ChildRun r = play(program, "--ads off --screenshot " + shot.string(), true);
    EXPECT_EQ(r.status, 1) << r.log;
    // (said before the log file opens: on stderr)
    const std::string folder = fs::canonical(program).parent_path().string();
    EXPECT_NE(r.loaderReport.find("[error] cannot open the desktop module: " + folder + "/haulrush-desktop.so"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(shot));
}

TEST(Modules, AModuleThatCannotBeOpenedIsOneLoggedErrorAndAnOfflineHttp) {
    SKIP_IN_ONE_PROGRAM();
    hr::LogCapture log;
    hr::modules::setFolder(hr::files::dataDir());  // holds no modules
    EXPECT_EQ(hr::modules::open("curl"), nullptr);
    EXPECT_EQ(hr::modules::open("curl"), nullptr);
    EXPECT_EQ(log.count("cannot open the curl module: " + hr::files::dataDir() +
                        "/haulrush-curl.so: cannot open shared object file: No such file or directory"),
              1);

    // The downloads module opens off the main thread: the fetch waits for the answer, then fails.
    hr::World world;
    hr::Http& http = world.system<hr::Http>();
    auto fetch = http.get("http://127.0.0.1:9/promo.json");
    for (int i = 0; i < 1000 && !fetch->done(); ++i) {
        http.waitForActivity(10);
        http.lateFrame(world);
    }
    EXPECT_TRUE(fetch->done());
    EXPECT_FALSE(fetch->ok());
    EXPECT_NE(fetch->error().find("offline"), std::string::npos) << fetch->error();
    EXPECT_EQ(http.inFlight(), 0);
    EXPECT_TRUE(log.contains("downloads are off: the game plays offline"));
}

TEST(Modules, TheDownloadsModuleOpensFromBesideTheProgram) {
    SKIP_IN_ONE_PROGRAM();
    hr::LogCapture log;
    EXPECT_NE(hr::modules::open("curl"), nullptr);
    EXPECT_EQ(hr::modules::open("no-such-part"), nullptr);
    const std::string besideTheTests = fs::canonical(HR_HAULRUSH_BIN).parent_path().string();
    EXPECT_TRUE(log.contains("cannot open the no-such-part module: " + besideTheTests + "/haulrush-no-such-part.so"));
}

TEST(Modules, AnEndingProgramLeavesWithoutWaitingForAModuleStillOpeningAndKeepsWhatItSaved) {
    SKIP_IN_ONE_PROGRAM();
    const fs::path dir = fs::path(hr::files::dataDir()) / "slow";
    fs::create_directories(dir);
    // Opening a named pipe blocks until something writes to it: a module that opens as slowly as we like.
    const std::string pipe = (dir / "haulrush-curl.so").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string saves = (fs::path(hr::files::dataDir()) / "ending.db").string();
    EXPECT_EXIT(
        {
            hr::modules::setFolder(dir.string());
            // After 5 s the opening fails, so a program that waits for it ends too (saying nothing).
            std::thread([pipe] {
                std::this_thread::sleep_for(std::chrono::seconds(5));
                if (int fd = ::open(pipe.c_str(), O_WRONLY); fd >= 0) ::close(fd);
            }).detach();
            hr::Settings::open(saves);
            {
                hr::World world;
                world.system<hr::Http>().get("http://127.0.0.1:9/promo.json");
                hr::Settings::setInt("TotalCoins", 750);
                hr::modules::beginEnding();
            }
            hr::Settings::close();
            if (hr::modules::opening()) std::fputs("left while the module was opening\n", stderr);
            hr::modules::exitNow(3);
        },
        ::testing::ExitedWithCode(3), "left while the module was opening");
    ASSERT_TRUE(hr::Settings::open(saves));
    EXPECT_EQ(hr::Settings::getInt("TotalCoins"), 750);
    hr::Settings::close();
}

// The one-program build: the same runs with every part linked in, and no file beside the program.
const char* const kModuleFiles[] = {"haulrush-desktop.so", "haulrush-audio.so", "haulrush-curl.so"};

#define ONLY_IN_ONE_PROGRAM() \
    if (!hr::modules::oneProgram()) GTEST_SKIP() << "the modules build: its parts are files opened at run time"

TEST(OneProgram, EveryPartIsLinkedInAndAnUnknownOneIsALoggedError) {
    ONLY_IN_ONE_PROGRAM();
    hr::LogCapture log;
    hr::modules::setFolder(hr::files::dataDir());  // no files are looked for, here or anywhere
    for (const char* part : {"curl", "desktop", "audio"}) EXPECT_NE(hr::modules::open(part), nullptr) << part;
    EXPECT_EQ(hr::modules::open("no-such-part"), nullptr);
    EXPECT_EQ(log.count("the no-such-part part is not built into this program"), 1);
    EXPECT_FALSE(log.contains("cannot open the"));
}

TEST(OneProgram, AloneInItsFolderItPlaysALevelFetchesAndOpensAWindowWithNoModuleFile) {
    ONLY_IN_ONE_PROGRAM();
    const std::string program = programWithoutModules();
    const ChildRun level = play(program, "--headless --ads off --seed 1 --autoplay --level 0");
    ASSERT_EQ(level.status, 0) << level.loaderReport.substr(0, 2000);
    EXPECT_NE(level.loaderReport.find("libBulletDynamics"), std::string::npos) << "the loader's report is missing";
    for (const char* module : kModuleFiles) EXPECT_FALSE(opened(level, module)) << module << " was looked for";

    const ChildRun menu = play(program, "--headless --ads off --script " + menuScript() + kPromoUrl);
    EXPECT_EQ(menu.status, 0) << menu.log;
    EXPECT_EQ(menu.log.find("downloads are off"), std::string::npos) << menu.log;
    EXPECT_NE(menu.log.find("WWW error"), std::string::npos) << "the promotion's fetch did not run: " << menu.log;

    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "no display: no window to open";
    const fs::path shot = fs::path(hr::files::dataDir()) / "shot.png";
    const ChildRun window = play(program, "--ads off --screenshot " + shot.string(), true);
    EXPECT_EQ(window.status, 0) << window.loaderReport.substr(0, 2000);
    EXPECT_TRUE(fs::exists(shot));
    for (const char* module : kModuleFiles) EXPECT_FALSE(opened(window, module)) << module << " was looked for";
}

}  // namespace
