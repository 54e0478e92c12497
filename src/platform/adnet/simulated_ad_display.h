#pragma once
// SimulatedAdDisplay: the frame-loop side of the simulated ad networks. Once a frame it delivers
// their due reports (so every callback reaches the game on the main thread) and draws the
// banners, the full-screen ad and the consent form through the immediate-mode pass. It belongs on
// an object that survives scene loads (the ad manager's), so ads outlive the screens that asked.

#include <memory>

#include "platform/adnet/simulated_ads.h"
#include "platform/core/component.h"

namespace hr::adnet {

class SimulatedAdDisplay : public Component {
public:
    explicit SimulatedAdDisplay(std::shared_ptr<SimulatedAds> ads) : ads_(std::move(ads)) {}

    void onUpdate() override;
    void onGui(Gui& gui) override;

    SimulatedAds& ads() const { return *ads_; }

private:
    std::shared_ptr<SimulatedAds> ads_;
};

}  // namespace hr::adnet
