/*
 * Holds and releases the level, and leaves it by loading another scene. A pause combines a
 * near-zero time scale, the panel and silence, and ResumeGame undoes all three. The panel's active
 * state is the only record of being paused, so escape decides by it.
 */
#include "tow/tow_level_menu.h"

#include "ads/ads_script.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "shell/keys.h"
#include "shell/scene_ids.h"
#include "tow/game_play.h"

namespace {
constexpr float kHeld = 0.0001f;  // time scale under a panel: not 0, so the engine keeps ticking

void hideBigBanner() {
    if (AdsScript::instance) AdsScript::instance->HideBottomRightLargeBanner();
}
}  // namespace

void TowLevelMenu::PauseGame() {
    hr::Time::setTimeScale(kHeld);
    if (Paused) Paused->setActive(true);
    if (AdsScript::instance) AdsScript::instance->ShowBottomRightLargeBanner();
    hr::AudioListener::setVolume(0);
}

void TowLevelMenu::PauseWithoutAd() {
    hr::Time::setTimeScale(kHeld);
    if (Paused) Paused->setActive(true);
    hr::AudioListener::setVolume(0);
}

void TowLevelMenu::ResumeGame() {
    if (Paused) Paused->setActive(false);
    hideBigBanner();
    // Returns to the stored volume rather than 1, so a player who chose silence in the menu stays
    // in silence.
    hr::AudioListener::setVolume(keys::soundVolume());
    hr::Time::setTimeScale(1.0f);
}

void TowLevelMenu::RetryGame() {
    hideBigBanner();
    world().loadScene(scenes::kTowLevelName);
}

void TowLevelMenu::Home() {
    hideBigBanner();
    // The tow menu; a build without it goes back to the main menu.
    if (!world().loadScene(scenes::kTowMenuName)) world().loadScene(scenes::kMenu);
}

void TowLevelMenu::Next() {
    hideBigBanner();
    // Stored before the load, because the level scene reads its number from this key.
    hr::Settings::setInt(keys::Level, keys::nextLevel(hr::Settings::getInt(keys::Level)));
    world().loadScene(scenes::kTowLevelName);
}

void TowLevelMenu::InstructionExit() {
    if (GamePlay::ins) GamePlay::ins->InstExit();
}

// While paused, covered is ignored and the level resumes; while running, a covered level is left
// alone.
void TowLevelMenu::escape(bool covered) {
    if (paused())
        ResumeGame();
    else if (!covered)
        PauseGame();
}
