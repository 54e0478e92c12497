// The promotion as a player sees it, in a real window (under Xvfb on build machines): the slot with
// a downloaded icon and the more-apps page with its entries, fed by a local server. Skips when no
// display answers.

#if defined(HR_HAVE_DESKTOP)

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "desktop/desktop_app.h"
#include "platform/core/files.h"
#include "platform/image/image_decode.h"
#include "platform/net/http.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_query.h"
#include "promo/more_apps_handler.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo/native_ads_handler.h"
#include "promo/promo_prefabs.h"
#include "promo_fixture.h"

namespace {

using promo_test::App;

class PromoWindowShot : public promo_test::PromoFixture {
protected:
    void SetUp() override {
        if (!desktop::displayAvailable()) GTEST_SKIP() << "no display";
        PromoFixture::SetUp();
    }
    static float distance(hr::Color a, hr::Color b) {
        return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) * 255.0f;
    }
};

TEST_F(PromoWindowShot, SlotShowsTheDownloadedIconAndThePageListsTheApps) {
    const std::vector<App> apps{{"com.maker.crane", "/0.png", "Crane Yard"},
                                {std::string(kBundleIdentifier), "/me.png", "Haul Rush"},
                                {"com.maker.dozer", "/1.png", "Dozer Dash"},
                                {"com.maker.mixer", "/2.png", "Mixer Mayhem"}};
    const uint32_t colours[] = {0xe07020ff, 0x3090d0ff, 0x40b050ff, 0xc03030ff};
    server.serve("/promo.json", descriptor(1, apps));
    for (size_t i = 0; i < apps.size(); ++i) server.serve(apps[i].icon, test::makePng(64, 64, colours[i]));

    hr::World world;
    NativeAdsHandler* slot = nullptr;
    MoreAppsHandler* page = nullptr;
    world.build([&](hr::World& w) {
        hr::GameObject& canvas = hr::ui::canvas(w, "Canvas");
        hr::ui::panel(canvas, "Background", 0, {0.20f, 0.42f, 0.62f, 1});
        slot = &buildPromoSlot(canvas, hr::ui::kLeft, {80, 0}, server.url("/promo.json"));
        hr::Button& opener = hr::ui::button(canvas, "MoreAppsButton", "MORE", hr::ui::kBottomLeft, {80, 60});
        page = &buildMoreAppsPage(canvas, opener, server.url("/promo.json"), {});
        // The page takes the right side of the screen, so the slot stays in view beside it.
        auto* rect = page->gameObject().getComponent<hr::RectTransform>();
        rect->anchorMin = {0.45f, 0};
    });
    std::string shotPath = testing::TempDir() + "promo.png";
    if (const char* keep = std::getenv("HR_PROMO_SCREENSHOT")) shotPath = keep;

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int quiet = 0;
    bool opened = false, saved = false;
    int status = desktop::run(world, {}, [&](hr::World& w) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        quiet = hr::Http::inFlightNow() == 0 ? quiet + 1 : 0;
        hr::Button* opener = page->_moreAppsBtn.get();
        if (!opened && opener && opener->gameObject().activeSelf()) {
            opener->onClick.invoke();  // open the page as a press would
            opened = true;
        }
        if (quiet < 20 || !opened) return true;
        saved = w.presenter() && w.presenter()->saveScreenshot(shotPath);
        return false;
    });
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(saved);
    auto bytes = hr::files::readFile(shotPath);
    ASSERT_TRUE(bytes);
    auto shot = hr::decodeImage(*bytes).texture;
    ASSERT_TRUE(shot);

    // The slot shows the chosen app's icon (the game itself is never the one).
    int chosen = slot->randomNumberofApps;
    ASSERT_NE(chosen, 1);
    hr::Rect icon = hr::ui::screenRectOf(*hr::find("Canvas/NativeAds/PromoImage"));
    hr::Color want = hr::Color::hex(colours[chosen] >> 8);
    hr::Color got = shot->getPixel(int(icon.center().x), int(icon.center().y));
    EXPECT_LT(distance(got, want), 4) << got.r << " " << got.g << " " << got.b;

    // The page lists the three other apps in order, each with its own icon.
    auto* list = page->gameObject().getComponent<MoreAppsScrollController>();
    ASSERT_EQ(list->ItemCount(), 3);
    int entry = 0;
    for (hr::Transform* t : list->_fitter->transform().children()) {
        auto* view = t->gameObject().getComponent<ItemView>();
        if (!view || t->gameObject().destroying()) continue;
        const int app = entry == 0 ? 0 : entry + 1;
        hr::Rect r = hr::ui::screenRectOf(view->icon->gameObject());
        hr::Color c = shot->getPixel(int(r.center().x), int(r.center().y));
        EXPECT_LT(distance(c, hr::Color::hex(colours[app] >> 8)), 4) << "entry " << entry;
        ++entry;
    }
    EXPECT_EQ(entry, 3);
}

}  // namespace

#endif
