#include "menu/showroom_door.h"

#include "menu/arena_main_menu.h"
#include "platform/core/process_statics.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "shell/keys.h"
#include "shell/scene_ids.h"

bool ShowroomDoor::returning = false;
HR_PROCESS_STATIC(ShowroomDoor::returning, false);

void ShowroomDoor::Open_Showroom() {
    if (ArenaMainMenu::ins) ArenaMainMenu::ins->Play_Sound();
    world().loadScene(scenes::kShowroomName);
}

void ShowroomDoor::onStart() {
    openGarage_ = returning;
    returning = false;
}

void ShowroomDoor::onUpdate() {
    if (!openGarage_) return;
    openGarage_ = false;
    if (!ArenaMainMenu::ins) return;
    // The menu started afresh on its first page while "Vehicle" still names the truck chosen
    // before the showroom, owned or not: the garage opens on that truck's own page.
    ArenaMainMenu::ins->OpenGarage_4m_Main();
    ArenaMainMenu::ins->showPage(hr::Settings::getInt(keys::Vehicle));
}
