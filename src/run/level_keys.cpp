/*
 * Turns key presses and focus loss into calls on the level's menu, reset, horn and CAM button.
 * Escape reaches the menu even while the level is covered, with that state passed along, whereas
 * the other keys are dropped while it is paused or covered. Without a menu no key does anything.
 */
#include "run/level_keys.h"

#include "platform/audio/audio_source.h"
#include "platform/core/input.h"
#include "platform/core/settings.h"
#include "platform/ui/selectable.h"
#include "run/level_menu.h"
#include "run/truck_reset.h"
#include "shell/keys.h"

bool LevelKeys::covered() const {
    for (const auto& c : Covers)
        if (c && c->activeInHierarchy()) return true;
    return false;
}

LevelMenu* LevelKeys::menu() const { return dynamic_cast<LevelMenu*>(Menu.get()); }

bool LevelKeys::paused() const {
    LevelMenu* m = menu();
    return m && m->paused();
}

void LevelKeys::onUpdate() {
    LevelMenu* m = menu();
    if (!m) return;
    // Escape: back one panel, or pause the level when none is up.
    if (hr::Input::getKeyDown(hr::Key::Escape)) m->escape(covered());
    // The default of 1 makes focus loss pause the level until the setting says otherwise.
    if (hr::Input::getFocusLost() && hr::Settings::getInt(keys::PauseOnFocusLoss, 1) != 0 && !paused() && !covered())
        m->PauseWithoutAd();
    // Asked after Escape and focus loss are handled, so a pause they have just begun can block R,
    // H and C in the same frame.
    if (paused() || covered()) return;
    if (hr::Input::getKeyDown(hr::Key::R) && Reset) Reset->ResetTruck();
    if (hr::Input::getKeyDown(hr::Key::H) && Source && Horn) Source->playOneShot(Horn);
    if (hr::Input::getKeyDown(hr::Key::C) && Camera && Camera->gameObject().activeInHierarchy())
        Camera->onClick.invoke();
}
