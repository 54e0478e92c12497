#include "run/level_keys.h"

#include "cargo/arena_pause_game.h"
#include "run/truck_reset.h"
#include "platform/audio/audio_source.h"
#include "platform/core/input.h"
#include "platform/core/settings.h"
#include "platform/ui/selectable.h"
#include "shell/keys.h"
#include "tow/tow_level_menu.h"

bool LevelKeys::covered() const {
    for (const auto& c : Covers)
        if (c && c->activeInHierarchy()) return true;
    return false;
}

// Escape: back one panel, or pause the level when none is up.
void LevelKeys::escape() {
    if (ArenaPauseGame* pause = Pause.get()) {
        if (pause->SettingPannel && pause->SettingPannel->activeSelf())
            pause->CloseSettingPannel();
        else if (pause->Paused && pause->Paused->activeSelf())
            pause->ResumeGame();
        else if (!covered())
            pause->PauesGame();
    } else if (TowLevelMenu* menu = TowMenu.get()) {
        if (menu->paused())
            menu->ResumeGame();
        else if (!covered())
            menu->PauseGame();
    }
}

void LevelKeys::pauseWithoutAd() {
    if (ArenaPauseGame* pause = Pause.get()) pause->PauseWithoutAd();
    else if (TowLevelMenu* menu = TowMenu.get()) menu->PauseWithoutAd();
}

bool LevelKeys::paused() const {
    if (ArenaPauseGame* pause = Pause.get()) return pause->paused();
    if (TowLevelMenu* menu = TowMenu.get()) return menu->paused();
    return false;
}

void LevelKeys::onUpdate() {
    if (!Pause && !TowMenu) return;
    if (hr::Input::getKeyDown(hr::Key::Escape)) escape();
    if (hr::Input::getFocusLost() && hr::Settings::getInt(keys::PauseOnFocusLoss, 1) != 0 && !paused() && !covered())
        pauseWithoutAd();
    if (paused() || covered()) return;
    if (hr::Input::getKeyDown(hr::Key::R) && Reset) Reset->ResetTruck();
    if (hr::Input::getKeyDown(hr::Key::H) && Source && Horn) Source->playOneShot(Horn);
    if (hr::Input::getKeyDown(hr::Key::C) && Camera && Camera->gameObject().activeInHierarchy())
        Camera->onClick.invoke();
}
