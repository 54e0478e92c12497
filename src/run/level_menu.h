#pragma once
// The pause menu of a running level, as the level's keys work it (run/level_keys.h). Each mode's
// pause menu implements it with its own panels and operations.

class LevelMenu {
public:
    virtual ~LevelMenu() = default;
    /// Escape: back one panel when one of the menu's is up, else pause unless `covered` (a panel
    /// or overlay of the level's own is up).
    virtual void escape(bool covered) = 0;
    /// Pauses without an ad (the game lost the player's attention).
    virtual void PauseWithoutAd() = 0;
    virtual bool paused() const = 0;
};
