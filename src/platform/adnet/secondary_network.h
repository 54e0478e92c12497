#pragma once
// The secondary ad network: placements (an interstitial, a rewarded video, a banner) addressed by
// their placement identifiers, reporting to a listener. The listener is held weakly: a report for
// a listener that is gone is dropped. Every report runs on the main thread, from the frame loop.

#include <functional>
#include <string>

#include "platform/core/ref.h"

namespace hr::adnet {

/// How a shown placement ended.
enum class CompletionState { Skipped, Completed, Unknown };

/// What the secondary network reports to the game.
class SecondaryListener {
public:
    virtual ~SecondaryListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(const std::string& message) = 0;
    virtual void onAdLoaded(const std::string& placementId) = 0;
    virtual void onAdFailedToLoad(const std::string& placementId, const std::string& message) = 0;
    virtual void onShowFailure(const std::string& placementId, const std::string& message) = 0;
    virtual void onShowStart(const std::string& placementId) = 0;
    virtual void onShowClick(const std::string& placementId) = 0;
    virtual void onShowComplete(const std::string& placementId, CompletionState state) = 0;
};

struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct BannerOptions {
    std::function<void()> clickCallback;
    std::function<void()> hideCallback;
    std::function<void()> showCallback;
};

class SecondaryAdNetwork {
public:
    virtual ~SecondaryAdNetwork() = default;
    /// Starts the network for `gameId`; test mode serves test ads only. Reports to `listener`.
    virtual void initialize(const std::string& gameId, bool testMode, Ref<SecondaryListener> listener) = 0;
    /// Loads a placement; reports loaded or failed to `listener`.
    virtual void load(const std::string& placementId, Ref<SecondaryListener> listener) = 0;
    /// Shows a loaded placement full screen; reports start, click, failure and completion.
    virtual void show(const std::string& placementId, Ref<SecondaryListener> listener) = 0;
    /// Loads the banner placement for a later show.
    virtual void bannerLoad(const std::string& placementId, BannerLoadOptions options) = 0;
    /// Displays the loaded banner at the network's default position.
    virtual void bannerShow(const std::string& placementId, BannerOptions options) = 0;
    /// Removes the banner from the screen; with `destroy` false it stays loaded.
    virtual void bannerHide(bool destroy) = 0;
};

}  // namespace hr::adnet
