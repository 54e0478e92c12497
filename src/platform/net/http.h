#pragma once
// Http: the engine's HTTP client. GETs run on the main thread without blocking it: the service is a
// System whose lateFrame hook advances every transfer a little (libcurl's multi interface behind a
// small backend interface), and a timed sequence awaits the fetch (see http_fetch.h).
//
// Safety, whatever the address came from:
// - only http:// and https:// addresses are fetched, and redirects may lead only to those schemes;
// - at most HttpLimits::maxRedirects redirects are followed;
// - every fetch has a connect timeout, a total timeout and a body size cap; a body over the cap is
//   an error like any failed transfer (the bytes read so far are dropped);
// - an answer with a status outside 200-299 is an error ("HTTP 404").
//
// Headless runs go faster than the clock while transfers take real time: inFlight() tells a
// playtest script whether the network is still busy.

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/net/http_fetch.h"

namespace hr {

/// What carries the transfers: libcurl in the game, a double in a test that wants one.
class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    /// Begins a GET of `fetch->url()` (already checked to be http or https) within `limits`.
    virtual void start(std::shared_ptr<HttpFetch> fetch, const HttpLimits& limits) = 0;
    /// Advances the transfers and finishes those that ended. Never blocks.
    virtual void poll() = 0;
    /// Transfers started and not yet finished.
    virtual int inFlight() const = 0;
    /// Blocks up to `maxMilliseconds` until a transfer has something to do (tools and tests only,
    /// never inside a frame).
    virtual void waitForActivity(int maxMilliseconds) = 0;
};

/// The libcurl backend, from the downloads module, which this starts opening on a thread of its own
/// (fetches started meanwhile wait for it). Without the module or libcurl every fetch fails as an
/// offline one, after one logged error.
std::unique_ptr<HttpBackend> makeCurlHttpBackend();

/// The certificate authorities that https fetches trust, as PEM text; "" (the default, the
/// desktop's way) = the system's bundle. A phone has no system bundle that the game's libcurl can
/// read, so the phone build hands over the one it ships (curl's cacert.pem, an asset) at start-up;
/// the backend passes it to libcurl as a blob (CURLOPT_CAINFO_BLOB) for every transfer after that.
void setCaBundle(std::string pem);
const std::string& caBundle();

class Http : public System {
public:
    explicit Http(World& world);
    ~Http() override;

    /// Starts a GET. An address that is not http or https fails at once (the fetch is done when
    /// this returns). The transfer begins on the next poll, at the latest at the end of this frame.
    std::shared_ptr<HttpFetch> get(std::string url, const HttpLimits& limits = {});
    /// get() on the running world's service.
    static std::shared_ptr<HttpFetch> fetch(std::string url, const HttpLimits& limits = {});

    /// Transfers started and not yet finished.
    int inFlight() const;
    /// inFlight() of the running world's service; 0 when it has none.
    /// Test seam: the tests check that fetches end (or are dropped) as they should.
    static int inFlightNow();

    /// Replaces the backend (transfers of the old one are dropped unfinished). Without this the
    /// first get() makes the libcurl one.
    /// Test seam: the tests put a backend of their own in; the game always uses the libcurl one.
    void setBackend(std::unique_ptr<HttpBackend> backend);
    /// See HttpBackend::waitForActivity.
    void waitForActivity(int maxMilliseconds);

    void lateFrame(World&) override;

private:
    std::unique_ptr<HttpBackend> backend_;
};

/// True for an address that starts with "http://" or "https://" (scheme in any case) and has
/// no control characters or spaces.
bool isHttpAddress(const std::string& url);

}  // namespace hr
