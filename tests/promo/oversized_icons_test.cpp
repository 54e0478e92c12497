// Icon files are only as trustworthy as the server that sent them. A list of 64 icons, each a small
// PNG that declares 4096 x 4096 pixels (64 MiB decoded), must cost a start neither memory nor time:
// the game is run as a child over such a cache and its peak memory compared with a start over an
// empty data folder. Icons of ordinary size are kept at most kIconKeptSide a side, and all icons
// together within kIconMemoryBudget.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "promo/cross_promo_descriptor.h"
#include "promo/promo_files.h"
#include "promo/promo_handler.h"
#include "support/test_images.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

/// A cached descriptor of `count` apps for each promotion kind, and an icon file `icon` for each.
void cacheList(const fs::path& dir, int count, const std::string& icon) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + "{\"AppTitle\":\"Game " + std::to_string(i) +
                "\",\"IconUrl\":\"http://127.0.0.1:9/icon.png\",\"Id\":\"com.example.game" + std::to_string(i) + "\"}";
    for (const PromoFileNames* kind : {&kNativeAdsFiles, &kSelfCrossPromoFiles, &kMoreAppsFiles}) {
        writeFile(dir / std::string(kind->descriptorFile), "{\"Version\":3,\"AppsList-Android\":[" + list + "]}");
        for (int i = 0; i < count; ++i)
            writeFile(dir / (std::string(kind->iconPrefix) + std::to_string(i) + ".png"), icon);
    }
}

/// Icon files in `dir` whose name starts with `prefix`.
int iconFiles(const fs::path& dir, std::string_view prefix = "") {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
        n += e.path().extension() == ".png" && e.path().filename().string().starts_with(prefix);
    return n;
}

/// Runs the game headless to its menu and a second of it over `dir`; returns its peak resident
/// memory in KiB (or -1 when it did not end well).
long peakKiBOfAMenuStart(const fs::path& dir) {
    const fs::path script = dir / "start.txt";
    writeFile(script, "load 1\nwait 1\nquit\n");
    pid_t pid = ::fork();
    if (pid == 0) {
        std::string data = dir.string(), s = script.string();
        if (!std::freopen("/dev/null", "w", stderr)) ::_exit(126);  // its log says what the test checks
        // Under AddressSanitizer freed blocks are held back (256 MiB by default) to catch a use after
        // free; they would count in the peak as if the game kept them, so the measured start holds
        // back almost none.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(sanitizer ? sanitizer : "") + ":quarantine_size_mb=1";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
        ::execl(HR_HAULRUSH_BIN, HR_HAULRUSH_BIN, "--headless", "--ads", "off", "--data-dir", data.c_str(),
                "--promo-url", "http://127.0.0.1:9/promo.json", "--script", s.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage use{};
    if (::wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return use.ru_maxrss;
}

struct IconCache : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::path(hr::files::dataDir()) / "start";
        fs::create_directories(dir);
    }
};

TEST_F(IconCache, SixtyFourIconsDeclaringHugePicturesAddLessThan16MiBToAStartAndAreRemoved) {
    const long baseline = peakKiBOfAMenuStart(dir);
    ASSERT_GT(baseline, 0);

    // The pictures are made in a child of their own: encoding one takes 64 MiB, which would
    // otherwise still count in this process, and so in the game's peak, when it is forked from here.
    pid_t maker = ::fork();
    if (maker == 0) {
        const std::string hostile = test::makePng(4096, 4096, 0x3366ccffu);
        if (hostile.size() >= PromoHandler::defaultIconLimits().maxBytes) ::_exit(1);  // a download it accepts
        cacheList(dir, kMaxPromoApps, hostile);
        ::_exit(0);
    }
    int made = 0;
    ASSERT_EQ(::waitpid(maker, &made, 0), maker);
    ASSERT_TRUE(WIFEXITED(made) && WEXITSTATUS(made) == 0)
        << "the icons could not be made, or are over the download limit";
    ASSERT_EQ(iconFiles(dir), 3 * kMaxPromoApps);
    const long attacked = peakKiBOfAMenuStart(dir);
    ASSERT_GT(attacked, 0);

    EXPECT_LT(attacked - baseline, 16 * 1024) << "peak " << attacked << " KiB against " << baseline << " KiB";
    // The more-games page reads every icon; the slot and the window read the one they show. Each
    // icon read was refused and its file removed, so the next start does not pay for it again.
    EXPECT_EQ(iconFiles(dir, kMoreAppsFiles.iconPrefix), 0);
    EXPECT_LT(iconFiles(dir), 2 * kMaxPromoApps);
}

/// How many lines of the game's log in `dir` contain `text`.
int logLines(const fs::path& dir, std::string_view text) {
    std::ifstream in(dir / "haulrush.log");
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
}

TEST_F(IconCache, AnIconInflatingToFourGigabytesCostsAStartNoMemoryAndIsRemovedAndLoggedOnce) {
    const long baseline = peakKiBOfAMenuStart(dir);
    ASSERT_GT(baseline, 0);
    // 64 x 64 pixels declared; the pixel stream inflates to 4 GiB of zeros from a 4 MB file.
    const std::string bomb = test::makeInflatingPng(64, 64, 4ull << 30);
    ASSERT_LT(bomb.size(), 8u << 20);
    cacheList(dir, 1, bomb);
    const long attacked = peakKiBOfAMenuStart(dir);
    ASSERT_GT(attacked, 0);
    EXPECT_LT(attacked - baseline, 64 * 1024) << "peak " << attacked << " KiB against " << baseline << " KiB";
    std::printf("menu start: peak %ld KiB, over a 4 GiB icon %ld KiB\n", baseline, attacked);
    EXPECT_EQ(iconFiles(dir, kMoreAppsFiles.iconPrefix), 0);

    // The next start finds the icon gone and says nothing more of it.
    ASSERT_GT(peakKiBOfAMenuStart(dir), 0);
    EXPECT_EQ(
        logLines(dir, "MoreAppsPage: Icon 0 is not a readable image: PNG whose pixel data is damaged or inflates past"),
        1);
}

TEST_F(IconCache, OrdinaryIconsAreKeptAtTheDrawnSizeWithinOneBudgetForAll) {
    hr::LogCapture log;
    writeFile(fs::path(hr::files::dataPath("MoreAppIcon_0.png")), test::makePng(1000, 500, 0x20a040ffu));
    IconPicture one = PromoFiles::loadIcon(kMoreAppsFiles, 0);
    ASSERT_TRUE(one.sprite) << one.error;
    EXPECT_EQ(one.sprite->texture->width(), kIconKeptSide);
    EXPECT_EQ(one.sprite->texture->height(), kIconKeptSide / 2);

    // Pictures held at once count against the budget until they are let go.
    const size_t before = PromoFiles::iconBytes();
    std::vector<std::shared_ptr<hr::Sprite>> held;
    const std::string full = test::makePng(kIconKeptSide, kIconKeptSide, 0x808080ffu);
    writeFile(fs::path(hr::files::dataPath("MoreAppIcon_1.png")), full);
    std::string refusal;
    for (int i = 0; i < 200 && refusal.empty(); ++i) {
        IconPicture p = PromoFiles::loadIcon(kMoreAppsFiles, 1);
        if (p.sprite)
            held.push_back(p.sprite);
        else
            refusal = p.error;
    }
    EXPECT_EQ(refusal, "the icons' memory budget of 24 MiB is spent");
    EXPECT_LE(PromoFiles::iconBytes(), kIconMemoryBudget);
    held.clear();
    EXPECT_EQ(PromoFiles::iconBytes(), before);
    EXPECT_TRUE(PromoFiles::loadIcon(kMoreAppsFiles, 1).sprite) << "room again once the pictures are gone";
}

}  // namespace
