#include "platform/core/open_url.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

struct OpenUrlTest : testing::Test {
    void SetUp() override { hr::clearOpenedUrls(); }
    void TearDown() override {
        hr::setOpenUrlHandler(nullptr);
        hr::clearOpenedUrls();
    }
};

TEST_F(OpenUrlTest, WebAddressesAreRecordedAndHandedToThePlatform) {
    std::vector<std::string> handed;
    hr::setOpenUrlHandler([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    EXPECT_TRUE(hr::openUrl("https://example.org/store/apps/details?id=com.a.b"));
    EXPECT_TRUE(hr::openUrl("HTTP://example.org/"));
    EXPECT_EQ(handed, hr::openedUrls());
    EXPECT_EQ(handed.size(), 2u);
}

TEST_F(OpenUrlTest, OtherSchemesAndMalformedAddressesAreRefusedAndLoggedOnOneLine) {
    hr::LogCapture log;
    int calls = 0;
    hr::setOpenUrlHandler([&](const std::string&) { return ++calls, true; });
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "intent://x", "", "https://",
                            "https://a b", "https://a\nERROR forged line", "market://details?id=x"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(hr::openUrl(url));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(hr::openedUrls().empty());
    for (const hr::LogLine& line : log.lines()) {
        EXPECT_EQ(line.level, hr::LogLevel::Error);
        EXPECT_EQ(line.text.find('\n'), std::string::npos);
    }
    EXPECT_EQ(log.lines().size(), 8u);
}

}  // namespace
