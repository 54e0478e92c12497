#pragma once
// PlayerVehicle: marks a drivable vehicle of the vehicle package. The most recently enabled one on
// an active object is the active player vehicle, which the chase camera follows and the on-screen
// controls drive.
//
// The developer panel of a package vehicle's drive controller stays hidden unless the debug switch
// shows it: the `--dev-panel` start option (setDevPanelShown) or the F3 key, which toggles it.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/input.h"

namespace hr {

class PlayerVehicle : public Component {
public:
    /// The active player vehicle, or null.
    static PlayerVehicle* active();

    static bool devPanelShown() { return devPanel_; }
    static void setDevPanelShown(bool on) { devPanel_ = on; }
    static constexpr Key kDevPanelKey = Key::F3;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    static inline bool devPanel_ = false;
    static inline std::vector<PlayerVehicle*> enabled_;
};

}  // namespace hr
