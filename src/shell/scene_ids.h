#pragma once
// The game's scenes, by build index and by name: the one place they are spelled. The registry
// (content/scenes.cpp) registers each under both; the game loads the cargo side by index and the
// tow side and the showroom by name, as each always has.

namespace scenes {

inline constexpr int kLoading = 0;   ///< the start-up screen
inline constexpr int kMenu = 1;      ///< the main menu
inline constexpr int kCargo = 2;     ///< the cargo level
inline constexpr int kTowStart = 3;  ///< the tow mode's start screen
inline constexpr int kTowMenu = 4;   ///< the tow menu
inline constexpr int kTowLevel = 5;  ///< the tow level
inline constexpr int kShowroom = 6;  ///< the garage's showroom

inline constexpr const char* kLoadingName = "Loading";
inline constexpr const char* kMenuName = "Menu";
inline constexpr const char* kCargoName = "Cargo";
inline constexpr const char* kTowStartName = "TowStart";
inline constexpr const char* kTowMenuName = "main";
inline constexpr const char* kTowLevelName = "Gameplay";
inline constexpr const char* kShowroomName = "Showroom";

/// What the cargo pause menu's NextAd loads: a name no scene has, so the load is refused. NextAd is
/// never started; the name is kept as the pause menu has always had it.
inline constexpr const char* kNextAdName = "Main";

}  // namespace scenes
