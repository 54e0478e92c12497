// The phone's start-up pieces, run on Linux where SDL's RWops read plain files: content through
// SDL's reader, the data folder SDL gives where none is named, the shipped CA bundle handed to the
// downloads, and the rule that a phone always asks for its display.

#include "desktop/phone_services.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/front_end.h"
#include "desktop/window_icon.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/net/http.h"

namespace {

namespace fs = std::filesystem;

/// A folder laid out as a phone's assets: content/promo.json and, when asked, cacert.pem.
std::string assets(bool withBundle) {
    const fs::path root = fs::path(hr::files::dataDir()) / "assets";
    fs::create_directories(root / "content");
    std::ofstream(root / "content" / "promo.json") << "{\"from\": \"the assets\"}";
    if (withBundle)
        std::ofstream(root / "cacert.pem") << "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
    return root.string() + "/";
}

/// Sets an environment variable for one test and puts the old value back.
struct EnvVar {
    std::string name;
    std::optional<std::string> old;
    EnvVar(std::string n, const char* value) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
        value ? ::setenv(name.c_str(), value, 1) : ::unsetenv(name.c_str());
    }
    ~EnvVar() { old ? ::setenv(name.c_str(), old->c_str(), 1) : ::unsetenv(name.c_str()); }
};

TEST(PhoneServices, ContentComesThroughSdlsReaderOnlyForIndexedNamesAndTheBundleReachesTheDownloads) {
    hr::LogCapture log;
    desktop::usePhoneServices(assets(true));
    EXPECT_EQ(hr::files::readContentText("promo.json"), "{\"from\": \"the assets\"}");
    EXPECT_FALSE(hr::files::readContent("levels/cargo.json"));  // indexed, but not among these assets
    EXPECT_FALSE(hr::files::readContent("../cacert.pem"));      // not in the index: never read
    EXPECT_NE(hr::caBundle().find("BEGIN CERTIFICATE"), std::string::npos);
    EXPECT_FALSE(log.contains("no CA bundle"));

    hr::files::setContentReader({});  // the desktop's files again
    EXPECT_NE(hr::files::readContentText("promo.json"), "{\"from\": \"the assets\"}");
}

TEST(PhoneServices, AMissingBundleIsOneLoggedErrorAndLeavesTheSystemsBundle) {
    hr::LogCapture log;
    desktop::usePhoneServices(assets(false));
    EXPECT_TRUE(hr::caBundle().empty());
    EXPECT_TRUE(log.contains("no CA bundle"));
}

TEST(PhoneServices, WithNoFolderNamedTheDataFolderIsTheOneSdlGives) {
    const std::string home = hr::files::dataDir();
    EnvVar xdg("XDG_DATA_HOME", (home + "/xdg").c_str());  // where SDL makes its folder on Linux
    EnvVar named("HAULRUSH_DATA_DIR", nullptr);
    hr::files::setDataDir("");
    desktop::usePhoneServices(assets(false));
    const std::string pref = desktop::prefPath();
    ASSERT_EQ(pref, home + "/xdg/haulrush/haulrush");
    EXPECT_EQ(hr::files::dataDir(), pref);
    EXPECT_EQ(hr::files::cacheDir(), pref);  // the phone's folder holds everything
    EXPECT_TRUE(fs::is_directory(pref));
    hr::files::setDataDir(home + "/named");  // a folder named still wins
    EXPECT_EQ(hr::files::dataDir(), home + "/named");
}

TEST(PhoneServices, APhoneAlwaysAsksForItsDisplayADesktopOnlyWhenOneIsNamed) {
    struct Case {
        bool phone;
        const char *x11, *wayland;
        bool ask;
    };
    for (const Case& c :
         {Case{true, nullptr, nullptr, true}, Case{false, nullptr, nullptr, false}, Case{false, "", "", false},
          Case{false, ":0", nullptr, true}, Case{false, nullptr, "wayland-0", true}})
        EXPECT_EQ(front_end::displayToAsk(c.phone, c.x11, c.wayland), c.ask)
            << c.phone << " " << (c.x11 ? c.x11 : "-") << " " << (c.wayland ? c.wayland : "-");
}

TEST(WindowIcon, IsTheMenuEntrysPickupOnItsRoundedSquare) {
    const std::vector<uint32_t> px = desktop::windowIconPixels(64);
    ASSERT_EQ(px.size(), 64u * 64u);
    auto at = [&](int x, int y) { return px[size_t(y) * 64 + size_t(x)]; };
    EXPECT_EQ(at(0, 0) >> 24, 0u);  // outside the rounded corner: transparent
    EXPECT_EQ(at(32, 4) >> 24, 0xFFu);
    EXPECT_EQ(at(24, 35), 0xFF2F6FD6u);  // the pickup's bed
    EXPECT_EQ(at(32, 56), 0xFF3A4150u);  // the road
}

}  // namespace
