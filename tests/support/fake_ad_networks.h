#pragma once
// Scripted ad networks for tests: nothing happens by itself. The test decides when a load
// succeeds or fails, when a reward is earned, what the consent status is, when a form is
// dismissed and what the secondary network reports, and reads every call the game made, in order,
// as one line of text each:
//
//   primary.initialize                          consent.update
//   primary.load interstitial UNIT              consent.load-form
//   primary.load rewarded UNIT                  consent.show-form
//   primary.load rewarded-interstitial UNIT     vantix.initialize GAME_ID test|live
//   primary.load app-open UNIT landscape        vantix.load PLACEMENT
//   primary.adaptive-size full-width|WIDTH      vantix.show PLACEMENT
//   primary.banner UNIT SIZE POSITION           vantix.banner-load PLACEMENT
//   banner.load|show|hide|destroy POSITION SIZE vantix.banner-show PLACEMENT
//   show UNIT            destroy UNIT           vantix.banner-hide keep|destroy
//
// (SIZE is adSizeName, POSITION adPositionName.) Callbacks run synchronously inside the test's
// control call, which is the main thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/adnet/ad_networks.h"

namespace hr::adnet {

/// A full-screen ad the fake delivered.
class FakeAd : public FullScreenAd {
public:
    FakeAd(std::shared_ptr<std::vector<std::string>> log, AdFormat format, std::string unitId,
           std::optional<ResponseInfo> response);

    AdFormat format() const override { return format_; }
    bool canShowAd() const override { return ready && !destroyed; }
    void show(std::function<void(const Reward&)> onReward) override;
    void destroy() override;
    std::optional<ResponseInfo> responseInfo() const override { return response_; }
    void setEvents(FullScreenEvents e) override { events = std::move(e); }

    const std::string& unitId() const { return unitId_; }
    /// Runs the reward callback of the latest show, as when the player earns the reward.
    void earnReward(const Reward& reward = {"coins", 10});

    bool ready = true;  ///< what canShowAd answers (cleared by a show, as a real ad is used up)
    bool destroyed = false;
    int shows = 0;
    FullScreenEvents events;  ///< the handlers the game attached (fire them directly)
    std::function<void(const Reward&)> rewardCallback;

private:
    std::shared_ptr<std::vector<std::string>> log_;
    AdFormat format_;
    std::string unitId_;
    std::optional<ResponseInfo> response_;
};

/// A banner view the fake created.
class FakeBanner : public BannerView {
public:
    FakeBanner(std::shared_ptr<std::vector<std::string>> log, std::string unitId, AdSize size, AdPosition position);
    void loadAd(const AdRequest&) override;
    void show() override;
    void hide() override;
    void destroy() override;

    std::string unitId;
    AdSize size;
    AdPosition position;
    bool visible = true;  ///< a new view is visible until hidden
    int loads = 0;
    bool destroyed = false;

private:
    void note(const char* what);
    std::shared_ptr<std::vector<std::string>> log_;
};

class FakeAdNetworks {
public:
    FakeAdNetworks();
    ~FakeAdNetworks();

    /// The backends to hand to the ad manager (they share this fake's state).
    AdNetworks networks() const;

    /// Every call the game made, in order (see the list above).
    const std::vector<std::string>& calls() const;
    void clearCalls();
    /// How many calls equal `call` exactly.
    int count(const std::string& call) const;

    // --- primary network --------------------------------------------------------------------
    /// Runs the initialisation callback(s) the game passed.
    void completeInitialize();
    /// Loads asked for `unitId` and not yet answered.
    int pendingLoads(const std::string& unitId) const;
    /// Answers the oldest pending load of `unitId` with a ready ad carrying `response` (none for
    /// an ad without a load response). Returns the ad, or null when nothing was pending.
    std::shared_ptr<FakeAd> deliver(const std::string& unitId,
                                    std::optional<std::string> response = std::string("fake response"));
    /// Answers the oldest pending load of `unitId` with an error. False when nothing was pending.
    bool failLoad(const std::string& unitId, const std::string& message);
    /// Answers the oldest pending load of `unitId` with neither an ad nor an error.
    bool answerNothing(const std::string& unitId);
    /// Every banner view created, in order.
    const std::vector<std::shared_ptr<FakeBanner>>& banners() const;
    /// The latest view created at `position` with size kind `kind`, or null.
    FakeBanner* banner(AdPosition position, AdSize::Kind kind) const;
    /// What anchoredAdaptiveSize answers.
    void setAdaptiveSize(AdSize size);

    // --- consent component --------------------------------------------------------------------
    void setConsentStatus(ConsentStatus status);
    void setFormAvailable(bool available);
    /// The parameters of every update request, in order.
    const std::vector<ConsentRequestParameters>& consentUpdates() const;
    /// Answers the oldest pending update. False when none was pending.
    bool completeConsentUpdate(std::optional<std::string> error = std::nullopt);
    int pendingFormLoads() const;
    /// Answers the oldest pending form load with a form, or with an error (and no form).
    bool completeFormLoad(std::optional<std::string> error = std::nullopt);
    /// Forms shown and not yet dismissed.
    int formsOnScreen() const;
    /// Dismisses the oldest form on screen (an error when it failed to show). False when none.
    bool dismissForm(std::optional<std::string> error = std::nullopt);

    // --- secondary network --------------------------------------------------------------------
    /// The listener passed to initialize (null before, or once it is gone).
    SecondaryListener* listener() const;
    /// The options of the latest banner load and show.
    const BannerLoadOptions& bannerLoadOptions() const;
    const BannerOptions& bannerOptions() const;
    /// Whether the secondary banner is on screen (shown and not hidden).
    bool secondaryBannerVisible() const;

private:
    struct State;
    class Primary;
    class Consent;
    class Secondary;
    std::shared_ptr<State> state_;
};

}  // namespace hr::adnet
