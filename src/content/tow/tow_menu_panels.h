#pragma once
// The panels of the tow menu scene, one builder each, layered on the canvas in the order called
// (later on top). Each creates its panel under `canvas`, binds its buttons to the menu's operations
// (with the click beside each, as the menu itself never clicks) and sets the menu's fields that
// point into it.

#include <functional>

namespace hr {
class Button;
class GameObject;
}  // namespace hr
class levelSelection;

namespace content::tow {

/// The web addresses of the menu's links.
inline constexpr const char* kMoreGamesPage = "games.html";  ///< shipped in content/pages/
inline constexpr const char* kPrivacyPage = "privacy.html";

/// Calls `op` on the menu after the click; a press after the menu is gone does nothing.
hr::Button& bind(hr::Button& b, levelSelection& menu, void (levelSelection::*op)());
/// As bind, with a call of its own (operations that take an argument, or several in a row).
hr::Button& bindCall(hr::Button& b, levelSelection& menu, std::function<void(levelSelection&)> call);

/// The title, play, missions, sound, links, quit and the way back to the cargo mode.
void buildTowMainPanel(hr::GameObject& canvas, levelSelection& menu);
/// The mission briefing ("mission"), hidden at start.
void buildTowMissionPanel(hr::GameObject& canvas, levelSelection& menu);
/// The level list ("levelsel") with its pages "one", "two", "three" and their arrows; hidden at
/// start, on page one. Buttons "b_0" ... "b_13", child 0 the locked look.
void buildTowLevelPanel(hr::GameObject& canvas, levelSelection& menu);
/// The vehicle panel ("VechilePannel") over the yard, hidden at start, with the lock marker laid
/// over its play control.
void buildTowVehiclePanel(hr::GameObject& canvas, levelSelection& menu);
/// The loading overlay ("loding"), hidden at start.
void buildTowLoadingPanel(hr::GameObject& canvas, levelSelection& menu);

/// Number of tow levels (0 to 13) and how many buttons each page of the list holds.
inline constexpr int kTowLevels = 14;
inline constexpr int kLevelsPerPage = 5;

}  // namespace content::tow
