/*
 * Tests which addresses may be opened outside the game and how a page shipped with it gets its
 * address. A replaceable handler stands in for the platform's opener, so the tests see what would
 * be handed over, while a process-wide list records the accepted addresses. Web addresses pass;
 * file addresses pass only for real files inside the content folder's pages, which the tests set
 * through an environment variable. Handler, list and variable outlive a test, so they are put back
 * afterwards.
 */
#include "platform/core/open_url.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace {

// The handler is removed after each test because the lambdas installed below capture local
// variables by reference.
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
    // Schemes compare without regard to case, so the upper-case form must pass as well.
    EXPECT_TRUE(hr::openUrl("HTTP://example.org/"));
    EXPECT_EQ(handed, hr::openedUrls());
    EXPECT_EQ(handed.size(), 2u);
}

TEST_F(OpenUrlTest, OtherSchemesAndMalformedAddressesAreRefusedAndLoggedOnOneLine) {
    hr::LogCapture log;
    int calls = 0;
    // The comma expression counts the call and still reports success, so a refused address cannot
    // be explained by a failing handler.
    hr::setOpenUrlHandler([&](const std::string&) { return ++calls, true; });
    // The address with a line break would start a second log line if it were logged as it is.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "intent://x", "", "https://", "https://a b",
                            "https://a\nERROR forged line", "market://details?id=x"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(hr::openUrl(url));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(hr::openedUrls().empty());
    for (const hr::LogLine& line : log.lines()) {
        EXPECT_EQ(line.level, hr::LogLevel::Error);
        EXPECT_EQ(line.text.find('\n'), std::string::npos);
    }
    // One line for each of the eight addresses: none is refused silently or reported twice.
    EXPECT_EQ(log.lines().size(), 8u);
}

// A content folder of its own with one shipped page, a link out of the folder and a file beside it.
struct BundledPages : OpenUrlTest {
    std::filesystem::path root;
    void SetUp() override {
        OpenUrlTest::SetUp();
        root = std::filesystem::path(hr::files::dataPath("content"));
        std::filesystem::create_directories(root / "pages");
        std::ofstream(root / "pages" / "privacy.html") << "<p>notice</p>";
        std::ofstream(root / "secret.txt") << "not a page";
        // The link lies inside the pages folder but leads out of it, so a check of the written
        // path alone would accept it.
        std::filesystem::create_symlink(root / "secret.txt", root / "pages" / "link.html");
        setenv("HAULRUSH_CONTENT_DIR", root.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("HAULRUSH_CONTENT_DIR");
        OpenUrlTest::TearDown();
    }
};

TEST_F(BundledPages, AShippedPageOpensFromItsInstalledCopy) {
    std::string url = hr::bundledPageUrl("privacy.html");
    // The address names the canonical path, with links and dots resolved.
    EXPECT_EQ(url, "file://" + std::filesystem::canonical(root / "pages" / "privacy.html").string());
    EXPECT_TRUE(hr::openUrl(url));
    EXPECT_EQ(hr::openedUrls(), std::vector<std::string>{url});
}

TEST_F(BundledPages, FileAddressesOutsideTheShippedPagesAreRefused) {
    hr::LogCapture log;
    const std::string pages = "file://" + (root / "pages").string();
    // In turn: a climb out by "..", a link out, a page that does not exist, the folder itself with
    // and without a slash, and a file elsewhere.
    for (std::string url : {pages + "/../secret.txt", pages + "/link.html", pages + "/missing.html", pages, pages + "/",
                            std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(hr::openUrl(url));
    }
    EXPECT_EQ(hr::bundledPageUrl("../secret.txt"), "");
    EXPECT_EQ(hr::bundledPageUrl("missing.html"), "");
    EXPECT_TRUE(hr::openedUrls().empty());
}

// An install folder whose name holds a space, "#" and "%": the page's address encodes them, so the
// opener is handed the page itself and not an address cut at "#" or decoded into another path.
TEST_F(OpenUrlTest, AShippedPageInAFolderWithSpacesAndSignsOpensByAnEncodedAddress) {
    const std::filesystem::path root = std::filesystem::path(hr::files::dataPath("my games #1 100%"));
    std::filesystem::create_directories(root / "pages");
    std::ofstream(root / "pages" / "privacy.html") << "<p>notice</p>";
    setenv("HAULRUSH_CONTENT_DIR", root.c_str(), 1);
    const std::string url = hr::bundledPageUrl("privacy.html");
    unsetenv("HAULRUSH_CONTENT_DIR");
    const std::string folder = std::filesystem::canonical(root).parent_path().string();
    // Space becomes %20, "#" %23 and "%" %25. The parent folder is inserted as it is, so its own
    // path must need no encoding.
    EXPECT_EQ(url, "file://" + folder + "/my%20games%20%231%20100%25/pages/privacy.html");
    setenv("HAULRUSH_CONTENT_DIR", root.c_str(), 1);
    EXPECT_TRUE(hr::openUrl(url));
    // Here %2e%2e stands for ".." and %00 for a zero byte, at which a C string would end.
    EXPECT_FALSE(hr::openUrl("file://" + folder + "/my%20games%20%231%20100%25/pages/%2e%2e/pages/privacy.html%00"));
    unsetenv("HAULRUSH_CONTENT_DIR");
}

}  // namespace
