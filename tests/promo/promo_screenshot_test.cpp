// The promotion as a player meets it in the menu, in a real window (under Xvfb on build machines):
// the window that comes up when the menu starts, the slot on the main panel and the more-games page,
// each drawing the icons a local server hands out. Skips, saying so, when no display answers.
// HR_PROMO_SCREENSHOTS=DIR keeps the three pictures.

#if defined(HR_HAVE_DESKTOP)

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "content/menu/menu_scene.h"
#include "content/menu/promo_config.h"
#include "desktop/desktop_app.h"
#include "platform/core/files.h"
#include "platform/core/settings.h"
#include "platform/image/image_decode.h"
#include "platform/net/http.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"
#include "promo/more_apps_items.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"
#include "promo_fixture.h"
#include "shell/keys.h"
#include "support/window_shot.h"

namespace {

using promo_test::App;

class MenuPromoShots : public promo_test::PromoFixture {
protected:
    void SetUp() override {
        if (!desktop::displayAvailable()) GTEST_SKIP() << "no display answers: the window cannot open";
        PromoFixture::SetUp();
    }
    void TearDown() override {
        content::menu::PromoUrls::setOverride(std::nullopt);
        PromoFixture::TearDown();
    }
    /// Runs frames in the window until `ready` holds (at most 10 s of wall time), then saves the
    /// picture as `name` and decodes it.
    std::shared_ptr<hr::Texture> shoot(hr::World& world, desktop::Session& window, const std::string& name,
                                       const std::function<bool()>& ready) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int settled = 0;
        while (std::chrono::steady_clock::now() < deadline && window.pollEvents()) {
            world.frame(1.0 / 60);
            settled = hr::Http::inFlightNow() == 0 && ready() ? settled + 1 : 0;
            if (settled >= 10) break;
        }
        if (settled < 10) {
            ADD_FAILURE() << name << ": not ready after 10 s";
            return nullptr;
        }
        const char* keep = std::getenv("HR_PROMO_SCREENSHOTS");
        // Named for the process too: the same test may run in another process at the same time.
        const std::string file =
            keep ? std::string(keep) + "/" + name : testing::TempDir() + std::to_string(::getpid()) + "-" + name;
        if (!window.saveScreenshot(file)) return nullptr;
        auto bytes = hr::files::readFile(file);
        return bytes ? hr::decodeImage(*bytes).texture : nullptr;
    }
    /// The colour at the centre of the picture at `path`, as drawn.
    static hr::Color drawnAt(const hr::Texture& shot, hr::World& world, const std::string& path) {
        hr::GameObject* o = world.findPath(path);
        if (!o) return hr::Color::black();
        hr::Rect r = hr::ui::screenRectOf(*o);
        return shot.getPixel(int(r.center().x), int(r.center().y));
    }
};

TEST_F(MenuPromoShots, TheWindowTheSlotAndThePageDrawTheDownloadedGames) {
    const std::vector<App> apps{{"com.maker.crane", "/0.png", "Crane Yard"},
                                {std::string(kBundleIdentifier), "/me.png", "Haul Rush"},
                                {"com.maker.dozer", "/1.png", "Dozer Dash"},
                                {"com.maker.mixer", "/2.png", "Mixer Mayhem"}};
    const uint32_t colours[] = {0xe07020ff, 0x3090d0ff, 0x40b050ff, 0xc03030ff};
    auto colourOf = [&](int app) { return hr::Color::hex(colours[app] >> 8); };
    server.serve("/promo.json", descriptor(1, apps));
    for (size_t i = 0; i < apps.size(); ++i) server.serve(apps[i].icon, test::makePng(64, 64, colours[i]));
    content::menu::PromoUrls::setOverride(server.url("/promo.json"));
    hr::Settings::deleteAll();
    hr::Settings::setInt(keys::First1, 1);  // a returning player: the menu opens on its main panel

    hr::World world;
    world.registerScene(1, "Menu", content::buildMenuScene);
    desktop::Session window(world, {});
    ASSERT_TRUE(window.ok());
    world.loadSceneNow(1);

    // The window comes up over the main panel with one of the other games (never this one).
    auto* offer = world.findObjectOfType<SelfCrossPromotionHandler>();
    ASSERT_NE(offer, nullptr);
    auto shot = shoot(world, window, "promo_window.png",
                      [&] { return world.find("PromoWindow") && offer->randomNumberofApps != 1; });
    ASSERT_TRUE(shot);
    EXPECT_LT(
        test::distance255(drawnAt(*shot, world, "PromoWindow/Card/PromoImage"), colourOf(offer->randomNumberofApps)),
        4);

    // Closed, it leaves the main panel with the slot and its game.
    world.findPath("PromoWindow/Card/Close")->getComponent<hr::Button>()->onClick.invoke();
    auto* slot = world.findObjectOfType<NativeAdsHandler>();
    ASSERT_NE(slot, nullptr);
    shot = shoot(world, window, "promo_slot.png", [&] { return world.find("NativeAds/Card") != nullptr; });
    ASSERT_TRUE(shot);
    EXPECT_NE(slot->randomNumberofApps, 1);
    EXPECT_LT(test::distance255(drawnAt(*shot, world, "NativeAds/Card/PromoImage"), colourOf(slot->randomNumberofApps)),
              4);

    // MORE GAMES lists the three other games in order, each with its own icon.
    world.findPath("OpenMoreApps_4m_Main")->getComponent<hr::Button>()->onClick.invoke();
    auto* list = world.findObjectOfType<MoreAppsScrollController>();
    ASSERT_NE(list, nullptr);
    shot = shoot(world, window, "promo_page.png", [&] { return list->ItemCount() == 3; });
    ASSERT_TRUE(shot);
    const int listed[] = {0, 2, 3};
    for (int entry = 0; entry < 3; ++entry) {
        const std::string item = "MoreApps_Pannel/_fitter/Item[" + std::to_string(entry) + "]";
        EXPECT_LT(test::distance255(drawnAt(*shot, world, item + "/icon"), colourOf(listed[entry])), 4) << item;
        EXPECT_EQ(world.findPath(item + "/appName")->getComponent<hr::Text>()->text, apps[size_t(listed[entry])].title);
    }
}

}  // namespace

#endif
