#include "platform/adnet/simulated_ad_display.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/ui_factory.h"

namespace hr::adnet {

void SimulatedAdDisplay::onAwake() {
    GameObject& blocker = world().create("AdInputBlocker", gameObject());
    blocker.setActive(false);
    blocker.addComponent<Canvas>().sortingOrder = kBlockerSortingOrder;
    ui::panel(blocker, "Panel", 0, Color::clear());
    blocker_ = &blocker;
    // The game's HUD keeps clear of the banners on screen.
    std::weak_ptr<SimulatedAds> ads = ads_;
    SafeArea::of(world()).setCoverSource([ads] {
        auto a = ads.lock();
        return a ? a->bannerRects() : std::vector<Rect>{};
    });
}

void SimulatedAdDisplay::onDestroy() {
    if (auto* area = world().findSystem<SafeArea>()) area->setCoverSource(nullptr);
}

void SimulatedAdDisplay::updateBlocker() {
    // From onUpdate: before the UI takes this frame's presses (after late update).
    const bool modal = ads_->fullScreen() || ads_->consentFormOnScreen();
    if (blocker_ && blocker_->activeSelf() != modal) blocker_->setActive(modal);
}

void SimulatedAdDisplay::onUpdate() {
    ads_->setScreenSize(world().screenWidth(), world().screenHeight());
    ads_->pump();
    ads_->formKeys();
    updateBlocker();
}

void SimulatedAdDisplay::onGui(Gui& gui) {
    ads_->draw(gui);  // a close here frees the game's buttons from the next frame on
}

}  // namespace hr::adnet
