// The promotion in the menu as a player meets it: without a downloaded list the slot and the window
// stay hidden and MORE GAMES lists our own games; with one, the slot shows an icon, the window comes
// up once per start of the menu (on the main panel, never over the profile) and the page lists the
// downloaded games. The descriptor is served by a real HTTP server on 127.0.0.1.

#include <string>
#include <vector>

#include "content/menu/promo_config.h"
#include "menu_fixture.h"
#include "platform/core/open_url.h"
#include "platform/net/http.h"
#include "promo/more_apps_handler.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"
#include "promo/store_link.h"
#include "support/http_server.h"
#include "support/test_images.h"

namespace {

using namespace menutest;
using content::menu::PromoUrls;

struct MenuPromo : MenuFixture {
    test::HttpServer server;

    void SetUp() override {
        MenuFixture::SetUp();
        NativeAdsHandler::_updatesChecked = false;
        SelfCrossPromotionHandler::_updatesChecked = false;
        MoreAppsHandler::_updatesChecked = false;
        hr::clearOpenedUrls();
    }
    void TearDown() override {
        PromoUrls::setOverride(std::nullopt);
        // A new backend closes the connections curl keeps alive, so the server stops at once.
        world.system<hr::Http>().setBackend(hr::makeCurlHttpBackend());
    }

    void serveTwoApps() {
        std::string apps;
        const char* names[] = {"Crane Yard", "Dozer Dash"};
        for (int i = 0; i < 2; ++i) {
            std::string icon = "/icons/" + std::to_string(i) + ".png";
            server.serve(icon, test::makePng(16, 16, 0x30a050ffu + uint32_t(i) * 0x1000u), 200, "image/png");
            if (i) apps += ",";
            apps += std::string("{\"AppTitle\":\"") + names[i] + "\",\"IconUrl\":\"" + server.url(icon) +
                    "\",\"Id\":\"com.orvalis.app" + std::to_string(i) + "\"}";
        }
        server.serve("/promo.json", "{\"Version\":3,\"AppsList-Android\":[" + apps + "]}", 200, "application/json");
        PromoUrls::setOverride(server.url("/promo.json"));
    }

    static constexpr const char* kList = "MoreAppsPage/MoreApps_Pannel/List/_fitter";
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (hr::Transform* t : obj(kList).transform().children())
            if (t->gameObject().activeSelf())
                out.push_back(t->find("appName")->gameObject().getComponent<hr::Text>()->text);
        return out;
    }
};

TEST_F(MenuPromo, WithoutAListTheSlotAndWindowHideAndMoreGamesListsOurOwnGames) {
    PromoUrls::setOverride(test::closedPortUrl("/promo.json"));
    start();
    ASSERT_TRUE(test::runUntilNetIdle(world));
    frame();
    EXPECT_FALSE(shown("NativeAds/Card"));
    EXPECT_FALSE(shown("PromoWindow"));
    tap("BackMain_4m_Profile");

    ASSERT_TRUE(shown("OpenMoreApps_4m_Main"));
    tap("OpenMoreApps_4m_Main");
    EXPECT_TRUE(shown("MoreApps_Pannel"));
    EXPECT_FALSE(shown("Main_Pannel"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Quarry Crew", "Snow Plough Run", "Night Bus 7"}));
    // GET opens the store page of that game.
    tap(std::string(kList) + "/Item/btn");
    EXPECT_EQ(hr::openedUrls(), (std::vector<std::string>{storePageUrl("com.orvalis.quarrycrew")}));

    tap("BackMain_4m_MoreApps");
    EXPECT_FALSE(shown("MoreApps_Pannel"));
    EXPECT_TRUE(shown("Main_Pannel"));
}

TEST_F(MenuPromo, AsShippedWithNoAddressNothingIsDownloadedNothingIsLoggedAndMoreGamesListsOurOwn) {
    hr::LogCapture log;
    start();
    run(2.0);
    EXPECT_EQ(world.system<hr::Http>().inFlight(), 0);
    EXPECT_FALSE(log.contains("WWW error"));
    EXPECT_FALSE(shown("NativeAds/Card"));
    tap("BackMain_4m_Profile");
    tap("OpenMoreApps_4m_Main");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Quarry Crew", "Snow Plough Run", "Night Bus 7"}));
}

TEST_F(MenuPromo, ADownloadedListFillsTheSlotThePageAndTheWindowOncePerStart) {
    serveTwoApps();
    start();
    ASSERT_TRUE(test::runUntilNetIdle(world));
    frame();
    EXPECT_TRUE(shown("NativeAds/Card"));
    EXPECT_FALSE(shown("PromoWindow"));  // the first start's profile is open over the main panel
    tap("BackMain_4m_Profile");
    frame();
    EXPECT_TRUE(shown("PromoWindow"));

    // PLAY in the window opens the chosen game's page and leaves the window up; X closes it.
    tap("PromoWindow/Card/PlayBtn");
    ASSERT_EQ(hr::openedUrls().size(), 1u);
    EXPECT_NE(hr::openedUrls()[0].find("id=com.orvalis.app"), std::string::npos);
    EXPECT_TRUE(shown("PromoWindow"));
    tap("PromoWindow/Card/Close");
    EXPECT_FALSE(shown("PromoWindow"));

    // Back on the main panel later in the same start, it stays closed.
    tap("OpenSetting_4m_Main");
    tap("BackMain_4m_Setting");
    frame();
    EXPECT_FALSE(shown("PromoWindow"));
    EXPECT_TRUE(shown("NativeAds/Card"));

    tap("OpenMoreApps_4m_Main");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Crane Yard", "Dozer Dash"}));
    tap("BackMain_4m_MoreApps");

    // The next start of the menu shows it again, from the cache, with no download.
    const int fetches = server.hits("/promo.json");
    start();
    frame();
    EXPECT_TRUE(shown("PromoWindow"));
    EXPECT_EQ(server.hits("/promo.json"), fetches);
}

}  // namespace
