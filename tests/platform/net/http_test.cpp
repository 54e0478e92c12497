/*
 * Runs hr::Http against small local servers and checks what a fetch reports once it is done.
 * Requests start either from a component's sequence that awaits the fetch or directly through the
 * world's Http system, and they progress while the test runs frames, so each test has to keep
 * calling the world's frame. The cases cover bodies, redirects, size caps, timeouts, refused
 * addresses and certificates. The last two tests look at ownership: a fetch nobody holds is
 * cancelled, while one that is still held completes after its sequence has stopped.
 */
#include "platform/net/http.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "support/http_server.h"

namespace {

// Fetches one address in a timed sequence and keeps what it saw.
class Fetcher : public hr::Component {
public:
    // Set this and the limits before the sequence starts, because Fetch reads both once, when it
    // makes the request.
    std::string url;
    hr::HttpLimits limits;
    bool resumed = false;
    std::shared_ptr<hr::HttpFetch> started;  // set when the fetch begins
    std::shared_ptr<hr::HttpFetch> seen;     // set when the sequence resumed after it

    void onStart() override { startSequence("Fetch", Fetch()); }

private:
    hr::Sequence<> Fetch() {
        std::shared_ptr<hr::HttpFetch> fetch = hr::Http::fetch(url, limits);
        // Stored before the wait, so that a test can take its own share of the fetch while the
        // transfer is still running.
        started = fetch;
        co_await *fetch;
        // Reached only if the sequence is still alive when the fetch completes; a stopped sequence
        // leaves this false and seen empty.
        resumed = true;
        seen = fetch;
    }
};

// Limits small enough for a failing test to end quickly. The cap of 64 * 1024 is the 65536 bytes
// named in the expected errors.
hr::HttpLimits shortLimits() {
    hr::HttpLimits l;
    l.connectTimeoutSeconds = 1;
    l.totalTimeoutSeconds = 2;
    l.maxRedirects = 3;
    l.maxBytes = 64 * 1024;
    return l;
}

// Starts a request without any component and runs frames until it is done. The result of the wait
// is dropped, so callers have to check the returned fetch themselves.
std::shared_ptr<hr::HttpFetch> fetchNow(hr::World& world, const std::string& url, const hr::HttpLimits& limits) {
    auto fetch = world.system<hr::Http>().get(url, limits);
    test::runFramesUntil(world, [&] { return fetch->done(); });
    return fetch;
}

TEST(Http, SequenceResumesWithTheBodyAndStatusOnceTheServerAnswers) {
    test::HttpServer server;
    server.serve("/hello.txt", "hello, road", 200, "text/plain");
    hr::World world;
    Fetcher* f = nullptr;
    world.build([&](hr::World& w) {
        f = &w.create("fetcher").addComponent<Fetcher>();
        f->url = server.url("/hello.txt");
        f->limits = shortLimits();
    });
    // One frame is enough to start the sequence and its request, but the answer must not have
    // resumed it yet.
    world.frame(1.0 / 64);
    EXPECT_EQ(world.system<hr::Http>().inFlight(), 1);
    EXPECT_FALSE(f->resumed);

    ASSERT_TRUE(test::runFramesUntil(world, [&] { return f->resumed; }));
    EXPECT_TRUE(f->seen->ok());
    EXPECT_EQ(f->seen->status(), 200);
    EXPECT_EQ(f->seen->text(), "hello, road");
    EXPECT_EQ(hr::Http::inFlightNow(), 0);
    EXPECT_EQ(server.hits("/hello.txt"), 1);
}

TEST(Http, RedirectsWithinHttpAreFollowedAndBinaryBodiesArriveWhole) {
    test::HttpServer server;
    // The explicit length of 11 is needed because the body contains zero bytes, at which a plain
    // literal would end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    server.serve("/icon.png", bytes, 200, "image/png");
    server.redirect("/moved", server.url("/icon.png"));
    hr::World world;
    auto fetch = fetchNow(world, server.url("/moved"), shortLimits());
    ASSERT_TRUE(fetch->ok()) << fetch->error();
    EXPECT_EQ(fetch->text(), bytes);
}

struct FailureCase {
    const char* name;
    std::function<std::string(test::HttpServer&)> setUp;  // returns the address to fetch
    const char* errorContains;
};

TEST(Http, FailedFetchesReportAnErrorAndNoBody) {
    // Declared before the cases because two of their lambdas capture it by reference.
    const std::string big(100 * 1024, 'x');  // over the 64 KiB cap of shortLimits
    const std::vector<FailureCase> cases = {
        {"not found", [](test::HttpServer& s) { return s.url("/missing"); }, "HTTP 404"},
        {"server error",
         [](test::HttpServer& s) {
             s.serve("/broken", "oops", 500);
             return s.url("/broken");
         },
         "HTTP 500"},
        {"connection refused", [](test::HttpServer&) { return test::closedPortUrl("/x"); }, ""},
        {"declared length over the cap",
         [&](test::HttpServer& s) {
             s.serve("/big", big);
             return s.url("/big");
         },
         "larger than 65536 bytes"},
        {"chunked body over the cap",
         [&](test::HttpServer& s) {
             s.serveChunked("/stream", big);
             return s.url("/stream");
         },
         "larger than 65536 bytes"},
        {"redirect to a file address",
         [](test::HttpServer& s) {
             s.redirect("/sneaky", "file:///etc/passwd");
             return s.url("/sneaky");
         },
         ""},
        {"redirect to ftp",
         [](test::HttpServer& s) {
             s.redirect("/ftp", "ftp://127.0.0.1/file");
             return s.url("/ftp");
         },
         ""},
        {"redirect loop past the limit",
         [](test::HttpServer& s) {
             s.redirect("/a", s.url("/b"));
             // The two paths point at each other, so the chain ends only through the limit of
             // three redirects.
             s.redirect("/b", s.url("/a"));
             return s.url("/a");
         },
         ""},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server and world for each case keep routes and pending transfers from reaching
        // the next one.
        test::HttpServer server;
        hr::World world;
        auto fetch = fetchNow(world, c.setUp(server), shortLimits());
        ASSERT_TRUE(fetch->done());
        EXPECT_FALSE(fetch->ok());
        EXPECT_FALSE(fetch->error().empty());
        EXPECT_NE(fetch->error().find(c.errorContains), std::string::npos) << fetch->error();
        EXPECT_TRUE(fetch->body().empty());
    }
}

TEST(Http, BodyExactlyAtTheCapIsAccepted) {
    test::HttpServer server;
    // The cap is inclusive: 65536 bytes pass both with a declared length and in chunks, where the
    // size is known only as data arrives.
    server.serve("/edge", std::string(64 * 1024, 'y'));
    server.serveChunked("/edge-chunked", std::string(64 * 1024, 'z'));
    hr::World world;
    for (const char* path : {"/edge", "/edge-chunked"}) {
        auto fetch = fetchNow(world, server.url(path), shortLimits());
        EXPECT_TRUE(fetch->ok()) << path << ": " << fetch->error();
        EXPECT_EQ(fetch->body().size(), 64u * 1024);
    }
}

TEST(Http, AddressesThatAreNotHttpFailAtOnceWithoutATransfer) {
    hr::World world;
    hr::Http& http = world.system<hr::Http>();
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "javascript:alert(1)", "", "httpx://host/",
                            "http://exa mple.com/", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        auto fetch = http.get(url);
        // No frame has run since the call, so the refusal has to come from get itself.
        EXPECT_TRUE(fetch->done());
        EXPECT_FALSE(fetch->ok());
        EXPECT_NE(fetch->error().find("only http and https"), std::string::npos);
    }
    EXPECT_EQ(http.inFlight(), 0);
    // The scheme is matched without regard to case.
    EXPECT_TRUE(hr::isHttpAddress("HTTPS://127.0.0.1/a"));
}

TEST(Http, AShippedCaBundleIsWhatSecureFetchesTrust) {
    // A local server speaks plain HTTP, so every https fetch to it fails; what differs is where:
    // with a bundle given, curl reads it before the handshake and finds no certificate in it.
    test::HttpServer server;
    server.serve("/x", "body");
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/x";
    hr::World world;
    // This fetch has to come before setCaBundle, which is given no world and so is not tied to
    // this one. Address and limits stay the same for the second fetch, leaving the bundle as the
    // only difference between the two errors.
    auto system = fetchNow(world, url, shortLimits());
    ASSERT_FALSE(system->ok());
    hr::setCaBundle("not a certificate");
    auto shipped = fetchNow(world, url, shortLimits());
    ASSERT_FALSE(shipped->ok());
    EXPECT_NE(shipped->error(), system->error());
    EXPECT_NE(shipped->error().find("CA certificate blob"), std::string::npos) << shipped->error();
}

TEST(Http, ServerThatNeverAnswersTimesOutWhileFramesKeepRunning) {
    test::SilentServer silent;
    hr::World world;
    hr::HttpLimits limits = shortLimits();
    limits.totalTimeoutSeconds = 0.3;
    // Calls get directly instead of fetchNow, because the frames run during the wait are counted
    // here.
    auto fetch = world.system<hr::Http>().get(silent.url("/descriptor.json"), limits);
    int frames = 0;
    ASSERT_TRUE(test::runFramesUntil(
        world, [&] { return fetch->done(); }, 5, &frames));
    EXPECT_FALSE(fetch->ok());
    EXPECT_NE(fetch->error().find("timed out"), std::string::npos) << fetch->error();
    // The frames went on while the request hung: none of them waited for the network.
    EXPECT_GT(frames, 10);
}

TEST(Http, FetchOfADestroyedOwnerIsCancelledAndTouchesNothingOfIt) {
    test::SilentServer silent;
    hr::World world;
    Fetcher* f = nullptr;
    hr::GameObject* owner = nullptr;
    world.build([&](hr::World& w) {
        owner = &w.create("fetcher");
        f = &owner->addComponent<Fetcher>();
        f->url = silent.url("/slow");
        f->limits = shortLimits();
        // Far longer than the few frames below take, so a timeout cannot be what ends the
        // transfer.
        f->limits.totalTimeoutSeconds = 30;
    });
    world.frame(1.0 / 64);
    ASSERT_EQ(hr::Http::inFlightNow(), 1);
    // The component held the fetch through its field and its sequence, and the test keeps no
    // share, so destroying the owner releases it. Neither f nor owner may be used after this.
    hr::destroy(*owner);
    world.frame(1.0 / 64);  // the owner and its sequence are gone at the end of this frame
    world.frame(1.0 / 64);  // the next poll sees that nobody waits for the transfer any more
    EXPECT_EQ(hr::Http::inFlightNow(), 0);
}

TEST(Http, FetchCompletingAfterItsSequenceWasStoppedOnlyFillsTheSharedResult) {
    test::HttpServer server;
    server.serve("/late", "arrived");
    hr::World world;
    Fetcher* f = nullptr;
    world.build([&](hr::World& w) {
        f = &w.create("fetcher").addComponent<Fetcher>();
        f->url = server.url("/late");
    });
    world.frame(1.0 / 64);
    // Someone else holds the fetch too, so it is not abandoned when the waiting sequence stops.
    std::shared_ptr<hr::HttpFetch> kept = f->started;
    ASSERT_TRUE(kept);
    // Deactivating stops the sequence but keeps the component, so f can still be read below.
    f->gameObject().setActive(false);
    ASSERT_TRUE(test::runFramesUntil(world, [&] { return kept->done(); }));
    EXPECT_EQ(kept->text(), "arrived");
    EXPECT_FALSE(f->resumed);
    // The sequence is gone rather than paused, so the completed fetch has nothing left to resume.
    EXPECT_EQ(f->runningSequenceCount(), 0);
}

}  // namespace
