#include "platform/vehicles/player_vehicle.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/process_statics.h"
#include "platform/core/world.h"

namespace hr {

// The vehicle list empties itself as vehicles are disabled; one left over means a World outlived
// its test.
HR_PROCESS_STATIC_WITH(
    PlayerVehicle, [] { PlayerVehicle::setDevPanelShown(false); },
    [] { return !PlayerVehicle::devPanelShown() && !PlayerVehicle::active(); });

PlayerVehicle* PlayerVehicle::active() {
    for (auto it = enabled_.rbegin(); it != enabled_.rend(); ++it)
        if ((*it)->isActiveAndEnabled() && &(*it)->world() == &World::current()) return *it;
    return nullptr;
}

void PlayerVehicle::onEnable() {
    std::erase(enabled_, this);
    enabled_.push_back(this);
}

void PlayerVehicle::onDisable() { std::erase(enabled_, this); }

void PlayerVehicle::onUpdate() {
    // Only the active vehicle listens, so several trucks in a scene toggle the panel once.
    if (Input::getKeyDown(kDevPanelKey) && active() == this) devPanel_ = !devPanel_;
}

}  // namespace hr
