#include "platform/net/http.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <future>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/modules.h"
#include "platform/core/process_statics.h"
#include "platform/net/curl_module.h"

namespace hr {
namespace {

// Without the downloads module (or libcurl) the game plays offline: every fetch fails at once.
class OfflineBackend final : public HttpBackend {
public:
    void start(std::shared_ptr<HttpFetch> fetch, const HttpLimits&) override {
        fetch->fail("offline: the downloads module is not available");
    }
    void poll() override {}
    int inFlight() const override { return 0; }
    void waitForActivity(int) override {}
};

// The libcurl backend while its module opens on a thread of its own: loading libcurl and the
// libraries it brings takes milliseconds that the frame asking for the first fetch (the menu's
// promotion) should not wait. Fetches asked for meanwhile wait, in order, and start on the first
// poll after the backend is there; without the module they fail as offline ones do.
class OpeningBackend final : public HttpBackend {
public:
    OpeningBackend() : opening_((modules::openingStarted(), std::async(std::launch::async, open))) {}

    // Waits for the opening thread: what it opened is let go of here, like the transfers waiting.
    // A program that is ending does not wait: its fetches are abandoned, and the thread is left to
    // the exit (see modules::exitNow).
    ~OpeningBackend() override {
        if (backend_ || !modules::ending() || opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready(true);
            return;
        }
        for (Waiting& w : waiting_) w.fetch->fail("abandoned");
        static auto* leftOpening = new std::vector<std::future<std::unique_ptr<HttpBackend>>>;  // never waited for
        leftOpening->push_back(std::move(opening_));
    }

    void start(std::shared_ptr<HttpFetch> fetch, const HttpLimits& limits) override {
        if (ready(false))
            backend_->start(std::move(fetch), limits);
        else
            waiting_.push_back({std::move(fetch), limits});
    }
    void poll() override {
        if (ready(false)) return backend_->poll();
        // A waiting fetch that nobody else holds any more is abandoned, as a running one would be.
        std::erase_if(waiting_, [](Waiting& w) {
            if (w.fetch.use_count() > 1) return false;
            w.fetch->fail("abandoned");
            return true;
        });
    }
    int inFlight() const override { return backend_ ? backend_->inFlight() : int(waiting_.size()); }
    void waitForActivity(int maxMilliseconds) override {
        if (!backend_ && maxMilliseconds > 0) opening_.wait_for(std::chrono::milliseconds(maxMilliseconds));
        if (ready(false)) backend_->waitForActivity(maxMilliseconds);
    }

private:
    static std::unique_ptr<HttpBackend> open() {
        struct Ended {
            ~Ended() { modules::openingEnded(); }
        } ended;
        const auto* curl = static_cast<const CurlModule*>(modules::load("curl").table);
        return std::unique_ptr<HttpBackend>(curl ? curl->makeBackend() : nullptr);
    }

    struct Waiting {
        std::shared_ptr<HttpFetch> fetch;
        HttpLimits limits;
    };

    /// True once the backend is there; takes it from the thread when it is done (or, with `block`,
    /// waits for it) and starts the fetches that waited.
    bool ready(bool block) {
        if (backend_) return true;
        if (!block && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        backend_ = opening_.get();
        if (!backend_) {
            modules::open("curl");  // logs why it could not be opened
            Log::warning("downloads are off: the game plays offline");
            backend_ = std::make_unique<OfflineBackend>();
        }
        for (Waiting& w : waiting_) backend_->start(std::move(w.fetch), w.limits);
        waiting_.clear();
        return true;
    }

    std::future<std::unique_ptr<HttpBackend>> opening_;
    std::unique_ptr<HttpBackend> backend_;
    std::vector<Waiting> waiting_;
};

}  // namespace

std::unique_ptr<HttpBackend> makeCurlHttpBackend() { return std::make_unique<OpeningBackend>(); }

namespace {
std::string& caBundleText() {
    static std::string pem;
    return pem;
}
HR_PROCESS_STATIC_WITH(
    Http_caBundle, [] { setCaBundle(""); }, [] { return caBundleText().empty(); });
}  // namespace

void setCaBundle(std::string pem) { caBundleText() = std::move(pem); }
const std::string& caBundle() { return caBundleText(); }

HttpFetch::HttpFetch(std::string url) : url_(std::move(url)) {}

void HttpFetch::succeed(int status, std::vector<uint8_t> body) {
    if (done()) return;
    status_ = status;
    body_ = std::move(body);
    completion_->complete();
}

void HttpFetch::fail(std::string error, int status) {
    if (done()) return;
    status_ = status;
    body_.clear();
    error_ = error.empty() ? std::string("unknown transfer error") : std::move(error);
    completion_->complete();
}

bool isHttpAddress(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

Http::Http(World&) {}
Http::~Http() = default;

std::shared_ptr<HttpFetch> Http::get(std::string url, const HttpLimits& limits) {
    auto fetch = std::make_shared<HttpFetch>(std::move(url));
    if (!isHttpAddress(fetch->url())) {
        fetch->fail("refused address (only http and https are fetched)");
        return fetch;
    }
    // The backend is made by the first fetch: a run that fetches nothing never opens the module.
    if (!backend_) backend_ = makeCurlHttpBackend();
    backend_->start(fetch, limits);
    return fetch;
}

std::shared_ptr<HttpFetch> Http::fetch(std::string url, const HttpLimits& limits) {
    return World::current().system<Http>().get(std::move(url), limits);
}

int Http::inFlight() const { return backend_ ? backend_->inFlight() : 0; }

int Http::inFlightNow() {
    if (!World::exists()) return 0;
    Http* http = World::current().findSystem<Http>();
    return http ? http->inFlight() : 0;
}

void Http::setBackend(std::unique_ptr<HttpBackend> backend) {
    if (backend) backend_ = std::move(backend);
}

void Http::waitForActivity(int maxMilliseconds) {
    if (backend_) backend_->waitForActivity(maxMilliseconds);
}

void Http::lateFrame(World&) {
    if (backend_) backend_->poll();
}

}  // namespace hr
