#pragma once
// levelSelection: the tow mode's menu (scene "main"), placed once in that scene. A main panel, a
// mission panel and a level list on three pages; choosing a level opens the vehicle panel with
// the two tow vehicles (the second one locked until "MissionCheck" reaches 7), whose play button
// loads the tow level scene "Gameplay" behind a loading overlay and an interstitial. Besides: a
// sound toggle and volume, quitting and web links.
//
// Every field is set by the scene builder, as an editor would; a field left empty is skipped. The
// menu talks to the level only through the settings store ("Level", "CarNo") and to advertising
// through the ad manager's operations. None of the operations clicks by itself: the scene binds
// PlayAudio beside them where a click is wanted.
//
// The lock marker is the only lock on the second vehicle: the scene lays it over the play control,
// so a locked vehicle cannot be started (PlayGame itself does not look at "MissionCheck").

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class AudioClip;
class AudioSource;
}  // namespace hr

class levelSelection : public hr::Component {
public:
    // --- set in the scene, in declaration order ----------------------------------------------------
    hr::Ref<hr::GameObject> main;      ///< main panel
    hr::Ref<hr::GameObject> mission;   ///< mission panel
    hr::Ref<hr::GameObject> levelsel;  ///< level-selection panel
    hr::Ref<hr::GameObject> SoundOn;   ///< shown while sound is on
    hr::Ref<hr::GameObject> SoundOff;  ///< shown while sound is off
    hr::Ref<hr::GameObject> loding;    ///< loading overlay
    hr::Ref<hr::GameObject> Tractor1;  ///< display of the first tow vehicle
    hr::Ref<hr::GameObject> Tractor2;  ///< display of the second tow vehicle
    hr::Ref<hr::GameObject> Next;      ///< arrow to the second vehicle
    hr::Ref<hr::GameObject> Back;      ///< arrow back to the first vehicle
    hr::Ref<hr::GameObject> VechilePannel;
    hr::Ref<hr::GameObject> LockedButton;  ///< lock marker of the second vehicle
    hr::Ref<hr::GameObject> Lnext1;        ///< page one: arrow to page two
    hr::Ref<hr::GameObject> Lnext2;        ///< page two: arrow to page three
    hr::Ref<hr::GameObject> Lback1;        ///< page two: arrow to page one
    hr::Ref<hr::GameObject> Lback2;        ///< page three: arrow to page two
    hr::Ref<hr::GameObject> one;           ///< level page one
    hr::Ref<hr::GameObject> two;           ///< level page two
    hr::Ref<hr::GameObject> three;         ///< level page three
    /// The level buttons in level order (element 0 is level 0); each carries a button and a first
    /// child (the locked look) that is hidden once the level may be played.
    std::vector<hr::Ref<hr::GameObject>> b;
    hr::Ref<hr::AudioSource> aud;  ///< plays the click
    std::shared_ptr<hr::AudioClip> clip;

    /// Level from which the second vehicle may be driven ("MissionCheck" at least this).
    static constexpr int kSecondVehicleLevel = 7;

    // --- engine moments ----------------------------------------------------------------------------
    /// Locks every level button but the first, asks for the top banners and sets up the sound.
    void onAwake() override;
    /// Opens the level buttons up to "MissionCheck".
    void onStart() override;

    // --- panels and pages --------------------------------------------------------------------------
    void ActiveMissionFromMain();
    void ActiveLevelFromMain();
    void BackToMissionFromLevel();
    void BackMainFromMission();
    /// Back to the main panel, with the two top banners again.
    void BackMainFromLevel();
    void Back1();  ///< level page one
    void Back2();  ///< level page two
    void next2();  ///< level page three

    // --- level and vehicle -------------------------------------------------------------------------
    /// Stores "Level" = `a` and opens the vehicle panel on the first vehicle ("CarNo" 0).
    void setlevel(int a);
    /// The second vehicle ("CarNo" 1), under the lock marker while "MissionCheck" is below 7.
    void NextCar();
    /// The first vehicle ("CarNo" 0).
    void BackCar();
    /// Vehicle panel back to the level list.
    void BackVechile();
    /// Starts `Loadding`: the level scene "Gameplay" follows 3 seconds of game time later.
    void PlayGame();
    /// Starts `LoaddingAD`: the loading overlay for 1.5 seconds around a level-complete interstitial.
    void AdShow();
    /// Re-applies the level display; writes nothing.
    void UnlockAllLevel();

    // --- sound, click, leaving ---------------------------------------------------------------------
    /// From full volume to silent and back, by the volume now playing (not the store); a volume
    /// in between (set with a slider) is left as it is.
    void SetSound();
    /// Sets and stores the volume `sound` (0-1); the sound objects are left as they are.
    void Sound(float sound);
    void PlayAudio();
    /// Hands `url` to the platform's opener (http and https only).
    void OpenUrl(const std::string& url);
    void Quit();

    /// The overlay-and-ad sequence that reopens the vehicle panel on the first vehicle. Nothing in
    /// the menu starts it; it is kept for a control that wants it.
    hr::Sequence<> LoaddingAD2();

private:
    void levelDisplay();
    void showSoundOn(bool on);
    hr::Sequence<> Loadding();
    hr::Sequence<> LoaddingAD();
};
