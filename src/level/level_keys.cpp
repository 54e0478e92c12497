/*
 * Turns the Escape, R and H keys and the loss of window focus into pause, reset and horn calls,
 * frame by frame, with pausing handled first so that its outcome decides whether the driving keys
 * still count.
 */
#include "level/level_keys.h"

#include "level/arena_pause_game.h"
#include "level/truck_reset.h"
#include "platform/audio/audio_source.h"
#include "platform/core/input.h"
#include "platform/core/settings.h"
#include "shell/keys.h"

bool LevelKeys::covered() const {
    for (const auto& c : Covers)
        if (c && c->activeInHierarchy()) return true;
    return false;
}

void LevelKeys::onUpdate() {
    ArenaPauseGame* pause = Pause.get();
    if (!pause) return;
    // One press undoes one layer: the settings panel first, then the pause panel, and a new pause
    // only when nothing covers the level.
    if (hr::Input::getKeyDown(hr::Key::Escape)) {
        if (pause->SettingPannel && pause->SettingPannel->activeSelf())
            pause->CloseSettingPannel();
        else if (pause->Paused && pause->Paused->activeSelf())
            pause->ResumeGame();
        else if (!covered())
            pause->PauesGame();
    }
    // An unset preference reads as 1, so losing focus pauses by default.
    if (hr::Input::getFocusLost() && hr::Settings::getInt(keys::PauseOnFocusLoss, 1) != 0 && !pause->paused() &&
        !covered())
        pause->PauseWithoutAd();
    if (pause->paused() || covered()) return;
    if (hr::Input::getKeyDown(hr::Key::R) && Reset) Reset->ResetTruck();
    if (hr::Input::getKeyDown(hr::Key::H) && Source && Horn) Source->playOneShot(Horn);
}
