// The promotion window: what differs from the slot (its files, prefix, both buttons, a single
// start-up entry) and that the two kinds never touch each other's files or flags.

#include "promo/self_cross_promotion_handler.h"

#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "promo_fixture.h"

namespace {

using promo_test::App;

// Handles into one built promotion window. The pointers are borrowed from the world passed to
// buildWindow, so they must not be used after that world is gone.
struct Window {
    hr::GameObject* object = nullptr;
    SelfCrossPromotionHandler* handler = nullptr;
    hr::Image* image = nullptr;
    hr::Button* play = nullptr;
    hr::Button* ok = nullptr;
};

// Fills in the handler's fields inside the build callback, before the first frame lets its
// start-up entry read them. The handler sits on an object of its own beside PromoWindow, so a test
// can switch the handler off and on without touching the window it drives.
Window buildWindow(hr::World& world, const std::string& url) {
    Window s;
    world.build([&](hr::World& w) {
        hr::GameObject& window = w.create("PromoWindow");
        s.image = &w.create("PromoImage", window).addComponent<hr::Image>();
        s.play = &w.create("PlayBtn", window).addComponent<hr::Button>();
        s.ok = &w.create("OkBtn", window).addComponent<hr::Button>();
        s.object = &w.create("SelfCrossPromo");
        s.handler = &s.object->addComponent<SelfCrossPromotionHandler>();
        s.handler->configFileUrl = url;
        s.handler->PromoImage = s.image;
        s.handler->PlayBtn = s.play;
        s.handler->OkBtn = s.ok;
        s.handler->PromoWindow = &window;
        s.handler->logOn = true;
        promo_test::PromoFixture::shortLimits(*s.handler);
    });
    return s;
}

using SelfCrossPromoWindow = promo_test::PromoFixture;

TEST_F(SelfCrossPromoWindow, FirstRunFillsItsOwnFilesAndBothButtonsOpenTheChosenApp) {
    const std::vector<App> apps{{"com.maker.a", "/a.png"}, {"com.maker.b", "/b.png"}};
    server.serve("/promo.json", descriptor(2, apps));
    serveIcons(apps);
    hr::World world;
    Window win = buildWindow(world, server.url("/promo.json"));
    world.frame(1.0 / 64);  // the start-up entry runs at start
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_EQ(log.count("SelfCrossPromo: First time file load"), 1);
    // The listing is sorted and compared whole, so a file written under another promotion kind's
    // name would fail here too.
    EXPECT_EQ(files(), (std::vector<std::string>{"Orvalis_SelfCrossPromo.json", "SelfCrossPromo_0.png",
                                                 "SelfCrossPromo_1.png"}));
    ASSERT_TRUE(win.image->sprite);
    // Exactly one listener on each button: with two, a single press would open the store page
    // twice.
    ASSERT_EQ(win.play->onClick.listenerCount(), 1);
    ASSERT_EQ(win.ok->onClick.listenerCount(), 1);
    win.play->onClick.invoke();
    win.ok->onClick.invoke();
    // The app is a random pick out of two, so the expected page is derived from the id the handler
    // ended up with.
    const std::string store = storePageUrl(win.handler->id);
    EXPECT_EQ(hr::openedUrls(), (std::vector<std::string>{store, store}));
    EXPECT_TRUE(SelfCrossPromotionHandler::_updatesChecked);
    EXPECT_FALSE(NativeAdsHandler::_updatesChecked);
    EXPECT_FALSE(MoreAppsHandler::_updatesChecked);
}

TEST_F(SelfCrossPromoWindow, WithoutTheNetworkItTriesAgainOnlyAtItsNextStart) {
    const std::string url = test::closedPortUrl("/promo.json");
    auto wwwErrors = [&] {
        int n = 0;
        // rfind with start position 0 can match only at the beginning of the line, so this counts
        // lines by prefix and leaves the error text that follows open.
        for (const hr::LogLine& l : log.lines()) n += l.text.rfind("SelfCrossPromo: WWW error: ", 0) == 0;
        return n;
    };
    hr::World world;
    Window win = buildWindow(world, url);
    world.frame(1.0 / 64);
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_EQ(wwwErrors(), 1);
    // Switching the object off and on enables the handler again but is not a new start, so the
    // count must stay at one.
    win.object->setActive(false);
    win.object->setActive(true);
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_EQ(wwwErrors(), 1);
    // The first window stays in the same world, so a total of two means that only the new handler
    // made an attempt.
    buildWindow(world, url);  // the window of the next scene start
    world.frame(1.0 / 64);
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_EQ(wwwErrors(), 2);
    EXPECT_TRUE(files().empty());
}

TEST_F(SelfCrossPromoWindow, ANewerDescriptorDuringTheRunGivesASecondPassWithANewPick) {
    const std::vector<App> before{{"com.maker.a", "/a.png"}};
    const std::vector<App> after{{"com.maker.z", "/z.png"}};
    // The cache must be in place before the window is built, because the first pass reads it at
    // start. Each list holds a single app, which makes the random pick predictable.
    write("Orvalis_SelfCrossPromo.json", descriptor(1, before));
    write("SelfCrossPromo_0.png", icon(0x111111ff));
    server.serve("/promo.json", descriptor(2, after));
    serveIcons(after);
    hr::World world;
    Window win = buildWindow(world, server.url("/promo.json"));
    world.frame(1.0 / 64);
    // Checked after one frame and before the network is waited for, so this id comes from the
    // cached list.
    EXPECT_EQ(win.handler->id, "com.maker.a");
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_EQ(win.handler->id, "com.maker.z");
    // Both versions use index 0 and therefore the same file name. The new icon has to replace the
    // old 0x111111ff one; serveIcons gives the first app the unchanged base colour 0x204060ff.
    EXPECT_EQ(read("SelfCrossPromo_0.png"), icon(0x204060ff));
    // The second pass must replace the listener of the first, or one press would open the pages of
    // both apps.
    EXPECT_EQ(win.ok->onClick.listenerCount(), 1);
    win.ok->onClick.invoke();
    EXPECT_EQ(hr::openedUrls(), std::vector<std::string>{storePageUrl("com.maker.z")});
}

}  // namespace
