#pragma once
// A real HTTP server on 127.0.0.1 for tests, running in its own thread for the fixture's lifetime.
// Tests say what each path answers; the server counts the requests it got per path.

#include <functional>
#include <memory>
#include <string>

namespace hr {
class World;
}

namespace test {

class HttpServer {
public:
    /// Starts listening on a free port of 127.0.0.1; returns when the server accepts connections.
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;
    int port() const;

    /// `path` answers `status` with `body`.
    void serve(const std::string& path, std::string body, int status = 200,
               std::string contentType = "application/octet-stream");
    /// `path` answers with the body sent in chunks, without a declared length.
    void serveChunked(const std::string& path, std::string body);
    /// `path` redirects (302) to `location`.
    void redirect(const std::string& path, std::string location);
    /// `path` answers 404 from now on.
    void remove(const std::string& path);
    /// Requests received for `path` so far.
    int hits(const std::string& path) const;
    /// Requests received for every path so far.
    int totalHits() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// A TCP port on 127.0.0.1 that accepts connections and never answers: every request there hangs
/// until the client's timeout.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string url(const std::string& path) const;

private:
    int fd_ = -1;
    int port_ = 0;
};

/// A port of 127.0.0.1 where nothing listens (connections are refused).
std::string closedPortUrl(const std::string& path);

/// Runs frames of 1/64 s until `done()` holds or `wallSeconds` of wall-clock time have passed,
/// letting the network work between frames. Returns whether `done()` held. Frames run counts them.
bool runFramesUntil(hr::World& world, const std::function<bool()>& done, double wallSeconds = 5,
                    int* framesRun = nullptr);
/// Runs frames until no fetch is in flight (and one more frame so waiting sequences resume).
bool runUntilNetIdle(hr::World& world, double wallSeconds = 5);

}  // namespace test
