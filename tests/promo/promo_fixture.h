#pragma once
// The promotion tests' world: a real HTTP server on 127.0.0.1 serving descriptors and icons, a
// fresh data directory per test, the handlers' static flags cleared (a new process, as far as the
// promotion can tell) and the log captured.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/open_url.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/net/http.h"
#include "promo/more_apps_handler.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"
#include "support/http_server.h"
#include "support/test_images.h"

namespace promo_test {

/// One app of a served descriptor: its Id and the server path of its icon.
struct App {
    std::string id;
    std::string icon;
    std::string title = "Title";
};

class PromoFixture : public testing::Test {
public:
    /// Short limits so the failure tests stay fast.
    static void shortLimits(PromoHandler& h) {
        for (hr::HttpLimits* l : {&h.descriptorLimits, &h.iconLimits}) {
            l->connectTimeoutSeconds = 1;
            l->totalTimeoutSeconds = 1;
        }
    }

protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("haulrush-promo-" + std::to_string(::getpid()) + "-" +
                                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        hr::files::setDataDir(dir_.string());
        newProcess();
        hr::clearOpenedUrls();
        hr::Random::seed(7);
    }
    /// Empties the data directory and starts a new process (for tables of whole runs).
    void freshStart() {
        for (auto& e : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(e.path());
        newProcess();
        hr::clearOpenedUrls();
    }
    void TearDown() override {
        hr::files::setDataDir("");
        std::filesystem::remove_all(dir_);
    }

    /// What a new process would start with: no handler class has checked for updates yet.
    static void newProcess() {
        NativeAdsHandler::_updatesChecked = false;
        SelfCrossPromotionHandler::_updatesChecked = false;
        MoreAppsHandler::_updatesChecked = false;
    }

    /// Descriptor text with the given version and Android list, laid out with whitespace and an iOS
    /// list the game never reads (the cache must keep both as they came).
    std::string descriptor(int version, const std::vector<App>& apps) const {
        std::string list;
        for (size_t i = 0; i < apps.size(); ++i) {
            if (i) list += ",\n    ";
            list += "{ \"AppTitle\": \"" + apps[i].title + "\", \"IconUrl\": \"" + server.url(apps[i].icon) +
                    "\", \"Id\": \"" + apps[i].id + "\", \"Rating\": 5 }";
        }
        return "{\n  \"Version\": " + std::to_string(version) + ",\n  \"AppsList-Android\": [\n    " + list +
               "\n  ],\n  \"AppsList-iOS\": [ { \"AppTitle\": \"iOS only\", \"IconUrl\": \"x\", \"Id\": \"123\" } "
               "]\n}\n";
    }

    /// Serves `apps`' icons, each a small PNG of its own colour.
    void serveIcons(const std::vector<App>& apps, uint32_t base = 0x204060ff) {
        for (size_t i = 0; i < apps.size(); ++i)
            server.serve(apps[i].icon, icon(base + uint32_t(i) * 0x100), 200, "image/png");
    }
    static std::string icon(uint32_t rgba, int size = 8) { return test::makePng(size, size, rgba); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
    std::string read(const std::string& name) const {
        auto t = hr::files::readTextFile(path(name));
        return t ? *t : std::string("<missing>");
    }
    void write(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(hr::files::writeFileAtomic(path(name), bytes));
    }
    /// Every regular file in the data directory.
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir_))
            if (e.is_regular_file()) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    int countLines(const std::string& text) const { return log.count(text); }

    test::HttpServer server;
    hr::LogCapture log;

private:
    std::filesystem::path dir_;
};

}  // namespace promo_test
