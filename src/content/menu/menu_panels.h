#pragma once
// The panels of the menu scene, one builder each, in the order they are layered on the canvas
// (later on top). Each builder creates its panel under `canvas`, binds its buttons to the menu's
// operations and sets the menu's fields that point into it.

#include "content/kit/trucks.h"

namespace hr {
class GameObject;
}
class ArenaMainMenu;

namespace content::menu {

struct GarageStage;

void buildMainPanel(hr::GameObject& canvas, ArenaMainMenu& menu);
void buildModePanel(hr::GameObject& canvas, ArenaMainMenu& menu);
/// The 14 level buttons start locked: button shut, locked look shown, playable look hidden.
void buildLevelPanel(hr::GameObject& canvas, ArenaMainMenu& menu);
/// The garage card over the stage; the scene starts on the first truck's page.
void buildGaragePanel(hr::GameObject& canvas, ArenaMainMenu& menu, const GarageStage& stage);
void buildSettingPanel(hr::GameObject& canvas, ArenaMainMenu& menu);
void buildShopPanel(hr::GameObject& canvas, ArenaMainMenu& menu);
void buildExitPanel(hr::GameObject& canvas, ArenaMainMenu& menu);
void buildProfilePanel(hr::GameObject& canvas, ArenaMainMenu& menu);
void buildLoadingPanel(hr::GameObject& canvas, ArenaMainMenu& menu);

/// The promotion slot "NativeAds" on the main panel: hidden until it has a game's icon.
void buildPromoSlot(hr::GameObject& mainPanel, ArenaMainMenu& menu);
/// The more-apps page "MoreAppsPage" (its panel "MoreApps_Pannel" starts hidden), opened by the
/// main panel's MORE GAMES button. Build it after the main panel.
void buildMoreAppsPage(hr::GameObject& canvas, ArenaMainMenu& menu);
/// The promotion window "PromoWindow" with its handler's object "SelfCrossPromo": shown once per
/// start of the menu, on the main panel, when it has a game's icon. Its "Close" and "OkBtn" shut it.
void buildPromoWindow(hr::GameObject& canvas, ArenaMainMenu& menu);

/// Character limit of the name field.
inline constexpr int kNameLimit = 12;

}  // namespace content::menu
