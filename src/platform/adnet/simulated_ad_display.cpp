#include "platform/adnet/simulated_ad_display.h"

#include "platform/core/world.h"

namespace hr::adnet {

void SimulatedAdDisplay::onUpdate() {
    ads_->setScreenSize(world().screenWidth(), world().screenHeight());
    ads_->pump();
}

void SimulatedAdDisplay::onGui(Gui& gui) { ads_->draw(gui); }

}  // namespace hr::adnet
