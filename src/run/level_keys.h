#pragma once
// The level's keys and system events, beside its buttons:
//   Escape (a phone's back key, a controller's B or Start)  pause; again: back one panel (settings
//                                                           to the level, pause card to the level)
//   losing focus (window, minimise, the phone's home)       pause without an ad (see PauseWithoutAd);
//                                                           "hr.PauseOnFocusLoss" 0 turns it off
//   R (a controller's Y)                                    RESET the truck
//   C (a controller's X)                                    CAM: what the CAM button does
//   H (a controller's left shoulder)                        the horn
// A pause comes only while the level is there to drive: not over the mission card, the result
// panels or the ad overlays, which have their own buttons. The same keys serve both modes: Menu is
// the level's pause menu, a component implementing LevelMenu (run/level_menu.h).

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class AudioClip;
class AudioSource;
class Button;
}  // namespace hr

class LevelMenu;
class TruckReset;

class LevelKeys : public hr::Component {
public:
    /// The level's pause menu (a component implementing LevelMenu).
    hr::Ref<hr::Component> Menu;
    hr::Ref<TruckReset> Reset;
    /// The level's CAM button: C clicks it.
    hr::Ref<hr::Button> Camera;
    /// Panels and overlays that cover the level (no pause by key while one is up).
    std::vector<hr::Ref<hr::GameObject>> Covers;
    std::shared_ptr<hr::AudioClip> Horn;
    hr::Ref<hr::AudioSource> Source;

    void onUpdate() override;

private:
    LevelMenu* menu() const;
    bool covered() const;
    bool paused() const;
};
