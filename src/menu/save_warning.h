#pragma once
// The strip that tells the player their progress is not being saved (a read-only data folder, a full
// disk), and why. It sits over every menu panel, takes no clicks, and follows the store: it appears
// the moment a write fails, even in the middle of the menu. While everything saves, it tells instead
// of a damaged save file found at this start: that it was kept aside, and what was restored.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/settings.h"
#include "platform/ui/text.h"

namespace hr {
class World;
}

class SaveWarning : public hr::Component {
public:
    hr::Ref<hr::GameObject> strip;  ///< shown while the store cannot save
    hr::Ref<hr::Text> message;

    void onStart() override { refresh(); }
    void onUpdate() override { refresh(); }

    /// The words shown for a problem of the store ("the disk is full").
    static std::string textFor(const std::string& problem);
    /// The words shown after a damaged save file was moved aside: the restored copy's time, coins
    /// and open levels ("MissionCheck" + 1, at most 14), or that the game starts afresh.
    static std::string textForRecovery(const hr::Settings::Recovery& recovery, int coins, int missionCheck);

private:
    void refresh();
    std::string shownFor_ = "\x01";
};

/// Builds the strip on a canvas of its own, over the menu's.
SaveWarning& buildSaveWarning(hr::World& world);
