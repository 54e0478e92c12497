// The promotion's addresses: which addresses are taken, the configuration file per handler and
// the command line's override.

#include "content/menu/promo_config.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace {

using content::menu::PromoUrls;

// The cases fix three rules: the scheme is compared without regard to case, a host must follow the
// slashes, and a space refuses the address.
TEST(PromoConfig, OnlyHttpAndHttpsAddressesWithAHostAreTaken) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"http://127.0.0.1:8765/promo.json", true},
        {"https://promo.example.com/haulrush.json", true},
        {"HTTPS://promo.example.com/x", true},
        {"ftp://promo.example.com/x", false},
        {"file:///etc/passwd", false},
        {"promo.example.com/x", false},
        {"https://", false},
        {"http:///promo.json", false},
        {"https://promo.example.com/a b", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(PromoUrls::check(c.url, error), c.ok) << c.url;
        // A refusal must give a reason and an accepted address must leave none, so callers can go
        // by either the result or the text.
        EXPECT_EQ(error.empty(), c.ok) << c.url;
    }
}

// The handlers are judged separately: NativeAdsHandler fills slot, SelfCrossPromotionHandler
// window and MoreAppsHandler page. A refused scheme in one and a number in another must not cost
// the first its good address.
TEST(PromoConfig, EachHandlerReadsItsOwnAddressAndABadOneIsLeftEmptyWithAnError) {
    hr::LogCapture log;
    PromoUrls u = PromoUrls::parse(R"({
        "NativeAdsHandler": { "configFileUrl": "http://a.example/slot.json" },
        "SelfCrossPromotionHandler": { "configFileUrl": "ftp://b.example/window.json" },
        "MoreAppsHandler": { "configFileUrl": 7 } })");
    EXPECT_EQ(u.slot, "http://a.example/slot.json");
    EXPECT_EQ(u.window, "");
    EXPECT_EQ(u.page, "");
    EXPECT_TRUE(log.contains("SelfCrossPromotionHandler"));
    EXPECT_TRUE(log.contains("MoreAppsHandler.configFileUrl is missing or not a string"));

    // Text that is not JSON still yields a usable object with its three addresses empty, so the
    // caller needs no separate failure path.
    PromoUrls broken = PromoUrls::parse("{ not json");
    EXPECT_TRUE(broken.slot.empty() && broken.window.empty() && broken.page.empty());
}

TEST(PromoConfig, TheShippedFileNamesNoAddressAndTheOptionGivesEveryHandlerOne) {
    // The game ships with no promotion server: the menu shows its own list and downloads nothing.
    hr::LogCapture log;
    PromoUrls shipped = PromoUrls::load();
    EXPECT_EQ(log.lines().size(), 0u);
    for (const std::string& url : {shipped.slot, shipped.window, shipped.page}) EXPECT_EQ(url, "");

    // The override is shared by later loads, so it is taken back right after the one load that
    // needs it, before the expectations. The last line proves that the file counts again.
    PromoUrls::setOverride("https://promo.example.com/haulrush.json");
    PromoUrls o = PromoUrls::load();
    PromoUrls::setOverride(std::nullopt);
    EXPECT_EQ(o.slot, "https://promo.example.com/haulrush.json");
    EXPECT_EQ(o.window, o.slot);
    EXPECT_EQ(o.page, o.slot);
    EXPECT_EQ(PromoUrls::load().slot, shipped.slot);
}

}  // namespace

namespace {

// Information lines of the promotion are off unless the file or `--promo-log` turns them on; the
// menu's handlers take what the file and the option say.
TEST(PromoConfig, LogOnComesFromEachHandlersMemberOrTheOptionForAll) {
    // The three handlers cover the three cases: true turns the lines on, a missing member leaves
    // them off, and a value of the wrong type leaves them off and is logged.
    hr::LogCapture log;
    PromoUrls u = PromoUrls::parse(R"({
        "NativeAdsHandler": { "configFileUrl": "http://a.example/p.json", "logOn": true },
        "SelfCrossPromotionHandler": { "configFileUrl": "http://a.example/p.json" },
        "MoreAppsHandler": { "configFileUrl": "http://a.example/p.json", "logOn": "yes" } })");
    EXPECT_TRUE(u.slotLogOn);
    EXPECT_FALSE(u.windowLogOn) << "absent: off";
    EXPECT_FALSE(u.pageLogOn);
    EXPECT_TRUE(log.contains("promo.json: MoreAppsHandler.logOn must be true or false"));

    PromoUrls shipped = PromoUrls::load();
    EXPECT_FALSE(shipped.slotLogOn || shipped.windowLogOn || shipped.pageLogOn) << "the build ships quiet";
    // The option acts when load() runs, so it has to be set before the second load; the object
    // loaded earlier keeps its quiet flags and serves for comparison.
    PromoUrls::setLogOverride(true);
    PromoUrls loud = PromoUrls::load();
    EXPECT_TRUE(loud.slotLogOn && loud.windowLogOn && loud.pageLogOn);
    EXPECT_EQ(loud.slot, shipped.slot) << "the option changes nothing else";
}

}  // namespace
