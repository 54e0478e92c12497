// The promotion slot against a real server: first runs, the cache, versions, icons, the choice and
// the store action. (The window shares all of it; its own differences are tested beside it.)

#include "promo/native_ads_handler.h"

#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "promo_fixture.h"

namespace {

using promo_test::App;

// Non-owning pointers into the world that buildSlot filled, so a Slot can be copied freely but
// must not be used once that world is gone. The tests therefore declare the world first and the
// slot after it.
struct Slot {
    hr::GameObject* object = nullptr;
    NativeAdsHandler* handler = nullptr;
    hr::Image* image = nullptr;
    hr::Button* play = nullptr;

    // Switching the object off and on makes the handler run its pass again, as a player's return
    // to the screen would. With every icon cached the new choice is in place when this returns;
    // otherwise the world has to be run until the network is idle.
    void reEnable() const {
        object->setActive(false);
        object->setActive(true);
    }
    int actions() const { return play->onClick.listenerCount(); }
};

// The handler is added before its fields are filled, so all of it happens inside the build
// callback: the first pass has already run when build returns, and it needs the address, the image
// and the button. Files and _updatesChecked must be set up before this call for the same reason.
Slot buildSlot(hr::World& world, const std::string& url) {
    Slot s;
    world.build([&](hr::World& w) {
        s.image = &w.create("PromoImage").addComponent<hr::Image>();
        s.play = &w.create("PlayBtn").addComponent<hr::Button>();
        s.object = &w.create("NativeAds");
        s.handler = &s.object->addComponent<NativeAdsHandler>();
        s.handler->configFileUrl = url;
        s.handler->PromoImage = s.image;
        s.handler->PlayBtn = s.play;
        s.handler->logOn = true;
        // One second for connecting and one in total, so a server that does not answer fails the
        // fetch quickly.
        promo_test::PromoFixture::shortLimits(*s.handler);
    });
    return s;
}

class NativeAdsSlot : public promo_test::PromoFixture {
protected:
    // The position in this list matters: it is the number in the icon's file name and the value of
    // randomNumberofApps.
    const std::vector<App> three{{"com.maker.a", "/a.png"}, {"com.maker.b", "/b.png"}, {"com.maker.c", "/c.png"}};

    /// Puts a descriptor and its icons (in colour `base`) into the cache, as an earlier run left them.
    void cache(int version, const std::vector<App>& apps, uint32_t base = 0x111111ff) {
        // Icon i gets the colour base + i * 0x100, the same step serveIcons uses. With the default
        // base, position 2 is 0x111113ff, so a cached file differs from a served one by its base
        // and from its neighbours by its position.
        write("Orvalis_NativeAds.json", descriptor(version, apps));
        for (size_t i = 0; i < apps.size(); ++i)
            write("NativeAds_" + std::to_string(i) + ".png", icon(base + uint32_t(i) * 0x100));
    }
    // The server's counts run on through freshStart, so a test with several cases has to take the
    // difference from an earlier reading.
    int iconHits(const std::vector<App>& apps) const {
        int n = 0;
        for (const App& a : apps) n += server.hits(a.icon);
        return n;
    }
};

TEST_F(NativeAdsSlot, FirstRunWithTheNetworkCachesEverythingAndShowsAnotherApp) {
    const std::string text = descriptor(3, three);
    server.serve("/promo.json", text, 200, "application/json");
    serveIcons(three);
    hr::World world;
    Slot slot = buildSlot(world, server.url("/promo.json"));
    // Checked before any frame has run: the path is logged during the build itself.
    EXPECT_TRUE(log.contains("NativeAds: data path: " + path("Orvalis_NativeAds.json")));
    ASSERT_TRUE(test::runUntilNetIdle(world));

    EXPECT_EQ(log.count("NativeAds: Descriptor downloaded"), 1);
    EXPECT_EQ(log.count("NativeAds: First time file load"), 1);
    EXPECT_EQ(read("Orvalis_NativeAds.json"), text);  // byte for byte, unread keys and all
    // 0x204060ff is the default base of serveIcons, so each file must hold the bytes served for
    // its own position, not those of a neighbour.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read("NativeAds_" + std::to_string(i) + ".png"), icon(0x204060ff + uint32_t(i) * 0x100));
    // One descriptor and three icons make four.
    EXPECT_EQ(files().size(), 4u);  // no temporary file left behind

    ASSERT_TRUE(slot.image->sprite);
    EXPECT_EQ(slot.image->sprite->texture->width(), 8);
    EXPECT_FLOAT_EQ(slot.image->sprite->pixelsPerUnit, 40);
    EXPECT_FLOAT_EQ(slot.image->sprite->pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(slot.image->sprite->pivot.y, 0.5f);
    const std::string& chosen = slot.handler->id;
    // The index and the id have to name the same app, since the store page is opened from the id
    // and the picture comes from the index.
    EXPECT_EQ(chosen, three[size_t(slot.handler->randomNumberofApps)].id);
    ASSERT_EQ(slot.actions(), 1);
    slot.play->onClick.invoke();
    EXPECT_EQ(hr::openedUrls(), std::vector<std::string>{storePageUrl(chosen)});
    // The first download was the check of this process: no second one follows.
    EXPECT_EQ(server.hits("/promo.json"), 1);
    // The flag is static and outlives the handler and its world; the fixture clears it to stand
    // for a new process.
    EXPECT_TRUE(NativeAdsHandler::_updatesChecked);
}

TEST_F(NativeAdsSlot, FirstRunWithoutTheNetworkShowsNothingAndTriesAgainOnEachEnable) {
    hr::World world;
    Slot slot = buildSlot(world, test::closedPortUrl("/promo.json"));
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_EQ(log.count("NativeAds: Descriptor downloaded"), 0);
    // The reason after the prefix depends on the system, so its wording is left open. The prefix
    // is 22 characters long, and a longer line proves that some reason was given.
    ASSERT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const hr::LogLine& l) {
                                return l.level == hr::LogLevel::Error &&
                                       l.text.rfind("NativeAds: WWW error: ", 0) == 0 && l.text.size() > 22;
                            }),
              1);
    EXPECT_TRUE(files().empty());
    EXPECT_FALSE(slot.image->sprite);
    EXPECT_EQ(slot.actions(), 0);

    // Without a cache file every enable downloads, whatever the flag says.
    slot.reEnable();
    ASSERT_TRUE(test::runUntilNetIdle(world));
    int errors = 0;
    for (const hr::LogLine& l : log.lines()) errors += l.text.rfind("NativeAds: WWW error: ", 0) == 0;
    // The log has run on since the start of the test: one error from the build and one from the
    // second enable.
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(files().empty());
}

TEST_F(NativeAdsSlot, LaterRunShowsTheCacheAtOnceThenChecksOncePerProcess) {
    // Cached and served versions are both 5, so the check has to end without replacing anything.
    cache(5, three);
    server.serve("/promo.json", descriptor(5, three));
    serveIcons(three);
    {
        // This world ends with the block while the static flag stays set, which is what a change
        // of scene looks like to the handler.
        hr::World world;
        Slot slot = buildSlot(world, server.url("/promo.json"));
        // Every icon cached: the picture and the action are in place before the first frame.
        ASSERT_TRUE(slot.image->sprite);
        EXPECT_EQ(slot.actions(), 1);
        ASSERT_TRUE(test::runUntilNetIdle(world));
        EXPECT_EQ(server.hits("/promo.json"), 1);
        EXPECT_EQ(log.count("NativeAds: Downloaded version is not new."), 1);
        for (int i = 0; i < 3; ++i) {
            // Emptied first, so that a picture found afterwards must come from this enable and not
            // from the one before.
            slot.image->sprite = nullptr;
            slot.reEnable();
            EXPECT_TRUE(slot.image->sprite);  // a fresh pass from the cache on each enable
        }
        ASSERT_TRUE(test::runUntilNetIdle(world));
    }
    // A later scene of the same process: the cache, and no check.
    hr::World world;
    Slot slot = buildSlot(world, server.url("/promo.json"));
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_TRUE(slot.image->sprite);
    EXPECT_EQ(server.hits("/promo.json"), 1);
    // Every position had its file and the version was not new, so neither world had a reason to
    // fetch an icon.
    EXPECT_EQ(iconHits(three), 0);
}

TEST_F(NativeAdsSlot, OnlyAHigherVersionReplacesTheCache) {
    struct Case {
        int cached, served;
        bool accepted;
    };
    // Equal and lower versions are refused. The pairs 9 and 10 show that versions compare as
    // numbers, because as text "10" would sort before "9". The step from -2 to -1 shows that a
    // negative version is compared like the rest.
    const Case cases[] = {{5, 5, false}, {5, 4, false}, {5, 6, true}, {9, 10, true}, {10, 9, false}, {-2, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cached) + " -> " + std::to_string(c.served));
        freshStart();
        auto served = descriptor(c.served, three);
        // Cached icons start from 0x111111ff and served ones from 0x999999ff, so the bytes of
        // NativeAds_2.png tell which of the two is on disk at the end.
        cache(c.cached, three, 0x111111ff);
        const std::string cachedText = read("Orvalis_NativeAds.json");
        server.serve("/promo.json", served);
        serveIcons(three, 0x999999ff);
        const int before = iconHits(three);
        // A capture for each case, because the fixture's own log would add up the lines of all
        // six.
        hr::LogCapture caseLog;
        hr::World world;
        buildSlot(world, server.url("/promo.json"));
        ASSERT_TRUE(test::runUntilNetIdle(world));
        if (c.accepted) {
            EXPECT_EQ(read("Orvalis_NativeAds.json"), served);
            // A replaced descriptor fetches every icon again, cached or not.
            EXPECT_EQ(iconHits(three) - before, 3);
            EXPECT_EQ(read("NativeAds_2.png"), icon(0x999999ff + 0x200));
        } else {
            EXPECT_EQ(caseLog.count("NativeAds: Downloaded version is not new."), 1);
            EXPECT_EQ(read("Orvalis_NativeAds.json"), cachedText);
            EXPECT_EQ(iconHits(three), before);
            EXPECT_EQ(read("NativeAds_2.png"), icon(0x111111ff + 0x200));
        }
    }
}

TEST_F(NativeAdsSlot, ANewerListDeletesTheIconsOfPositionsItNoLongerHas) {
    struct Case {
        size_t cachedApps, newApps;
    };
    std::vector<App> five = three;
    five.push_back({"com.maker.d", "/d.png"});
    five.push_back({"com.maker.e", "/e.png"});
    // Going from 5 to 3 must delete NativeAds_3.png and NativeAds_4.png; going from 2 to 5 must
    // add the three missing files and replace the two that were there.
    for (const Case& c : {Case{5, 3}, Case{2, 5}}) {
        SCOPED_TRACE(std::to_string(c.cachedApps) + " -> " + std::to_string(c.newApps));
        freshStart();
        std::vector<App> before(five.begin(), five.begin() + long(c.cachedApps));
        std::vector<App> after(five.begin(), five.begin() + long(c.newApps));
        cache(1, before);
        server.serve("/promo.json", descriptor(2, after));
        serveIcons(after, 0x445566ff);
        hr::World world;
        buildSlot(world, server.url("/promo.json"));
        ASSERT_TRUE(test::runUntilNetIdle(world));
        EXPECT_EQ(read("Orvalis_NativeAds.json"), descriptor(2, after));
        // Runs over all five positions rather than the new list's length, so that leftovers past
        // its end are seen.
        for (size_t i = 0; i < five.size(); ++i) {
            std::string name = "NativeAds_" + std::to_string(i) + ".png";
            if (i < c.newApps)
                EXPECT_EQ(read(name), icon(0x445566ff + uint32_t(i) * 0x100)) << name;
            else
                EXPECT_FALSE(exists(name)) << name;
        }
    }
}

TEST_F(NativeAdsSlot, TheGameItselfIsNeverChosenAndTheOthersEquallyOften) {
    NativeAdsHandler::_updatesChecked = true;  // checked already in this process: no network
    {
        cache(1, {{std::string(kBundleIdentifier), "/self.png"}, {"com.maker.other", "/o.png"}});
        hr::World world;
        Slot slot = buildSlot(world, server.url("/promo.json"));
        // If the game itself could be picked from these two entries, thirty passes without it
        // would be a chance of about one in a billion.
        for (int n = 0; n < 30; ++n) {
            EXPECT_EQ(slot.handler->id, "com.maker.other");
            // The index counts positions in the whole list, with the game's own entry included, so
            // the single candidate is 1 and not 0. Icon files are numbered the same way.
            EXPECT_EQ(slot.handler->randomNumberofApps, 1);
            slot.reEnable();
        }
    }
    freshStart();
    // freshStart cleared the flag, so it is set again before the next slot is built.
    NativeAdsHandler::_updatesChecked = true;
    cache(1, {{"com.maker.a", "/a.png"},
              {std::string(kBundleIdentifier), "/self.png"},
              {"com.maker.b", "/b.png"},
              {"com.maker.c", "/c.png"}});
    hr::World world;
    Slot slot = buildSlot(world, server.url("/promo.json"));
    int chosen[4] = {};
    for (int n = 0; n < 600; ++n) {
        // Counts the choice made by the build first and then one for each enable; the choice of
        // the last enable is left uncounted, which gives 600 in all.
        ++chosen[slot.handler->randomNumberofApps];
        slot.reEnable();
    }
    EXPECT_EQ(chosen[1], 0);
    for (int i : {0, 2, 3}) {
        // The spread of such a count is about 11.5, the root of 600 * 1/3 * 2/3, so a margin of 50
        // is more than four times that. The fixture also seeds the generator with a fixed value,
        // which makes the result repeatable.
        EXPECT_GT(chosen[i], 150) << i;  // 200 expected of each
        EXPECT_LT(chosen[i], 250) << i;
    }
    EXPECT_EQ(server.totalHits(), 0);
}

TEST_F(NativeAdsSlot, AListOfOnlyTheGameItselfShowsNothingButStillChecksForUpdates) {
    const std::string self(kBundleIdentifier);
    // Two ways to have no candidate: each entry is the game itself, or the list is empty. Both
    // must leave the choice without a result instead of picking an index.
    for (const std::vector<App>& apps : {std::vector<App>{{self, "/s.png"}, {self, "/t.png"}}, std::vector<App>{}}) {
        SCOPED_TRACE(apps.size());
        freshStart();
        cache(1, apps);
        server.serve("/promo.json", descriptor(1, apps));
        hr::World world;
        Slot slot = buildSlot(world, server.url("/promo.json"));
        ASSERT_TRUE(test::runUntilNetIdle(world));
        EXPECT_FALSE(slot.image->sprite);
        EXPECT_EQ(slot.actions(), 0);
        EXPECT_TRUE(NativeAdsHandler::_updatesChecked);
    }
    // One check for each of the two cases; the server's count was not reset between them.
    EXPECT_EQ(server.hits("/promo.json"), 2);
}

TEST_F(NativeAdsSlot, LaterPassesPointTheButtonAtTheNewChoiceInsteadOfAddingActions) {
    NativeAdsHandler::_updatesChecked = true;
    cache(1, three);
    hr::World world;
    Slot slot = buildSlot(world, server.url("/promo.json"));
    for (int n = 0; n < 5; ++n) slot.reEnable();
    // Six passes have run, one from the build and five from the enables. A listener added by each
    // would open six pages on one press.
    EXPECT_EQ(slot.actions(), 1);
    slot.play->onClick.invoke();
    // The single address has to belong to the latest choice, so the listener cannot keep the id of
    // the pass that added it.
    EXPECT_EQ(hr::openedUrls(), std::vector<std::string>{storePageUrl(slot.handler->id)});
}

TEST_F(NativeAdsSlot, UnreadableCacheIsRepairedByTheOneDownloadOfTheProcess) {
    // Cut off in the middle of the list, so the version 4 in it cannot be relied on and must not
    // block the version 1 served below.
    write("Orvalis_NativeAds.json", "{ \"Version\": 4, \"AppsList-Android\": [ ");
    write("NativeAds_0.png", icon(0x010101ff));
    write("NativeAds_7.png", icon(0x010101ff));  // a leftover past any list
    // A readable download repairs the file even with a lower version than the broken text had.
    const std::string served = descriptor(1, three);
    server.serve("/promo.json", served);
    serveIcons(three);
    hr::World world;
    Slot slot = buildSlot(world, server.url("/promo.json"));
    // Logged already by the build, before the download has had a frame to run in.
    EXPECT_EQ(log.count("NativeAds: Json parse error"), 1);
    EXPECT_EQ(log.count("NativeAds: desciptor is NULL"), 1);
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_EQ(read("Orvalis_NativeAds.json"), served);
    EXPECT_EQ(read("NativeAds_0.png"), icon(0x204060ff));  // fetched again
    EXPECT_TRUE(exists("NativeAds_2.png"));
    // The comparison of the whole directory also shows that NativeAds_7.png went, though neither
    // list told of a position 7.
    EXPECT_EQ(files(), (std::vector<std::string>{"NativeAds_0.png", "NativeAds_1.png", "NativeAds_2.png",
                                                 "Orvalis_NativeAds.json"}));
    EXPECT_TRUE(slot.image->sprite);
    EXPECT_EQ(server.hits("/promo.json"), 1);
}

TEST_F(NativeAdsSlot, UnreadableCacheStaysWhenTheDownloadFailsAndIsTriedOncePerProcess) {
    const std::string broken = "not json at all";
    write("Orvalis_NativeAds.json", broken);
    hr::World world;
    // Nothing is served under this path, so the server answers 404.
    Slot slot = buildSlot(world, server.url("/missing.json"));
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_TRUE(log.contains("NativeAds: WWW error: HTTP 404"));
    slot.reEnable();
    slot.reEnable();
    ASSERT_TRUE(test::runUntilNetIdle(world));
    // Each of the three passes reads and reports the broken file, while the request count below
    // stays at one: the failed download used up the check of this process.
    EXPECT_EQ(log.count("NativeAds: Json parse error"), 3);
    EXPECT_EQ(log.count("NativeAds: desciptor is NULL"), 3);
    EXPECT_EQ(server.hits("/missing.json"), 1);
    EXPECT_EQ(read("Orvalis_NativeAds.json"), broken);
}

TEST_F(NativeAdsSlot, UnreadableDownloadChangesNothing) {
    cache(1, three);
    const std::string cachedText = read("Orvalis_NativeAds.json");
    // Well-formed JSON with a number where the Id should be text. Version 99 is above the cached
    // 1, so it is the failed parse, not the version, that keeps the cache in place.
    server.serve("/promo.json", "{ \"Version\": 99, \"AppsList-Android\": [ {\"Id\": 5} ] }");
    hr::World world;
    Slot slot = buildSlot(world, server.url("/promo.json"));
    ASSERT_TRUE(test::runUntilNetIdle(world));
    ASSERT_EQ(log.count("NativeAds: Json parse error"), 1);
    EXPECT_EQ(log.count("NativeAds: Error parsing downloaded descriptor file"), 1);
    // The parse error comes first, then the update step's own line.
    auto at = [&](const std::string& text) {
        return std::find_if(log.lines().begin(), log.lines().end(), [&](auto& l) { return l.text == text; });
    };
    // Both lines are known to be there from the counts above, so the iterators can be compared as
    // positions in the log.
    EXPECT_LT(at("NativeAds: Json parse error"), at("NativeAds: Error parsing downloaded descriptor file"));
    EXPECT_EQ(read("Orvalis_NativeAds.json"), cachedText);
    // The descriptor in memory must stay the cached one too, not just the file.
    EXPECT_EQ(slot.handler->currentDescriptor()->Version, 1);
    EXPECT_EQ(read("NativeAds_0.png"), icon(0x111111ff));
}

TEST_F(NativeAdsSlot, FailedIconFetchesKeepTheOlderIconOfThatPosition) {
    cache(1, three, 0x111111ff);
    server.serve("/promo.json", descriptor(2, three));
    serveIcons(three, 0x777777ff);
    // Version 2 is accepted and all three icons are fetched again, but the middle one now answers
    // 404.
    server.remove("/b.png");
    hr::World world;
    buildSlot(world, server.url("/promo.json"));
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_EQ(log.count("NativeAds: WWW error: HTTP 404"), 1);
    EXPECT_EQ(log.count("NativeAds: Failded to load image"), 1);
    EXPECT_EQ(read("NativeAds_0.png"), icon(0x777777ff));
    // A failed fetch must neither delete nor empty the file, and must not stop the fetch of
    // position 2 that follows.
    EXPECT_EQ(read("NativeAds_1.png"), icon(0x111111ff + 0x100));  // the old one
    EXPECT_EQ(read("NativeAds_2.png"), icon(0x777777ff + 0x200));
}

TEST_F(NativeAdsSlot, IconBytesThatAreNoImageLeaveThePictureAndTheButtonAsTheyWere) {
    NativeAdsHandler::_updatesChecked = true;
    write("Orvalis_NativeAds.json", descriptor(1, {{"com.maker.a", "/a.png"}}));
    write("NativeAds_0.png", "<html>gateway error</html>");
    hr::World world;
    auto marker = hr::Sprite::create(hr::Texture::solid(hr::Color::white()));
    Slot slot;
    // Built by hand because the marker has to be on the image before the first pass runs, and
    // buildSlot leaves the image empty. No address is set: the flag is already true and a cache
    // file exists, so no descriptor is fetched.
    world.build([&](hr::World& w) {
        slot.image = &w.create("PromoImage").addComponent<hr::Image>();
        slot.image->sprite = marker;
        slot.play = &w.create("PlayBtn").addComponent<hr::Button>();
        auto& h = w.create("NativeAds").addComponent<NativeAdsHandler>();
        h.PromoImage = slot.image;
        h.PlayBtn = slot.play;
    });
    // Compared with the marker itself, since a check for some picture would also pass if a broken
    // one had replaced it.
    EXPECT_EQ(slot.image->sprite, marker);
    EXPECT_EQ(slot.actions(), 0);
    EXPECT_TRUE(log.contains("NativeAds: Icon 0 is not a readable image"));
    // Gone, so that the next pass fetches it again.
    EXPECT_FALSE(exists("NativeAds_0.png"));
}

TEST_F(NativeAdsSlot, DescriptorFetchesBeyondTheLimitsFailWithoutWritingAnything) {
    test::SilentServer silent;
    // A valid descriptor behind 300 KiB of blanks, which JSON allows, so size is the one thing
    // that can make it fail.
    server.serve("/huge.json", std::string(300 * 1024, ' ') + descriptor(1, three));
    server.redirect("/elsewhere.json", "file:///etc/passwd");
    // Three different limits: the size of the answer, a redirect that leaves HTTP for a local
    // file, and a server that stays silent until the one-second limit ends the fetch.
    for (const std::string& url :
         {server.url("/huge.json"), server.url("/elsewhere.json"), silent.url("/promo.json")}) {
        SCOPED_TRACE(url);
        freshStart();
        hr::LogCapture caseLog;
        hr::World world;
        Slot slot = buildSlot(world, url);
        ASSERT_TRUE(test::runUntilNetIdle(world));
        int errors = 0;
        for (const hr::LogLine& l : caseLog.lines()) errors += l.text.rfind("NativeAds: WWW error: ", 0) == 0;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(files().empty());
        EXPECT_FALSE(slot.image->sprite);
    }
}

TEST_F(NativeAdsSlot, IconDownloadCutOffByDisablingWritesNoFile) {
    test::SilentServer silent;
    NativeAdsHandler::_updatesChecked = true;
    std::vector<App> apps{{"com.maker.a", "/a.png"}};
    std::string text = descriptor(1, apps);
    // The icon lives on a server that never answers.
    size_t at = text.find(server.url("/a.png"));
    // Swaps the icon's address inside the finished text, so the rest of the descriptor keeps its
    // usual form.
    text.replace(at, server.url("/a.png").size(), silent.url("/a.png"));
    write("Orvalis_NativeAds.json", text);
    hr::World world;
    Slot slot = buildSlot(world, server.url("/promo.json"));
    // Raised from the one second of shortLimits, so that a timeout does not end the fetch before
    // the disabling does.
    slot.handler->iconLimits.totalTimeoutSeconds = 30;
    world.frame(1.0 / 64);
    // Makes sure a download is really under way; without it the checks below would pass even if
    // nothing had been started.
    EXPECT_EQ(hr::Http::inFlightNow(), 1);
    slot.object->setActive(false);
    ASSERT_TRUE(test::runUntilNetIdle(world));
    EXPECT_FALSE(exists("NativeAds_0.png"));
    // Disabling has to end the handler's sequence as well, or it could go on and write the file
    // later.
    EXPECT_EQ(slot.handler->runningSequenceCount(), 0);
}

TEST_F(NativeAdsSlot, SecondSlotOfAFirstRunShowsTheDescriptorTheFirstOneCached) {
    server.serve("/promo.json", descriptor(3, three));
    serveIcons(three);
    hr::World world;
    Slot first = buildSlot(world, server.url("/promo.json"));
    Slot second = buildSlot(world, server.url("/promo.json"));
    ASSERT_TRUE(test::runUntilNetIdle(world));
    // Both slots are built before either download has ended, so both find no cache file and each
    // asks the server.
    EXPECT_EQ(server.hits("/promo.json"), 2);
    EXPECT_EQ(log.count("NativeAds: First time file load"), 1);
    // The download that ends second finds version 3 already on disk. Its own 3 is not higher, so
    // it writes nothing, yet its slot must still take up the cached descriptor and show an icon.
    EXPECT_EQ(log.count("NativeAds: Downloaded version is not new."), 1);
    EXPECT_TRUE(first.image->sprite);
    EXPECT_TRUE(second.image->sprite);
    EXPECT_EQ(second.handler->currentDescriptor()->Version, 3);
}

}  // namespace
