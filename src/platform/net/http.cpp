#include "platform/net/http.h"

#include <algorithm>
#include <cctype>

namespace hr {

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

Http::Http(World&) : backend_(makeCurlHttpBackend()) {}
Http::~Http() = default;

std::shared_ptr<HttpFetch> Http::get(std::string url, const HttpLimits& limits) {
    auto fetch = std::make_shared<HttpFetch>(std::move(url));
    if (!isHttpAddress(fetch->url())) {
        fetch->fail("refused address (only http and https are fetched)");
        return fetch;
    }
    backend_->start(fetch, limits);
    return fetch;
}

std::shared_ptr<HttpFetch> Http::fetch(std::string url, const HttpLimits& limits) {
    return World::current().system<Http>().get(std::move(url), limits);
}

int Http::inFlight() const { return backend_->inFlight(); }

int Http::inFlightNow() {
    if (!World::exists()) return 0;
    Http* http = World::current().findSystem<Http>();
    return http ? http->inFlight() : 0;
}

void Http::setBackend(std::unique_ptr<HttpBackend> backend) {
    if (backend) backend_ = std::move(backend);
}

void Http::waitForActivity(int maxMilliseconds) { backend_->waitForActivity(maxMilliseconds); }

void Http::lateFrame(World&) { backend_->poll(); }

}  // namespace hr
