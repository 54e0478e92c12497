#include "ads/ad_manager_factory.h"

#include "ads/ads_config.h"
#include "ads/ads_script.h"
#include "platform/adnet/simulated_ad_display.h"
#include "platform/core/world.h"

namespace {

/// The object is created inactive so that the editor values are in place before onAwake runs the
/// start-up (outside a scene build, adding a component to an active object wakes it at once).
AdsScript& addInactive(hr::World& world) {
    hr::GameObject& object = world.create("AdsManager");
    object.setActive(false);
    return object.addComponent<AdsScript>();
}

}  // namespace

AdsScript& createAdManager(hr::World& world) {
    AdsScript& ads = addInactive(world);
    hr::adnet::SimulationSettings simulation;
    loadAdsConfig(ads, &simulation);
    const AdsOptions& options = AdsOptions::current();
    if (options.enabled) ads.EnableADs = *options.enabled;
    if (options.fill) simulation.fill = *options.fill;

    auto sim = std::make_shared<hr::adnet::SimulatedAds>(simulation);
    ads.setNetworks(sim->networks());
    ads.gameObject().addComponent<hr::adnet::SimulatedAdDisplay>(sim);
    ads.gameObject().setActive(true);
    return ads;
}

AdsScript& createAdManager(hr::World& world, hr::adnet::AdNetworks networks,
                           const std::function<void(AdsScript&)>& configure) {
    AdsScript& ads = addInactive(world);
    ads.setNetworks(std::move(networks));
    if (configure) configure(ads);
    ads.gameObject().setActive(true);
    return ads;
}
