#pragma once
// The tow level's own menu: pausing, and the buttons of the pause and result panels. The tow
// controller leaves how a level is left to the scene; players expect what the cargo level offers:
// Retry plays the same tow level again, Next the next tow level, Home returns to the tow menu
// ("main"), and the instruction panel's button starts the countdown.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "run/level_menu.h"

class TowLevelMenu : public hr::Component, public LevelMenu {
public:
    hr::Ref<hr::GameObject> Paused;  ///< the pause panel

    void PauseGame();
    void ResumeGame();
    void RetryGame();
    void Home();
    void Next();
    void InstructionExit();

    // --- beside the buttons ----------------------------------------------------------------------
    /// The pause the player did not ask for (the game lost focus): the same held level and pause
    /// panel as PauseGame, but no banner, so coming back shows the game, not an ad.
    void PauseWithoutAd() override;
    /// Whether the level is held under the pause panel.
    bool paused() const override { return Paused && Paused->activeSelf(); }
    /// Escape: resumes when paused, else pauses.
    void escape(bool covered) override;
};
