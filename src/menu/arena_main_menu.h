#pragma once
// ArenaMainMenu: the cargo mode's main menu controller (scene 1). For now only what the ad
// manager's rewarded video needs: the published `ins` and the coin credit; the menu's panels,
// garage and coin texts join this class later.

#include "platform/core/component.h"
#include "platform/core/ref.h"

class ArenaMainMenu : public hr::Component {
public:
    /// The running main menu; tests false once the menu scene has been left.
    static hr::Ref<ArenaMainMenu> ins;

    void onAwake() override;

    /// Adds `coin` to "TotalCoins" (and shows the new total in the menu's coin texts).
    void UpdtaeCoinsTex(int coin);
};
