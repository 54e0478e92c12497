#pragma once
// SimulatedAdDisplay: the frame-loop side of the simulated ad networks. Once a frame it delivers
// their due reports (so every callback reaches the game on the main thread) and draws the
// banners, the full-screen ad and the consent form through the immediate-mode pass. It belongs on
// an object that survives scene loads (the ad manager's), so ads outlive the screens that asked.
//
// While a full-screen ad or the consent form is up, a transparent canvas on top of every other
// one ("AdInputBlocker", a child of this object) swallows presses, so the game's buttons under the
// ad do not react: on a phone the ad takes the whole screen's touch input.

#include <memory>

#include "platform/adnet/simulated_ads.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace hr {
class GameObject;
}

namespace hr::adnet {

class SimulatedAdDisplay : public Component {
public:
    /// Sorting order of the blocker's canvas: above any canvas of the game.
    static constexpr int kBlockerSortingOrder = 30000;

    explicit SimulatedAdDisplay(std::shared_ptr<SimulatedAds> ads) : ads_(std::move(ads)) {}

    void onAwake() override;
    void onDestroy() override;
    void onUpdate() override;
    void onGui(Gui& gui) override;

    SimulatedAds& ads() const { return *ads_; }

private:
    void updateBlocker();

    std::shared_ptr<SimulatedAds> ads_;
    Ref<GameObject> blocker_;
};

}  // namespace hr::adnet
