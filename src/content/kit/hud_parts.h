#pragma once
// Pieces both level screens (cargo and tow) are built from: the modal card on a dimmed backdrop,
// the "please wait" overlay, the panels' own canvas with its cards fitted (run/cards_fit.h), the
// pause card's place, RESET, and binding a button to an operation of a component.

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

class TruckReset;

namespace content {

/// A centred card "Card" of `size` on a dimmed full-screen backdrop `name` that blocks the level.
hr::GameObject& modal(hr::GameObject& canvas, const char* name, hr::Vec2 size,
                      hr::Color card = hr::ui::palette::kPanel);
/// A full-screen overlay with a big label and "please wait", hidden.
hr::GameObject& overlay(hr::GameObject& canvas, const char* name, const char* label);

/// Canvas units the HUD's top row (countdown, counter and buttons) takes below the safe top.
inline constexpr float kHudRow = 180;

/// The object at `path` below `root`, or null.
hr::GameObject* child(hr::GameObject& root, const char* path);

/// Moves the level's panels and overlays that exist (nulls skipped) onto a canvas "Panels" of their
/// own above the HUD, in the safe area, their cards ("Card") fitted there; returns that canvas.
hr::GameObject& panelsCanvas(hr::World& world, std::initializer_list<hr::GameObject*> panels);

/// A button of the pause card and where it goes (canvas units from the card's centre) and its size.
struct PauseButtonPlace {
    const char* name;
    hr::Vec2 at, size;
};
/// Puts the pause card ("Card" under `paused`, when both exist) below the HUD's top row, `size`
/// big, its title 20 units below its top and its buttons at `buttons`: the countdown stays
/// readable through the dimming.
void placePauseCard(hr::GameObject* paused, hr::Vec2 size, std::initializer_list<PauseButtonPlace> buttons);

/// The speed and distance readout ("DriveReadout" with "Speed" and "Distance", a DriveReadout) at
/// the bottom of `canvas`, between the driving controls; returns the pill.
hr::GameObject& addDriveReadout(hr::GameObject& canvas);

/// The RESET button both modes put at the same place in the HUD's top row (left of CAM and II),
/// wired to `reset`, and its "-5 s" penalty inside the countdown's bar `topBar`.
void addResetControls(hr::GameObject& canvas, hr::GameObject& topBar, TruckReset& reset);

/// Binds a button to an operation of `target`, as the editor binds a click action. The weak
/// reference keeps a late click from reaching a destroyed component.
template <class T>
hr::Button& bind(hr::Button& b, T& target, void (T::*op)()) {
    hr::Ref<T> ref = &target;
    b.onClick.addListener([ref, op] {
        if (ref) (ref.get()->*op)();
    });
    return b;
}

}  // namespace content
