/*
 * Gives network tests local endpoints that answer, hang or refuse, and steps a world's frames
 * while its transfers proceed. HttpServer answers from a table of routes on its own thread, while
 * the test edits that table and reads the counters under one mutex. SilentServer and closedPortUrl
 * work on bare sockets bound to a port the kernel picks. The frame helpers poll a condition
 * between frames, bounded by wall-clock time rather than game time.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

// Debian's cpp-httplib is a compiled library (libcpp-httplib.so) built with these three options
// (its pkg-config Cflags); the header must see the same ones or the classes' layouts differ.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "platform/core/world.h"
#include "platform/net/http.h"

namespace test {

namespace {
// What one path answers. For a Redirect, body holds the target location; status is read for the
// Body kind alone, as handle sets 302 itself for redirects.
struct Route {
    enum class Kind { Body, Chunked, Redirect } kind = Kind::Body;
    int status = 200;
    std::string body;
    std::string contentType;
};

// Binds a socket to a free port of 127.0.0.1 and returns it (fd, port).
std::pair<int, int> bindLoopback() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, and getsockname below reads back which one, so
    // tests running in parallel don't collide. The caller owns the returned descriptor.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return {fd, ntohs(addr.sin_port)};
}
}  // namespace

struct HttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Guards routes, hits and total, which the server's threads and the test both touch. The port
    // needs no lock, being set before the thread starts.
    mutable std::mutex mutex;
    std::map<std::string, Route> routes;
    std::map<std::string, int> hits;
    int total = 0;

    // Counts the request before looking up the route, so a path that answers 404 still has hits.
    // The route is copied under the lock and the response built outside it, so a test changing the
    // route meanwhile cannot alter an answer in progress.
    void handle(const httplib::Request& req, httplib::Response& res) {
        Route r;
        bool found = false;
        {
            std::lock_guard lock(mutex);
            ++hits[req.path];
            ++total;
            auto it = routes.find(req.path);
            if (it != routes.end()) {
                r = it->second;
                found = true;
            }
        }
        if (!found) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        switch (r.kind) {
            case Route::Kind::Body:
                res.status = r.status;
                res.set_content(r.body, r.contentType.c_str());
                break;
            case Route::Kind::Redirect:
                res.status = 302;
                res.set_header("Location", r.body);
                break;
            case Route::Kind::Chunked: {
                // The provider runs after handle has returned and r is gone, so it captures its
                // own copy of the body.
                std::string body = r.body;
                res.set_chunked_content_provider(
                    "application/octet-stream", [body](size_t offset, httplib::DataSink& sink) {
                        // The library calls the provider repeatedly with the offset reached so
                        // far. A body of 10000 bytes goes out as 4096, 4096 and 1808, and the
                        // fourth call finds the offset at the end and finishes the stream. An
                        // empty body finishes on the first call.
                        const size_t piece = 4096;
                        if (offset < body.size())
                            sink.write(body.data() + offset, std::min(piece, body.size() - offset));
                        else
                            sink.done();
                        return true;
                    });
                break;
            }
        }
    }
};

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.server.Get(R"(.*)", [&s](const httplib::Request& req, httplib::Response& res) { s.handle(req, res); });
    s.port = s.server.bind_to_any_port("127.0.0.1");
    if (s.port <= 0) throw std::runtime_error("test HTTP server could not bind");
    // The thread uses Impl by reference, which holds because Impl lives on the heap until the
    // destructor has joined the thread. Binding comes first, so the port is already known here.
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!s.server.is_running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpServer::~HttpServer() {
    // Stopping makes listen_after_bind return; joining first would wait forever, and destroying a
    // thread that is still joinable ends the process.
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string HttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}
int HttpServer::port() const { return impl_->port; }

// Replaces whatever the path answered before, including a chunked body or a redirect; requests
// already counted stay counted.
void HttpServer::serve(const std::string& path, std::string body, int status, std::string contentType) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = Route{Route::Kind::Body, status, std::move(body), std::move(contentType)};
}

void HttpServer::serveChunked(const std::string& path, std::string body) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = Route{Route::Kind::Chunked, 200, std::move(body), {}};
}

void HttpServer::redirect(const std::string& path, std::string location) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[path] = Route{Route::Kind::Redirect, 302, std::move(location), {}};
}

void HttpServer::remove(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    // Only the route goes; the hit count of the path is kept and keeps rising with later requests.
    impl_->routes.erase(path);
}

int HttpServer::hits(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    // Uses find rather than the index operator, which would insert an entry and does not compile
    // on a const map.
    auto it = impl_->hits.find(path);
    return it == impl_->hits.end() ? 0 : it->second;
}

int HttpServer::totalHits() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->total;
}

SilentServer::SilentServer() {
    auto [fd, port] = bindLoopback();
    fd_ = fd;
    port_ = port;
    // The kernel completes handshakes for the backlog; nobody ever accepts or answers.
    ::listen(fd_, 16);
}

SilentServer::~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
}

std::string SilentServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string closedPortUrl(const std::string& path) {
    // Binding finds a port that is free, and closing it straight away leaves nothing listening
    // there, so connections are refused as long as no other program takes the port.
    auto [fd, port] = bindLoopback();
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

bool runFramesUntil(hr::World& world, const std::function<bool()>& done, double wallSeconds, int* framesRun) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    int frames = 0;
    // Checked before the first frame, so a condition that already holds returns true with zero
    // frames run. The time limit is looked at between frames, so a slow frame can overrun it.
    bool ok = done();
    while (!ok && std::chrono::steady_clock::now() < until) {
        world.system<hr::Http>().waitForActivity(2);
        world.frame(1.0 / 64);
        ++frames;
        ok = done();
    }
    if (framesRun) *framesRun = frames;
    return ok;
}

bool runUntilNetIdle(hr::World& world, double wallSeconds) {
    hr::Http& http = world.system<hr::Http>();
    // Each settled fetch may start the next one a frame later (a sequence resumes, then fetches
    // again), and a chain of sequences may take several frames to reach its next fetch: idle means no
    // transfer for ten frames in a row, as the playtest command wait-net counts it.
    int quiet = 0;
    // The condition keeps state: each check adds one to quiet, or resets it to 0 while a transfer
    // is in flight. The check before the first frame counts as well, so a network idle from the
    // start reaches 10 after nine frames.
    bool ok = runFramesUntil(
        world, [&] { return (quiet = http.inFlight() == 0 ? quiet + 1 : 0) >= 10; }, wallSeconds);
    return ok;
}

}  // namespace test
