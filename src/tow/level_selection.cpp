/*
 * Runs a menu by switching scene objects on and off and by writing the player's choices to the
 * settings store. onAwake shuts the level buttons and onStart then reopens the reached ones
 * through levelDisplay, so the shutting has to come first. setlevel, NextCar and BackCar store the
 * level and vehicle, and PlayGame starts the sequence that loads the level scene. Sound lives in
 * two places, the listener for what plays now and the store for later visits.
 */
#include "tow/level_selection.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/open_url.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "shell/keys.h"
#include "shell/menu_controls.h"
#include "shell/scene_ids.h"

using namespace menu_controls;

// --- wake and start -----------------------------------------------------------------------------

void levelSelection::onAwake() {
    // 1. Every level but the first starts shut; the start opens those already reached.
    for (size_t j = 1; j < b.size(); ++j) setInteractable(b[j], false);
    // 2-3.
    hr::Time::setTimeScale(1);
    if (AdsScript* a = ads()) {
        a->ShowTopLeftBanner();
        a->ShowTopRighttBanner();
    }
    // 4. Sound. A volume in between (from the cargo menu's slider) is the player's and stays.
    if (hr::Settings::getInt(keys::S1) == 1) {
        // With 0.4 stored neither branch runs: the listener keeps the volume it has, and both
        // sound objects keep their state.
        const float sound = keys::soundVolume();
        if (sound == 1.0f) {
            hr::AudioListener::setVolume(1.0f);
            showSoundOn(true);
        } else if (sound == 0.0f) {
            hr::AudioListener::setVolume(0.0f);
            showSoundOn(false);
        }
        return;
    }
    // Reached while S1 is not yet 1, as on a first run. Setting S1 sends later wakes into the
    // branch above, which reads the stored volume instead of resetting it to full.
    hr::AudioListener::setVolume(1.0f);
    hr::Settings::setFloat(keys::Sound, 1.0f);
    hr::Settings::setInt(keys::S1, 1);
    showSoundOn(true);
}

void levelSelection::onStart() {
    // The waits in this menu run on game time. A scale still at the 0.0001 of a finished or paused
    // level would stretch Loadding's 3 seconds to 30000.
    hr::Time::setTimeScale(1);
    levelDisplay();
}

// With MissionCheck at 3, buttons 1 to 3 open and 4 onwards are passed over. Button 0 is left out
// because the wake does not shut it; a value past the last button opens them all.
void levelSelection::levelDisplay() {
    // Only ever opens: a button above "MissionCheck" keeps the state the wake and the scene gave it.
    for (size_t j = 1; j < b.size(); ++j) {
        if (int(j) > hr::Settings::getInt(keys::MissionCheck)) continue;
        setInteractable(b[j], true);
        showChild(b[j], 0, false);
    }
}

void levelSelection::UnlockAllLevel() { levelDisplay(); }

void levelSelection::showSoundOn(bool on) {
    show(SoundOn, on);
    show(SoundOff, !on);
}

// --- panels and pages ---------------------------------------------------------------------------

void levelSelection::ActiveMissionFromMain() {
    show(mission, true);
    show(main, false);
}

void levelSelection::ActiveLevelFromMain() {
    show(levelsel, true);
    show(main, false);
}

void levelSelection::BackToMissionFromLevel() {
    show(mission, true);
    show(levelsel, false);
}

void levelSelection::BackMainFromMission() {
    show(main, true);
    show(mission, false);
}

void levelSelection::BackMainFromLevel() {
    show(main, true);
    show(levelsel, false);
    if (AdsScript* a = ads()) {
        a->ShowTopLeftBanner();
        a->ShowTopRighttBanner();
    }
}

void levelSelection::Back1() {
    show(one, true);
    show(two, false);
    show(three, false);
    show(Lnext1, true);
    show(Lback1, false);
    show(Lback2, false);
    show(Lnext2, false);
}

// Page two is reached from page one and from page three, so every page and arrow is set here,
// whichever was showing before.
void levelSelection::Back2() {
    show(two, true);
    show(one, false);
    show(three, false);
    show(Lback1, true);
    show(Lnext2, true);
    show(Lnext1, false);
    show(Lback2, false);
}

void levelSelection::next2() {
    show(three, true);
    show(one, false);
    show(two, false);
    show(Lback2, true);
    show(Lnext1, false);
    show(Lback1, false);
    show(Lnext2, false);
}

// --- level and vehicle --------------------------------------------------------------------------

void levelSelection::setlevel(int a) {
    hr::Settings::setInt(keys::Level, a);
    show(levelsel, false);
    // Back to the first vehicle, to match Tractor1 below; otherwise a 1 left by an earlier NextCar
    // would carry over.
    hr::Settings::setInt(keys::CarNo, 0);
    show(VechilePannel, true);
    show(Tractor1, true);
    show(Tractor2, false);
    show(LockedButton, false);
    show(Next, true);
    show(Back, false);
}

void levelSelection::NextCar() {
    // MissionCheck 6 shows the marker, 7 does not. CarNo becomes 1 below even under the marker;
    // BackCar or the next setlevel puts it back to 0.
    show(LockedButton, hr::Settings::getInt(keys::MissionCheck) < kSecondVehicleLevel);
    show(Tractor2, true);
    show(Tractor1, false);
    hr::Settings::setInt(keys::CarNo, 1);
    show(Next, false);
    show(Back, true);
}

void levelSelection::BackCar() {
    show(LockedButton, false);
    show(Tractor2, false);
    show(Tractor1, true);
    hr::Settings::setInt(keys::CarNo, 0);
    show(Next, true);
    show(Back, false);
}

// Leaves CarNo, the arrows and the lock marker as they are, since setlevel resets them when a
// level is chosen.
void levelSelection::BackVechile() {
    show(VechilePannel, false);
    show(Tractor1, false);
    show(Tractor2, false);
    show(levelsel, true);
}

// --- starting the level and the ad overlays -----------------------------------------------------

void levelSelection::PlayGame() {
    show(VechilePannel, false);
    show(Tractor1, false);
    show(Tractor2, false);
    // No guard against a second press: the scene load ends every sequence of the menu.
    startSequence("Loadding", Loadding());
}

hr::Sequence<> levelSelection::Loadding() {
    hr::Log::info("Loading");
    show(loding, true);
    if (AdsScript* a = ads()) a->ShowBottomRightLargeBanner();
    co_await hr::wait(1.0);
    // The ad manager is asked for again after each wait, so no pointer is kept while the sequence
    // is suspended.
    if (AdsScript* a = ads()) a->ShowInterstitial();
    co_await hr::wait(2.0);
    if (AdsScript* a = ads()) a->HideBottomRightLargeBanner();
    world().loadScene(scenes::kTowLevelName);
}

void levelSelection::AdShow() { startSequence("LoaddingAD", LoaddingAD()); }

hr::Sequence<> levelSelection::LoaddingAD() {
    hr::Log::info("Loading");
    show(loding, true);
    co_await hr::wait(0.5);
    if (AdsScript* a = ads()) a->LevelComplete();
    co_await hr::wait(1.0);
    show(loding, false);
}

hr::Sequence<> levelSelection::LoaddingAD2() {
    hr::Log::info("Loading");
    show(loding, true);
    co_await hr::wait(0.5);
    if (AdsScript* a = ads()) a->LevelComplete();
    co_await hr::wait(1.0);
    show(loding, false);
    show(VechilePannel, true);
    show(Tractor1, true);
    show(Next, true);
    show(Back, false);
    hr::Settings::setInt(keys::CarNo, 0);
}

// --- sound, click, leaving ----------------------------------------------------------------------

void levelSelection::SetSound() {
    const float volume = hr::AudioListener::volume();
    // Exact comparison works for the toggle because it only sets 0 and 1, which a float holds
    // exactly.
    if (volume == 1.0f) {
        hr::AudioListener::setVolume(0.0f);
        show(SoundOff, true);
        show(SoundOn, false);
        hr::Settings::setFloat(keys::Sound, 0.0f);
    } else if (volume == 0.0f) {
        hr::AudioListener::setVolume(1.0f);
        show(SoundOff, false);
        show(SoundOn, true);
        hr::Settings::setFloat(keys::Sound, 1.0f);
    }
}

void levelSelection::Sound(float sound) {
    hr::AudioListener::setVolume(sound);
    hr::Settings::setFloat(keys::Sound, sound);
}

void levelSelection::PlayAudio() {
    if (aud && clip) aud->playOneShot(clip);
}

void levelSelection::OpenUrl(const std::string& url) { hr::openUrl(url); }

void levelSelection::Quit() { world().requestQuit(); }
