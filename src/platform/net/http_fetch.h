#pragma once
// One HTTP GET as the game sees it: shared state that the HTTP backend fills in and a timed sequence
// awaits.
//
//   std::shared_ptr<hr::HttpFetch> fetch = hr::Http::get(url, limits);
//   co_await *fetch;                    // resumes in the frame the fetch is seen finished
//   if (!fetch->ok()) hr::Log::error("... " + fetch->error());
//
// The backend keeps its own shared_ptr until the transfer ends, so a sequence that dies while it
// waits leaves nothing dangling: the backend touches only this object. A fetch that nobody but the
// backend holds any more is abandoned (its transfer is cancelled on the next poll).

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/sequence.h"

namespace hr {

/// Limits of one GET. Every fetch has all four; callers pick the size cap for what they fetch.
struct HttpLimits {
    /// Largest body accepted (bytes); a longer one fails the fetch like any transfer error.
    /// Usual values: 256 KiB for a descriptor, 2 MiB for an icon.
    size_t maxBytes = 2 * 1024 * 1024;
    /// Time to open the connection (seconds). Usual value 10.
    double connectTimeoutSeconds = 10;
    /// Time for the whole transfer, redirects included (seconds). Usual value 30.
    double totalTimeoutSeconds = 30;
    /// Redirects followed before the fetch fails. Usual value 5.
    int maxRedirects = 5;
};

class HttpFetch {
public:
    explicit HttpFetch(std::string url);

    /// The address asked for (before redirects).
    const std::string& url() const { return url_; }
    /// True once the transfer ended, with or without an error.
    bool done() const { return completion_->done; }
    /// Finished with a 2xx answer and no transfer error.
    bool ok() const { return done() && error_.empty(); }
    /// HTTP status of the last answer (after redirects); 0 when none arrived.
    int status() const { return status_; }
    /// The body of a successful fetch (empty on error).
    const std::vector<uint8_t>& body() const { return body_; }
    /// The body as text (bytes as they came).
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    /// One line telling what went wrong; empty while running and on success.
    const std::string& error() const { return error_; }
    /// The event a sequence can also wait on with hr::waitFor.
    const std::shared_ptr<Completion>& completion() const { return completion_; }

    // --- awaitable: `co_await *fetch` (an lvalue, so no temporary lives in the co_await) -----------
    bool await_ready() const noexcept { return done(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) noexcept {
        CompletionAwaiter waiter{completion_};
        return waiter.await_suspend(h);
    }
    void await_resume() const noexcept {}

    // --- producer side (backends) -------------------------------------------------------------
    /// Finishes with the answer. Ignored once done.
    void succeed(int status, std::vector<uint8_t> body);
    /// Finishes with an error (`error` must not be empty). Ignored once done.
    void fail(std::string error, int status = 0);

private:
    std::string url_;
    std::shared_ptr<Completion> completion_ = std::make_shared<Completion>();
    int status_ = 0;
    std::vector<uint8_t> body_;
    std::string error_;
};

}  // namespace hr
