// The menu's start over a cached promotion list of 64 icons for each of the three promotion
// kinds: icons of the size the menu draws (the baseline) against small PNGs that each declare
// 4096 x 4096 pixels. The second must cost no more than the first: such icons are refused by
// their header, before a pixel is decoded.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/menu/menu_scene.h"
#include "content/menu/promo_config.h"
#include "platform/core/files.h"
#include "platform/core/world.h"
#include "promo/cross_promo_descriptor.h"
#include "promo/more_apps_handler.h"
#include "promo/native_ads_handler.h"
#include "promo/promo_files.h"
#include "promo/self_cross_promotion_handler.h"
#include "support/test_images.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

void cacheList(const fs::path& dir, const std::string& icon) {
    std::string list;
    for (int i = 0; i < kMaxPromoApps; ++i)
        list += std::string(i ? "," : "") + "{\"AppTitle\":\"Game " + std::to_string(i) +
                "\",\"IconUrl\":\"http://127.0.0.1:9/icon.png\",\"Id\":\"com.example.game" + std::to_string(i) + "\"}";
    for (const PromoFileNames* kind : {&kNativeAdsFiles, &kSelfCrossPromoFiles, &kMoreAppsFiles}) {
        writeFile(dir / std::string(kind->descriptorFile), "{\"Version\":3,\"AppsList-Android\":[" + list + "]}");
        for (int i = 0; i < kMaxPromoApps; ++i)
            writeFile(dir / (std::string(kind->iconPrefix) + std::to_string(i) + ".png"), icon);
    }
}

void menuStartOver(benchmark::State& state, const std::string& icon) {
    const fs::path dir = fs::temp_directory_path() / "haulrush-bench-promo";
    fs::remove_all(dir);
    fs::create_directories(dir);
    hr::files::setDataDir(dir.string());
    content::menu::PromoUrls::setOverride("http://127.0.0.1:9/promo.json");  // nothing listens there
    for (auto _ : state) {
        state.PauseTiming();
        cacheList(dir, icon);  // refused icons lose their files: every start meets the whole list
        NativeAdsHandler::_updatesChecked = false;
        SelfCrossPromotionHandler::_updatesChecked = false;
        MoreAppsHandler::_updatesChecked = false;
        state.ResumeTiming();
        hr::World world;
        world.registerScene(1, "Menu", content::buildMenuScene);
        world.loadSceneNow(1);
        world.frame(1.0 / 60.0);  // the start routines: every cached icon is read in this frame
        world.frame(1.0 / 60.0);
        benchmark::DoNotOptimize(PromoFiles::iconBytes());
    }
    content::menu::PromoUrls::setOverride(std::nullopt);
    hr::files::setDataDir("");
    fs::remove_all(dir);
}

void BM_MenuStartDrawnSizeIcons(benchmark::State& state) {
    menuStartOver(state, test::makePng(kIconKeptSide, kIconKeptSide, 0x3366ccffu));
}
BENCHMARK(BM_MenuStartDrawnSizeIcons)->Name("menu_start_64_icons/baseline")->Unit(benchmark::kMillisecond);

void BM_MenuStartHugeDeclaredIcons(benchmark::State& state) {
    menuStartOver(state, test::makePng(4096, 4096, 0x3366ccffu));
}
BENCHMARK(BM_MenuStartHugeDeclaredIcons)->Name("menu_start_64_icons/declared_4096")->Unit(benchmark::kMillisecond);

}  // namespace
