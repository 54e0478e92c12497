#include "platform/net/http.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/core/modules.h"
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

}  // namespace

std::unique_ptr<HttpBackend> makeCurlHttpBackend() {
    if (const auto* curl = modules::open<CurlModule>("curl")) return std::unique_ptr<HttpBackend>(curl->makeBackend());
    Log::warning("downloads are off: the game plays offline");
    return std::make_unique<OfflineBackend>();
}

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
