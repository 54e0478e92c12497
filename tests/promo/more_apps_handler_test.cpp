// The more-apps page: the scene's list first, then the cached descriptor's apps, then a newer
// descriptor's, with the clearing rule between them.

#include "promo/more_apps_handler.h"

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "promo/more_apps_scroll_controller.h"
#include "promo_fixture.h"

namespace {

using promo_test::App;

// Builds one list entry with its icon, name and button on child objects and wires them into the
// view. buildPage() hands this function to the scroll controller as its item template.
ItemView* makeEntry(hr::GameObject& parent) {
    hr::World& w = parent.world();
    hr::GameObject& entry = w.create("Item", parent);
    entry.addComponent<hr::RectTransform>();
    auto& view = entry.addComponent<ItemView>();
    view.icon = &w.create("Icon", entry).addComponent<hr::Image>();
    view.appName = &w.create("Name", entry).addComponent<hr::Text>();
    view.btn = &w.create("Btn", entry).addComponent<hr::Button>();
    return &view;
}

// The page's parts as plain pointers into the world, which owns them, so a Page must not be used
// after its world is gone.
struct Page {
    hr::GameObject* object = nullptr;
    MoreAppsHandler* handler = nullptr;
    MoreAppsScrollController* list = nullptr;
    hr::RectTransform* fitter = nullptr;
    hr::Button* moreAppsBtn = nullptr;

    /// The live entries' views in list order.
    std::vector<ItemView*> entries() const {
        // Collected afresh on each call, because the handler replaces entries while it runs.
        // Objects already marked for destruction can still hang under the fitter and would
        // otherwise show up beside their replacements.
        std::vector<ItemView*> out;
        for (hr::Transform* t : fitter->transform().children())
            if (!t->gameObject().destroying())
                if (auto* v = t->gameObject().getComponent<ItemView>()) out.push_back(v);
        return out;
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (ItemView* v : entries()) out.push_back(v->appName->text);
        return out;
    }
};

// Assembles the page and runs its first frame. Everything the handler reads, such as the list, the
// address and the time limits, is set inside the build, before that frame starts it. With an empty
// editorApps the page gets no ItemLoader at all.
Page buildPage(hr::World& world, const std::string& url, std::vector<ItemElement> editorApps) {
    Page p;
    world.build([&](hr::World& w) {
        p.moreAppsBtn = &w.create("MoreAppsButton").addComponent<hr::Button>();
        p.object = &w.create("MoreAppsPage");
        p.fitter = &w.create("Content", *p.object).addComponent<hr::RectTransform>();
        p.list = &p.object->addComponent<MoreAppsScrollController>();
        p.list->_itemTemplate = &makeEntry;
        p.list->_fitter = p.fitter;
        if (!editorApps.empty()) p.object->addComponent<ItemLoader>().AndroidApps = editorApps;
        p.handler = &p.object->addComponent<MoreAppsHandler>();
        p.handler->configFileUrl = url;
        p.handler->_moreAppsBtn = p.moreAppsBtn;
        p.handler->logOn = true;
        promo_test::PromoFixture::shortLimits(*p.handler);
    });
    // What the page can show without the network is in place after this one frame, so tests may
    // check the titles straight after buildPage().
    world.frame(1.0 / 64);  // start
    return p;
}

class MoreAppsPage : public promo_test::PromoFixture {
protected:
    // The middle entry carries the game's own identifier, so a correct page lists two of these
    // three.
    std::vector<ItemElement> editorList() const {
        auto pic = hr::Sprite::create(hr::Texture::solid(hr::Color::white()));
        return {{pic, "Editor A", "com.maker.a"},
                {pic, "Myself", std::string(kBundleIdentifier)},
                {pic, "Editor B", "com.maker.b"}};
    }
};

TEST_F(MoreAppsPage, WithoutCacheOrNetworkItListsTheScenesAppsButTheGameItself) {
    hr::World world;
    Page page = buildPage(world, test::closedPortUrl("/apps.json"), editorList());
    EXPECT_EQ(page.titles(), (std::vector<std::string>{"Editor A", "Editor B"}));
    EXPECT_EQ(page.list->ItemCount(), 2);
    EXPECT_TRUE(page.moreAppsBtn->gameObject().activeSelf());
    // The scene's list is read once per object: its loader goes 0.1 s later.
    world.runFor(0.0625, 1.0 / 64);
    // Five frames of 1/64 s have run, about 0.08 s, so the loader is still there; after four more
    // it is about 0.14 s and the loader is gone.
    EXPECT_NE(page.object->getComponent<ItemLoader>(), nullptr);
    world.runFor(0.0625, 1.0 / 64);
    EXPECT_EQ(page.object->getComponent<ItemLoader>(), nullptr);
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_TRUE(log.contains("MoreAppsPage: WWW error: "));
    EXPECT_EQ(page.titles().size(), 2u);
    // The second visible entry was third in the scene's list, so this also shows that leaving out
    // the game does not shift the buttons onto the wrong apps.
    page.entries()[1]->btn->onClick.invoke();
    EXPECT_EQ(hr::openedUrls(), std::vector<std::string>{storePageUrl("com.maker.b")});
    // A failed download leaves nothing in the cache.
    EXPECT_TRUE(files().empty());
}

TEST_F(MoreAppsPage, ButtonStaysHiddenWhileTheListIsEmpty) {
    hr::World world;
    Page page = buildPage(world, test::closedPortUrl("/apps.json"), {});
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_FALSE(page.moreAppsBtn->gameObject().activeSelf());
    EXPECT_EQ(page.list->ItemCount(), 0);
}

TEST_F(MoreAppsPage, CachedDescriptorReplacesTheScenesListEvenWhenItStartsWithTheGameItself) {
    // Marks the update check as already done, so the page works from the cached descriptor alone.
    MoreAppsHandler::_updatesChecked = true;
    const std::vector<App> apps{{std::string(kBundleIdentifier), "/self.png", "Myself"},
                                {"com.maker.x", "/x.png", "Excavator"},
                                {"com.maker.y", "/y.png", "Yard"}};
    write("Orvalis_MoreApps.json", descriptor(1, apps));
    // Icon files are numbered by position in the descriptor, the game's own entry included, so
    // Excavator uses number 1 and not 0.
    for (int i = 0; i < 3; ++i) write("MoreAppIcon_" + std::to_string(i) + ".png", icon(0x102030ff + uint32_t(i)));
    hr::World world;
    Page page = buildPage(world, server.url("/apps.json"), editorList());
    EXPECT_EQ(page.titles(), (std::vector<std::string>{"Excavator", "Yard"}));
    EXPECT_EQ(page.list->ItemCount(), 2);
    ASSERT_TRUE(page.entries()[0]->icon->sprite);
    EXPECT_FLOAT_EQ(page.entries()[0]->icon->sprite->pixelsPerUnit, 40);
    page.entries()[0]->btn->onClick.invoke();
    EXPECT_EQ(hr::openedUrls(), std::vector<std::string>{storePageUrl("com.maker.x")});
    // Entries are stacked under the fitter, which sizes itself to them.
    auto* second = page.entries()[1]->gameObject().getComponent<hr::RectTransform>();
    // Entries grow downwards from the top, so the second one sits one height and one gap below it.
    // The fitter holds two heights and a single gap, with none after the last entry.
    EXPECT_FLOAT_EQ(second->anchoredPosition.y, -(page.list->itemHeight + page.list->itemSpacing));
    EXPECT_FLOAT_EQ(page.fitter->sizeDelta.y, 2 * page.list->itemHeight + page.list->itemSpacing);
}

TEST_F(MoreAppsPage, ListIsClearedAtTheGameItselfWhenItsIconIsTheOneAvailable) {
    MoreAppsHandler::_updatesChecked = true;
    // The old list is cleared at the first app whose icon is available, even if that app is the
    // game itself, which is then not listed. The other app has no icon, so the page ends up empty
    // rather than going back to the scene's list.
    write("Orvalis_MoreApps.json",
          descriptor(1, {{std::string(kBundleIdentifier), "/self.png"}, {"com.maker.x", "/x.png"}}));
    write("MoreAppIcon_0.png", icon(0x102030ff));
    hr::World world;  // the other app's icon is neither cached nor served
    Page page = buildPage(world, server.url("/apps.json"), editorList());
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_TRUE(page.titles().empty());
    EXPECT_EQ(page.list->ItemCount(), 0);
}

TEST_F(MoreAppsPage, PassWithoutAnyIconKeepsWhatTheListShowed) {
    MoreAppsHandler::_updatesChecked = true;
    write("Orvalis_MoreApps.json", descriptor(1, {{"com.maker.x", "/x.png"}, {"com.maker.y", "/y.png"}}));
    hr::World world;  // no icon cached and none served
    Page page = buildPage(world, server.url("/apps.json"), editorList());
    ASSERT_TRUE(test::runUntilNetIdle(world));
    // One failure for each of the two apps. As no icon arrived, the clearing point was never
    // reached and the scene's entries stay.
    EXPECT_EQ(log.count("MoreAppsPage: Failded to load image"), 2);
    EXPECT_EQ(page.titles(), (std::vector<std::string>{"Editor A", "Editor B"}));
}

TEST_F(MoreAppsPage, AnAppWhoseIconFailsIsLeftOutOfThatPass) {
    MoreAppsHandler::_updatesChecked = true;
    const std::vector<App> apps{
        {"com.maker.x", "/x.png", "Excavator"}, {"com.maker.y", "/y.png", "Yard"}, {"com.maker.z", "/z.png", "Zoom"}};
    write("Orvalis_MoreApps.json", descriptor(1, apps));
    serveIcons(apps);
    // Has to come after serveIcons(), which would put the file back. Only the middle app fails,
    // and the other two must keep their order.
    server.remove("/y.png");
    hr::World world;
    Page page = buildPage(world, server.url("/apps.json"), {});
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_EQ(page.titles(), (std::vector<std::string>{"Excavator", "Zoom"}));
    EXPECT_TRUE(page.moreAppsBtn->gameObject().activeSelf());
}

TEST_F(MoreAppsPage, NewerDescriptorRebuildsTheWholeListOnce) {
    // The update check is not marked as done here, so version 1 from the cache is shown first and
    // version 2 is then fetched from the server.
    write("Orvalis_MoreApps.json", descriptor(1, {{"com.maker.x", "/x.png", "Excavator"}}));
    write("MoreAppIcon_0.png", icon(0x102030ff));
    const std::vector<App> newer{{"com.maker.p", "/p.png", "Paver"},
                                 {"com.maker.q", "/q.png", "Quarry"},
                                 {std::string(kBundleIdentifier), "/me.png", "Myself"}};
    server.serve("/apps.json", descriptor(2, newer));
    serveIcons(newer);
    hr::World world;
    Page page = buildPage(world, server.url("/apps.json"), editorList());
    // Checked before the network is waited for: the cached app is already listed while the
    // download is still to finish.
    EXPECT_EQ(page.titles(), std::vector<std::string>{"Excavator"});
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_EQ(page.titles(), (std::vector<std::string>{"Paver", "Quarry"}));
    EXPECT_EQ(page.list->ItemCount(), 2);
    // The cache now holds the newer text exactly as served, ready for the next start.
    EXPECT_EQ(read("Orvalis_MoreApps.json"), descriptor(2, newer));
    EXPECT_EQ(server.hits("/apps.json"), 1);
    // The descriptor and three icons, the game's own among them. The older descriptor's icon
    // leaves no extra file, as icon names depend on position and not on the app.
    EXPECT_EQ(files().size(), 4u);
}

}  // namespace
