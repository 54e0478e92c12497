/*
 * Checks the reader that turns a JSON text into a list of promoted apps, and the function that
 * builds a store address from an app's identifier. Three handlers read the same format; on a text
 * they cannot use, each returns null and logs one error under its own prefix. Texts are passed in
 * directly, so no world or download is involved.
 */
#include "promo/cross_promo_descriptor.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "promo/more_apps_handler.h"
#include "promo/native_ads_handler.h"
#include "promo/self_cross_promotion_handler.h"
#include "promo/store_link.h"

namespace {

TEST(CrossPromoDescriptor, ReadsVersionAndTheAndroidListInOrderIgnoringOtherKeys) {
    auto d = NativeAdsHandler::parseResponse(R"({
        "Version": 10, "Comment": "ignored",
        "AppsList-Android": [
            {"AppTitle": "Crane", "IconUrl": "http://h/0.png", "Id": "com.maker.crane", "Extra": [1, 2]},
            {"Id": "com.maker.dozer"}
        ],
        "AppsList-iOS": [ {"AppTitle": "Other", "IconUrl": "http://h/x.png", "Id": "42"} ]
    })");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Version, 10);
    // Only the Android list counts; the iOS entry adds nothing.
    EXPECT_EQ(d->AppsCount, 2);
    ASSERT_EQ(d->Items.size(), 2u);
    EXPECT_EQ(d->Items[0].AppTitle, "Crane");
    EXPECT_EQ(d->Items[0].IconUrl, "http://h/0.png");
    EXPECT_EQ(d->Items[0].Id, "com.maker.crane");
    // Absent texts read as empty.
    EXPECT_EQ(d->Items[1].AppTitle, "");
    EXPECT_EQ(d->Items[1].IconUrl, "");
    EXPECT_EQ(d->Items[1].Id, "com.maker.dozer");

    // A negative version and an empty list are both valid. What matters is that the version is a
    // whole number and the list is present.
    auto empty = parsePromoDescriptor<MoreAppsDescriptor>(R"({"Version": -3, "AppsList-Android": []})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Version, -3);
    EXPECT_EQ(empty->AppsCount, 0);
}

TEST(CrossPromoDescriptor, UnreadableTextsAreRejectedWholeWithTheHandlersPrefix) {
    // One wrong part rejects the whole text: a good entry next to the bare 7 is not kept.
    // 2147483648 is one more than a signed 32-bit integer can hold.
    const char* const unreadable[] = {
        "",
        "not json",
        R"({"Version": 1, "AppsList-Android": [)",
        R"([1, 2])",
        R"({"AppsList-Android": []})",                  // no version
        R"({"Version": "3", "AppsList-Android": []})",  // version as text
        R"({"Version": 2.5, "AppsList-Android": []})",
        R"({"Version": 2147483648, "AppsList-Android": []})",
        R"({"Version": 1})",  // no Android list
        R"({"Version": 1, "AppsList-iOS": []})",
        R"({"Version": 1, "AppsList-Android": {"Id": "x"}})",
        R"({"Version": 1, "AppsList-Android": [ {"Id": "a"}, 7 ]})",  // an element that is no object
        R"({"Version": 1, "AppsList-Android": [ {"Id": 12} ]})",      // a text key holding a number
        R"({"Version": 1, "AppsList-Android": [ {"IconUrl": null} ]})",
    };
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        // A fresh capture for each text, so the counts of one below cannot include errors from an
        // earlier text.
        hr::LogCapture log;
        EXPECT_EQ(NativeAdsHandler::parseResponse(text), nullptr);
        EXPECT_EQ(SelfCrossPromotionHandler::parseResponse(text), nullptr);
        EXPECT_EQ(MoreAppsHandler::parseResponse(text), nullptr);
        EXPECT_EQ(log.count("NativeAds: Json parse error"), 1);
        EXPECT_EQ(log.count("SelfCrossPromo: Json parse error"), 1);
        EXPECT_EQ(log.count("MoreAppsPage: Json parse error"), 1);
    }
}

TEST(CrossPromoDescriptor, ReadsAtMostTheAppLimitFromAHugeList) {
    std::string text = R"({"Version": 1, "AppsList-Android": [)";
    for (int i = 0; i < 5000; ++i) text += std::string(i ? "," : "") + R"({"Id": "com.a.)" + std::to_string(i) + "\"}";
    text += "]}";
    auto d = parsePromoDescriptorText(text);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->AppsCount, kMaxPromoApps);
    // Identifiers count from 0, so the last one kept is the limit minus one: the list is cut after
    // its first entries, not rejected for its length.
    EXPECT_EQ(d->Items.back().Id, "com.a." + std::to_string(kMaxPromoApps - 1));
}

TEST(StoreLink, StoreAddressCarriesThePercentEncodedIdentifier) {
    struct Case {
        const char* id;
        const char* query;
    };
    // Encoding works byte by byte, so the two UTF-8 bytes of the last letter give two escapes. An
    // & or = inside an identifier is escaped too and stays part of the one id value.
    const Case cases[] = {
        {"com.orvalis.crane_2", "com.orvalis.crane_2"},  // reverse-domain identifiers stay as they are
        {"a-b~c", "a-b~c"},
        {"x&id=evil", "x%26id%3Devil"},
        {"a b/c?d#e", "a%20b%2Fc%3Fd%23e"},
        {"\xc3\xbc", "%C3%BC"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(storePageUrl(c.id), std::string("https://play.google.com/store/apps/details?id=") + c.query);
    }
}

}  // namespace
