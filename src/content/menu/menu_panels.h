#pragma once
// The panels of the menu scene, one builder each, in the order they are layered on the canvas
// (later on top). Each builder creates its panel under `canvas`, binds its buttons to the menu's
// operations and sets the menu's fields that point into it.

#include "content/trucks.h"

namespace hr {
class GameObject;
}
class ArenaMainMenu;

namespace content::menu {

struct GarageStage;
using TruckInfo = content::TruckSpec;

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

/// Character limit of the name field.
inline constexpr int kNameLimit = 12;

}  // namespace content::menu
