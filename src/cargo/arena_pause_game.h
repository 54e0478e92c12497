#pragma once
// The in-level menu: pause and settings panels, the control type of the on-screen driving controls,
// the chase camera switch, and the navigation the pause and result panels are bound to.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "run/level_menu.h"

class ArenaPauseGame : public hr::Component, public LevelMenu {
public:
    /// Read and cleared by the main menu's start; nothing in the level sets it.
    static bool IsNextLevelButtonClick;

    // --- set in the scene, in declaration order ----------------------------------------------------
    hr::Ref<hr::GameObject> Paused;
    hr::Ref<hr::GameObject> LoadingAd;
    hr::Ref<hr::GameObject> tillt;
    hr::Ref<hr::GameObject> ster;
    hr::Ref<hr::GameObject> Both;
    hr::Ref<hr::GameObject> SettingPannel;

    // --- operations (buttons) -------------------------------------------------------------------
    void PauesGame();
    void ResumeGame();
    void RetryGame();
    void Home();
    void Next();
    void OpenSettingPannel();
    void CloseSettingPannel();
    void Steer();
    void Tilt();
    void BothWay();
    void ChangeCamera();
    void InstructionExit();
    void OpenUrl(const std::string& address);

    // --- beside the buttons ----------------------------------------------------------------------
    /// The pause the player did not ask for (the game lost focus): the same held level and PAUSED
    /// card as PauesGame, but no banner and no level-pause ad, so coming back shows the game, not an ad.
    void PauseWithoutAd() override;
    /// The pause card's SETTINGS: takes the pause card and its banner away (as RESUME) and opens the
    /// settings panel in the same frame, so the game never runs under PAUSED once the panel closes.
    /// The level stays silent under the panel; closing it brings back the stored volume.
    void SettingsFromPause();
    /// Whether the level is held under the pause card or the settings panel.
    bool paused() const override;
    /// Escape: closes the settings panel, else resumes from the pause card, else pauses.
    void escape(bool covered) override;

    void onStart() override;

private:
    void applyControl(int type);
    bool soundOnClose_ = false;  ///< the settings panel was opened from the pause card
    /// Never started, as the game's design has it (NEXT goes through Next()); kept with its name.
    hr::Sequence<> NextAd();
};
