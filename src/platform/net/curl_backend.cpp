// The libcurl backend of Http: one multi handle, one easy handle per transfer, advanced by poll()
// from the main loop with curl_multi_perform (which never waits for the network). Built into the
// downloads module, haulrush-curl.so.

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/core/log.h"
#include "platform/net/curl_module.h"
#include "platform/net/http.h"

namespace hr {
namespace {

// One running GET. curl holds raw pointers to this object and to errorText, so it lives behind a
// unique_ptr and its address stays put when the list of transfers grows or shrinks.
struct Transfer {
    std::shared_ptr<HttpFetch> fetch;
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    size_t maxBytes = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

std::string overCapMessage(size_t maxBytes) { return "response larger than " + std::to_string(maxBytes) + " bytes"; }

// Gets size * count bytes at a time and must return that same number for curl to carry on. body
// never grows past maxBytes, so the subtraction below cannot wrap. With a cap of 100 and 90 bytes
// held, a piece of 10 still fits and a piece of 11 is refused.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (n > t.maxBytes - t.body.size()) {
        // Refusing the bytes makes curl end the transfer with a write error.
        t.overCap = true;
        return CURL_WRITEFUNC_ERROR;
    }
    t.body.insert(t.body.end(), data, data + n);
    return n;
}

class CurlBackend final : public HttpBackend {
public:
    CurlBackend() {
        static std::once_flag once;
        // libcurl's global set-up runs one time per process, however many backends are made.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
    }

    ~CurlBackend() override {
        // Each easy handle leaves the multi handle before it is freed, and the multi handle goes
        // last, the order libcurl asks for. Fetches still running end with an error, so whoever
        // awaits them is not left waiting. Without a multi handle the list is empty, because
        // start() refuses every transfer.
        for (auto& t : transfers_) {
            curl_multi_remove_handle(multi_, t->easy);
            curl_easy_cleanup(t->easy);
            t->fetch->fail("cancelled (the HTTP service shut down)");
        }
        transfers_.clear();
        if (multi_) curl_multi_cleanup(multi_);
    }

    void start(std::shared_ptr<HttpFetch> fetch, const HttpLimits& limits) override {
        auto t = std::make_unique<Transfer>();
        t->fetch = std::move(fetch);
        t->maxBytes = limits.maxBytes;
        t->easy = curl_easy_init();
        // On this path and on a failed add below, the fetch is failed before returning and never
        // enters transfers_, so inFlight() does not count it.
        if (!multi_ || !t->easy) {
            if (t->easy) curl_easy_cleanup(t->easy);
            t->fetch->fail("the HTTP client could not start a transfer");
            return;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->fetch->url().c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        if (const std::string& pem = caBundle(); !pem.empty()) {
            // curl copies the blob (CURL_BLOB_COPY): the bundle may change for later transfers.
            curl_blob blob{const_cast<char*>(pem.data()), pem.size(), CURL_BLOB_COPY};
            curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
        }
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        // curl reads -1 as "no limit", so a negative setting is raised to 0, which follows no
        // redirect at all.
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(std::max(0, limits.maxRedirects)));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(limits.connectTimeoutSeconds));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMilliseconds(limits.totalTimeoutSeconds));
        // A declared length over the cap fails before the body is read; the write callback catches
        // bodies that do not declare one.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
        // Keeps curl from using signals for its timeouts, which is unsuitable in a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "HaulRush/1.0");
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            t->fetch->fail("the HTTP client could not start a transfer");
            return;
        }
        // Only now does the list own the transfer; the pointers given to curl above stay valid
        // because moving the unique_ptr does not move the Transfer.
        transfers_.push_back(std::move(t));
    }

    void poll() override {
        if (transfers_.empty()) return;
        // Runs before the perform call, so no work goes into transfers that nobody waits for.
        dropAbandoned();
        int running = 0;
        CURLMcode rc = curl_multi_perform(multi_, &running);
        if (rc != CURLM_OK) Log::error(std::string("HTTP client: ") + curl_multi_strerror(rc));
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // finish() gets the handle and result by value: the message belongs to curl and is no
            // longer valid once the handle is removed.
            finish(msg->easy_handle, msg->data.result);
        }
    }

    int inFlight() const override { return int(transfers_.size()); }

    void waitForActivity(int maxMilliseconds) override {
        if (transfers_.empty() || maxMilliseconds <= 0) return;
        curl_multi_poll(multi_, nullptr, 0, maxMilliseconds, nullptr);
    }

private:
    static long toMilliseconds(double seconds) {
        // 0 would mean "no limit" to curl: every fetch keeps a limit of at least 1 ms.
        return std::max(1L, long(seconds * 1000.0));
    }

    // Takes the transfer off the list before completing its fetch, so inFlight() no longer counts
    // it by then. The status is read while the easy handle still exists. The size cap is tested
    // first because it also arrives as a curl error, then other curl errors, then a status outside
    // 200-299; only what passes all three hands over its body.
    void finish(CURL* easy, CURLcode result) {
        auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) { return t->easy == easy; });
        if (it == transfers_.end()) return;
        std::unique_ptr<Transfer> t = std::move(*it);
        transfers_.erase(it);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        if (t->overCap || result == CURLE_FILESIZE_EXCEEDED) {
            t->fetch->fail(overCapMessage(t->maxBytes), int(status));
        } else if (result != CURLE_OK) {
            // The error buffer holds the more detailed text but may be left empty; the generic
            // text for the code then stands in.
            std::string text = t->errorText[0] ? std::string(t->errorText) : curl_easy_strerror(result);
            t->fetch->fail(text, int(status));
        } else if (status < 200 || status > 299) {
            t->fetch->fail("HTTP " + std::to_string(status), int(status));
        } else {
            t->fetch->succeed(int(status), std::move(t->body));
        }
    }

    // A fetch that only this backend still holds has no one to report to: stop its transfer.
    void dropAbandoned() {
        for (auto it = transfers_.begin(); it != transfers_.end();) {
            Transfer& t = **it;
            // A count of 1 is the Transfer's own reference.
            if (t.fetch.use_count() == 1) {
                curl_multi_remove_handle(multi_, t.easy);
                curl_easy_cleanup(t.easy);
                t.fetch->fail("abandoned");
                it = transfers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

}  // namespace hr

extern "C" const hr::CurlModule* haulrush_module_curl() {
    // The table is static, so the returned pointer stays valid after the call.
    static const hr::CurlModule table{[]() -> hr::HttpBackend* { return new hr::CurlBackend(); }};
    return &table;
}
