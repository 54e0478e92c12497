#pragma once
// Creating the ad manager. The loading scene (scene 0) calls createAdManager(world) first in its
// builder, so the manager wakes before any other component of the scene and survives every later
// scene load on its own object, "AdsManager".

#include <functional>

#include "platform/adnet/ad_networks.h"

namespace hr {
class World;
}
class AdsScript;

/// Creates "AdsManager" with the simulated networks and their display, applies content/ads.json
/// and the AdsOptions overrides, and wakes it (start-up runs at once outside a scene build, at the
/// end of the build inside one).
AdsScript& createAdManager(hr::World& world);

/// As above over the given networks (tests: the scripted fakes). `configure` sets the editor
/// values before the manager wakes; neither content/ads.json nor AdsOptions is applied.
AdsScript& createAdManager(hr::World& world, hr::adnet::AdNetworks networks,
                           const std::function<void(AdsScript&)>& configure = {});
