/*
 * Holds and releases the running level from the pause card and the settings panel, switches the
 * driving controls, and loads the scenes the buttons lead to. A held level runs at the time scale
 * kHeld; closing either panel puts the scale back to 1, while the sound is muted by the pause card
 * alone. The level number and the control type outlast a scene change through hr::Settings, and
 * onStart applies the stored control type again in each new level.
 */
#include "cargo/arena_pause_game.h"

#include "ads/ads_script.h"
#include "cargo/arena_game_play.h"
#include "cargo/vehicle_package.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/open_url.h"
#include "platform/core/process_statics.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/selectable.h"
#include "shell/keys.h"
#include "shell/scene_ids.h"

bool ArenaPauseGame::IsNextLevelButtonClick = false;
HR_PROCESS_STATIC(ArenaPauseGame::IsNextLevelButtonClick, false);

namespace {
constexpr float kHeld = 0.0001f;  // time scale under a panel: not 0, so the engine keeps ticking

void setInteractable(const hr::Ref<hr::GameObject>& o, bool on) {
    if (!o) return;
    if (auto* b = o->getComponent<hr::Button>()) b->interactable = on;
}
void hideBigBanner() {
    if (AdsScript::instance) AdsScript::instance->HideBottomRightLargeBanner();
}
}  // namespace

void ArenaPauseGame::onStart() {
    hr::Time::setTimeScale(1.0f);
    if (hr::Settings::getInt(keys::First1) == 0) {
        hr::Settings::setInt(keys::First1, 1);
        Steer();
    }
    // After a first run's Steer() the stored type is already 0, so this applies it a second time;
    // a value outside 0 to 2 applies nothing.
    switch (hr::Settings::getInt(keys::Control)) {
        case 0:
            Steer();
            break;
        case 1:
            Tilt();
            break;
        case 2:
            BothWay();
            break;
        default:
            break;
    }
}

void ArenaPauseGame::PauesGame() {
    hr::Time::setTimeScale(kHeld);
    if (Paused) Paused->setActive(true);
    if (AdsScript::instance) {
        AdsScript::instance->ShowBottomRightLargeBanner();
        AdsScript::instance->LevelPause();
    }
    hr::AudioListener::setVolume(0);
}

void ArenaPauseGame::PauseWithoutAd() {
    hr::Time::setTimeScale(kHeld);
    if (Paused) Paused->setActive(true);
    hr::AudioListener::setVolume(0);
}

void ArenaPauseGame::SettingsFromPause() {
    // The pause card goes as RESUME takes it away, but the level stays held under the panel, and
    // silent as it was: the sound comes back when the panel closes.
    if (Paused) Paused->setActive(false);
    hideBigBanner();
    OpenSettingPannel();
    soundOnClose_ = true;
}

// Read from the panels themselves, so there is no separate flag to keep in step when a panel opens
// or closes.
bool ArenaPauseGame::paused() const {
    return (Paused && Paused->activeSelf()) || (SettingPannel && SettingPannel->activeSelf());
}

void ArenaPauseGame::ResumeGame() {
    if (Paused) Paused->setActive(false);
    hideBigBanner();
    hr::AudioListener::setVolume(keys::soundVolume());
    hr::Time::setTimeScale(1.0f);
}

// The level may still be held here; onStart in the reloaded scene sets the time scale back to 1.
void ArenaPauseGame::RetryGame() {
    hideBigBanner();
    world().loadScene(scenes::kCargo);
}

void ArenaPauseGame::Home() {
    hideBigBanner();
    world().loadScene(scenes::kMenu);
}

void ArenaPauseGame::Next() {
    hideBigBanner();
    // Must be stored before the scene loads, because ArenaGamePlay picks its layout from this
    // setting in its onStart.
    hr::Settings::setInt(keys::Level, keys::nextLevel(hr::Settings::getInt(keys::Level)));
    world().loadScene(scenes::kCargo);
}

void ArenaPauseGame::OpenSettingPannel() {
    if (SettingPannel) SettingPannel->setActive(true);
    hr::Time::setTimeScale(kHeld);
}

void ArenaPauseGame::CloseSettingPannel() {
    if (SettingPannel) SettingPannel->setActive(false);
    hr::Time::setTimeScale(1.0f);
    // Settings opened straight from the level never muted it, so the volume is restored only after
    // SettingsFromPause.
    if (soundOnClose_) {
        soundOnClose_ = false;
        hr::AudioListener::setVolume(hr::Settings::getFloat(keys::Sound));
    }
}

void ArenaPauseGame::applyControl(int type) {
    vehicle_package::setMobileControlType(type);
    // The button of the type in use is disabled and the other two enabled: type 1 locks tillt and
    // frees ster and Both.
    setInteractable(ster, type != 0);
    setInteractable(tillt, type != 1);
    setInteractable(Both, type != 2);
    hr::Settings::setInt(keys::Drive, type);
    // Players expect a control type chosen in a level to last, so it is stored for the next level
    // (and the menu) as well.
    hr::Settings::setInt(keys::Control, type);
}

void ArenaPauseGame::Steer() { applyControl(0); }
void ArenaPauseGame::Tilt() { applyControl(1); }
void ArenaPauseGame::BothWay() { applyControl(2); }

void ArenaPauseGame::ChangeCamera() { vehicle_package::nextCameraMode(); }

void ArenaPauseGame::InstructionExit() {
    if (ArenaGamePlay::ins) ArenaGamePlay::ins->InstExit();
}

void ArenaPauseGame::OpenUrl(const std::string& address) { hr::openUrl(address); }

hr::Sequence<> ArenaPauseGame::NextAd() {
    // The wait below counts game time: at kHeld its 2 seconds would last 20000 real ones.
    hr::Time::setTimeScale(1.0f);
    if (LoadingAd) LoadingAd->setActive(true);
    co_await hr::wait(2.0);
    if (LoadingAd) LoadingAd->setActive(false);
    world().loadScene(scenes::kNextAdName);
}

void ArenaPauseGame::escape(bool covered) {
    // Settings come first, so one press closes just the topmost panel; `covered` blocks only a new
    // pause, never the closing of an open panel.
    if (SettingPannel && SettingPannel->activeSelf())
        CloseSettingPannel();
    else if (Paused && Paused->activeSelf())
        ResumeGame();
    else if (!covered)
        PauesGame();
}
