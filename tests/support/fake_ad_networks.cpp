/*
 * Stands in for the ad backends by recording what the game asks and holding its callbacks until a
 * test answers them. The three backends and the control object share one State: a backend call
 * appends a text line to the log and, where an answer is due, queues the callback there. Control
 * methods such as deliver or completeConsentUpdate take the oldest matching callback off its queue
 * and then run it. A request therefore has to come before its answer, and answering with nothing
 * queued reports null or false. Ads and banners hold the same log, so their later calls land in
 * the one sequence.
 */
#include "support/fake_ad_networks.h"

#include <algorithm>
#include <deque>

namespace hr::adnet {

using Log = std::shared_ptr<std::vector<std::string>>;

// --- FakeAd / FakeBanner ---------------------------------------------------------------------

FakeAd::FakeAd(Log log, AdFormat format, std::string unitId, std::optional<ResponseInfo> response)
    : log_(std::move(log)), format_(format), unitId_(std::move(unitId)), response_(std::move(response)) {}

void FakeAd::show(std::function<void(const Reward&)> onReward) {
    log_->push_back("show " + unitId_);
    ++shows;
    // With ready cleared, canShowAd answers false after the first show. This method doesn't check
    // ready itself, so a second show is still logged and counted in shows.
    ready = false;
    // Replaces the callback of an earlier show, even with an empty one, in which case earnReward
    // does nothing.
    rewardCallback = std::move(onReward);
}

void FakeAd::destroy() {
    log_->push_back("destroy " + unitId_);
    // Sets a flag and frees nothing, so a test that holds the ad can still read its fields;
    // canShowAd answers false from here on, whatever ready says.
    destroyed = true;
}

// The callback stays stored after it runs, so calling this twice for one show grants the reward
// twice.
void FakeAd::earnReward(const Reward& reward) {
    if (rewardCallback) rewardCallback(reward);
}

FakeBanner::FakeBanner(Log log, std::string unit, AdSize s, AdPosition p)
    : unitId(std::move(unit)), size(s), position(p), log_(std::move(log)) {}

// Position comes before size here, whereas the "primary.banner" line written on creation has size
// before position. Tests compare whole lines, so the two orders matter.
void FakeBanner::note(const char* what) {
    log_->push_back(std::string("banner.") + what + " " + adPositionName(position) + " " + adSizeName(size));
}
void FakeBanner::loadAd(const AdRequest&) {
    note("load");
    ++loads;
}
void FakeBanner::show() {
    note("show");
    visible = true;
}
void FakeBanner::hide() {
    note("hide");
    visible = false;
}
void FakeBanner::destroy() {
    note("destroy");
    destroyed = true;
}

// --- shared state ------------------------------------------------------------------------------

struct FakeAdNetworks::State {
    // Shared rather than owned by State alone: ads and banners keep their own reference and can go
    // on logging for as long as they live.
    Log log = std::make_shared<std::vector<std::string>>();

    // A load the game has asked for and the test has not answered yet. The format is kept because
    // the answering call names just the unit, and deliver needs it to build the ad.
    struct PendingLoad {
        AdFormat format;
        std::string unitId;
        LoadCallback done;
    };
    std::vector<std::function<void()>> initCallbacks;
    std::deque<PendingLoad> loads;
    std::vector<std::shared_ptr<FakeBanner>> banners;
    AdSize adaptive{AdSize::Kind::AnchoredAdaptive, AdSize::kFullWidth, 54};

    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = true;
    // A history that grows with each update request; answering a request removes its callback from
    // pendingUpdates but leaves its parameters here.
    std::vector<ConsentRequestParameters> updates;
    std::deque<std::function<void(std::optional<AdError>)>> pendingUpdates;
    std::deque<std::function<void(std::shared_ptr<ConsentForm>, std::optional<AdError>)>> pendingForms;
    // Dismissal callbacks of shown forms, oldest first. The callbacks are the whole record of a
    // form being on screen, so the size of this queue is the number of open forms.
    std::deque<std::function<void(std::optional<AdError>)>> formsOnScreen;

    Ref<SecondaryListener> listener;
    BannerLoadOptions bannerLoad;
    BannerOptions bannerShow;
    bool secondaryBannerVisible = false;

    // New loads go to the back and the search starts at the front, so the oldest match wins: with
    // A, B, A queued, asking for A takes the first and leaves B, A. The entry is moved out and
    // erased before the caller runs its callback, which may then queue another load for the same
    // unit without disturbing this one.
    std::optional<PendingLoad> takeLoad(const std::string& unitId) {
        auto it = std::find_if(loads.begin(), loads.end(), [&](const PendingLoad& l) { return l.unitId == unitId; });
        if (it == loads.end()) return std::nullopt;
        PendingLoad l = std::move(*it);
        loads.erase(it);
        return l;
    }
};

class FakeAdNetworks::Primary : public PrimaryAdNetwork {
public:
    explicit Primary(std::shared_ptr<State> s) : s_(std::move(s)) {}
    void initialize(std::function<void()> onComplete) override {
        s_->log->push_back("primary.initialize");
        s_->initCallbacks.push_back(std::move(onComplete));
    }
    void loadInterstitial(const std::string& unit, const AdRequest&, LoadCallback done) override {
        add(AdFormat::Interstitial, unit, std::move(done), "");
    }
    void loadRewarded(const std::string& unit, const AdRequest&, LoadCallback done) override {
        add(AdFormat::Rewarded, unit, std::move(done), "");
    }
    void loadRewardedInterstitial(const std::string& unit, const AdRequest&, LoadCallback done) override {
        add(AdFormat::RewardedInterstitial, unit, std::move(done), "");
    }
    void loadAppOpen(const std::string& unit, ScreenOrientation o, const AdRequest&, LoadCallback done) override {
        // An orientation other than Landscape is logged as portrait.
        add(AdFormat::AppOpen, unit, std::move(done), o == ScreenOrientation::Landscape ? " landscape" : " portrait");
    }
    std::shared_ptr<BannerView> createBannerView(const std::string& unit, const AdSize& size,
                                                 AdPosition position) override {
        s_->log->push_back("primary.banner " + unit + " " + adSizeName(size) + " " + adPositionName(position));
        auto b = std::make_shared<FakeBanner>(s_->log, unit, size, position);
        // The fake keeps a reference too, so a test can inspect a view after the game has dropped
        // its own.
        s_->banners.push_back(b);
        return b;
    }
    AdSize anchoredAdaptiveSize(int widthDp) override {
        s_->log->push_back("primary.adaptive-size " +
                           (widthDp == AdSize::kFullWidth ? std::string("full-width") : std::to_string(widthDp)));
        // The width asked for shows up in the log but does not change the answer.
        return s_->adaptive;
    }

private:
    // Common path of the four load methods. The suffix goes into the log line only, so a test that
    // counts app-open loads has to include the orientation in the text it looks for.
    void add(AdFormat f, const std::string& unit, LoadCallback done, const char* suffix) {
        s_->log->push_back(std::string("primary.load ") + adFormatName(f) + " " + unit + suffix);
        s_->loads.push_back({f, unit, std::move(done)});
    }
    std::shared_ptr<State> s_;
};

namespace {
// Holds the log weakly and reaches State through onShow_, whose callback also holds it weakly.
// State stores the dismissal callbacks, and one of those may own the form; a strong reference back
// to State would then close a cycle that is never freed.
class FakeForm : public ConsentForm {
public:
    FakeForm(std::weak_ptr<std::vector<std::string>> log,
             std::function<void(std::function<void(std::optional<AdError>)>)> onShow)
        : log_(std::move(log)), onShow_(std::move(onShow)) {}
    void show(std::function<void(std::optional<AdError>)> onDismissed) override {
        if (auto l = log_.lock()) l->push_back("consent.show-form");
        onShow_(std::move(onDismissed));
    }

private:
    std::weak_ptr<std::vector<std::string>> log_;
    std::function<void(std::function<void(std::optional<AdError>)>)> onShow_;
};
}  // namespace

class FakeAdNetworks::Consent : public ConsentInformation {
public:
    explicit Consent(std::shared_ptr<State> s) : s_(std::move(s)) {}
    // Leaves the consent status alone, as does answering the request. A test whose callback reads
    // the status must call setConsentStatus before completeConsentUpdate.
    void update(const ConsentRequestParameters& p, std::function<void(std::optional<AdError>)> done) override {
        s_->log->push_back("consent.update");
        s_->updates.push_back(p);
        s_->pendingUpdates.push_back(std::move(done));
    }
    bool isConsentFormAvailable() const override { return s_->formAvailable; }
    ConsentStatus consentStatus() const override { return s_->status; }
    void loadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<AdError>)> done) override {
        s_->log->push_back("consent.load-form");
        s_->pendingForms.push_back(std::move(done));
    }

private:
    std::shared_ptr<State> s_;
};

class FakeAdNetworks::Secondary : public SecondaryAdNetwork {
public:
    explicit Secondary(std::shared_ptr<State> s) : s_(std::move(s)) {}
    void initialize(const std::string& gameId, bool testMode, Ref<SecondaryListener> listener) override {
        s_->log->push_back("vantix.initialize " + gameId + (testMode ? " test" : " live"));
        // Initialising replaces the listener unconditionally, while load and show below fill it in
        // only when there is none.
        s_->listener = listener;
    }
    void load(const std::string& placement, Ref<SecondaryListener> listener) override {
        s_->log->push_back("vantix.load " + placement);
        if (!s_->listener) s_->listener = listener;
    }
    void show(const std::string& placement, Ref<SecondaryListener> listener) override {
        s_->log->push_back("vantix.show " + placement);
        if (!s_->listener) s_->listener = listener;
    }
    void bannerLoad(const std::string& placement, BannerLoadOptions options) override {
        s_->log->push_back("vantix.banner-load " + placement);
        s_->bannerLoad = std::move(options);
    }
    void bannerShow(const std::string& placement, BannerOptions options) override {
        s_->log->push_back("vantix.banner-show " + placement);
        s_->bannerShow = std::move(options);
        s_->secondaryBannerVisible = true;
    }
    void bannerHide(bool destroy) override {
        s_->log->push_back(std::string("vantix.banner-hide ") + (destroy ? "destroy" : "keep"));
        // Both ways of hiding clear the flag; whether the banner was kept or destroyed can be read
        // from the log alone.
        s_->secondaryBannerVisible = false;
    }

private:
    std::shared_ptr<State> s_;
};

// --- FakeAdNetworks ------------------------------------------------------------------------------

FakeAdNetworks::FakeAdNetworks() : state_(std::make_shared<State>()) {}
FakeAdNetworks::~FakeAdNetworks() = default;

// Each call builds new backend objects over the same State, and they share its ownership, so they
// stay usable even if they outlive this object.
AdNetworks FakeAdNetworks::networks() const {
    return {std::make_shared<Primary>(state_), std::make_shared<Consent>(state_), std::make_shared<Secondary>(state_)};
}

const std::vector<std::string>& FakeAdNetworks::calls() const { return *state_->log; }
// Empties the log and nothing else: pending loads, banners and consent requests stay as they were.
void FakeAdNetworks::clearCalls() { state_->log->clear(); }
// Compares whole lines, so counting "vantix.load" gives 0 after a load of some placement, because
// the logged line also carries the placement.
int FakeAdNetworks::count(const std::string& call) const {
    return int(std::count(state_->log->begin(), state_->log->end(), call));
}

void FakeAdNetworks::completeInitialize() {
    // The list is taken out first, so a callback that initialises again adds to the emptied member
    // list rather than to the one being walked, and waits for the next call. The clear is needed
    // because a moved-from vector has no guaranteed content.
    auto callbacks = std::move(state_->initCallbacks);
    state_->initCallbacks.clear();
    for (auto& c : callbacks)
        if (c) c();
}

int FakeAdNetworks::pendingLoads(const std::string& unitId) const {
    return int(std::count_if(state_->loads.begin(), state_->loads.end(),
                             [&](const State::PendingLoad& l) { return l.unitId == unitId; }));
}

std::shared_ptr<FakeAd> FakeAdNetworks::deliver(const std::string& unitId, std::optional<std::string> response) {
    auto load = state_->takeLoad(unitId);
    if (!load) return nullptr;
    std::optional<ResponseInfo> info;
    if (response) info = ResponseInfo{*response};
    auto ad = std::make_shared<FakeAd>(state_->log, load->format, unitId, info);
    // The callback runs before deliver returns, so the caller gets the ad in the state the game
    // left it, perhaps already shown or destroyed.
    if (load->done) load->done(ad, std::nullopt);
    return ad;
}

bool FakeAdNetworks::failLoad(const std::string& unitId, const std::string& message) {
    auto load = state_->takeLoad(unitId);
    if (!load) return false;
    if (load->done) load->done(nullptr, AdError{message});
    return true;
}

bool FakeAdNetworks::answerNothing(const std::string& unitId) {
    auto load = state_->takeLoad(unitId);
    if (!load) return false;
    // With neither ad nor error, this exercises the branch where the game must cope with a null ad
    // and no reason given.
    if (load->done) load->done(nullptr, std::nullopt);
    return true;
}

const std::vector<std::shared_ptr<FakeBanner>>& FakeAdNetworks::banners() const { return state_->banners; }

// Walks backwards so that the newest view wins when the game has recreated a banner. Destroyed
// views are not skipped, and the pointer stays owned by the list.
FakeBanner* FakeAdNetworks::banner(AdPosition position, AdSize::Kind kind) const {
    for (auto it = state_->banners.rbegin(); it != state_->banners.rend(); ++it)
        if ((*it)->position == position && (*it)->size.kind == kind) return it->get();
    return nullptr;
}

void FakeAdNetworks::setAdaptiveSize(AdSize size) { state_->adaptive = size; }

void FakeAdNetworks::setConsentStatus(ConsentStatus status) { state_->status = status; }
void FakeAdNetworks::setFormAvailable(bool available) { state_->formAvailable = available; }
const std::vector<ConsentRequestParameters>& FakeAdNetworks::consentUpdates() const { return state_->updates; }

bool FakeAdNetworks::completeConsentUpdate(std::optional<std::string> error) {
    if (state_->pendingUpdates.empty()) return false;
    auto done = std::move(state_->pendingUpdates.front());
    // Removed before it runs, so a callback that asks for another update queues it behind the
    // remaining ones and cannot be answered twice.
    state_->pendingUpdates.pop_front();
    std::optional<AdError> e;
    if (error) e = AdError{*error};
    if (done) done(e);
    return true;
}

int FakeAdNetworks::pendingFormLoads() const { return int(state_->pendingForms.size()); }

// Does not consult formAvailable: a test can deliver a form even while isConsentFormAvailable
// answers false.
bool FakeAdNetworks::completeFormLoad(std::optional<std::string> error) {
    if (state_->pendingForms.empty()) return false;
    auto done = std::move(state_->pendingForms.front());
    state_->pendingForms.pop_front();
    if (error) {
        if (done) done(nullptr, AdError{*error});
        return true;
    }
    std::weak_ptr<State> weak = state_;
    auto form = std::make_shared<FakeForm>(state_->log, [weak](std::function<void(std::optional<AdError>)> cb) {
        // Showing the form parks its dismissal callback in State, where dismissForm finds it; once
        // State is gone the callback is dropped.
        if (auto s = weak.lock()) s->formsOnScreen.push_back(std::move(cb));
    });
    if (done) done(form, std::nullopt);
    return true;
}

int FakeAdNetworks::formsOnScreen() const { return int(state_->formsOnScreen.size()); }

bool FakeAdNetworks::dismissForm(std::optional<std::string> error) {
    if (state_->formsOnScreen.empty()) return false;
    auto done = std::move(state_->formsOnScreen.front());
    state_->formsOnScreen.pop_front();
    std::optional<AdError> e;
    if (error) e = AdError{*error};
    if (done) done(e);
    return true;
}

SecondaryListener* FakeAdNetworks::listener() const { return state_->listener.get(); }
// Both option getters return references into State, so the next banner load or show overwrites
// what they refer to.
const BannerLoadOptions& FakeAdNetworks::bannerLoadOptions() const { return state_->bannerLoad; }
const BannerOptions& FakeAdNetworks::bannerOptions() const { return state_->bannerShow; }
bool FakeAdNetworks::secondaryBannerVisible() const { return state_->secondaryBannerVisible; }

}  // namespace hr::adnet
