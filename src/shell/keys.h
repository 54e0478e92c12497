#pragma once
// The settings-store keys that carry progress and settings between scenes and runs. This is the one
// place they are spelled; every screen reads a key again each time it needs the value.

namespace keys {

inline constexpr const char* TotalCoins = "TotalCoins";      ///< int: coin balance
inline constexpr const char* Level = "Level";                ///< int: level chosen to play (cargo 0-13)
inline constexpr const char* MissionCheck = "MissionCheck";  ///< int: highest unlocked level
inline constexpr const char* Vehicle = "Vehicle";            ///< int: garage slot of the chosen truck (0-4)
inline constexpr const char* R2_Buy = "R2_Buy";              ///< int: 1 when slot 1 is owned
inline constexpr const char* R3_Buy = "R3_Buy";              ///< int: 1 when slot 2 is owned
inline constexpr const char* R4_Buy = "R4_Buy";              ///< int: 1 when slot 3 is owned
inline constexpr const char* R5_Buy = "R5_Buy";              ///< int: 1 when slot 4 is owned
inline constexpr const char* Sound = "Sound";                ///< float: master volume 0-1
inline constexpr const char* Control = "Control";            ///< int: 0 steering wheel, 1 tilt, 2 touch buttons
inline constexpr const char* Drive = "Drive";                ///< int: control type last chosen in the pause menu
inline constexpr const char* DriveSide = "DriveSide";        ///< int: 0 left, 1 right
inline constexpr const char* PlayerName = "PlayerName";      ///< string: the player's display name
inline constexpr const char* FaceMask = "FaceMask";          ///< int: chosen face picture
inline constexpr const char* First1 = "First1";              ///< int: 1 once the first-run values are written
inline constexpr const char* S1 = "S1";                      ///< int: 1 once the tow menu wrote its first-run volume
inline constexpr const char* CarNo = "CarNo";                ///< int: tow vehicle chosen in the tow menu
/// int: 0 turns off pausing a level when the game loses focus; absent or 1 leaves it on.
inline constexpr const char* PauseOnFocusLoss = "hr.PauseOnFocusLoss";

/// Number of cargo levels (0 to 13); completing the last one sets "MissionCheck" to 14.
inline constexpr int kCargoLevels = 14;

/// Coins paid for completing cargo level `level`: 200 times its number counted from 1; nothing for
/// a level outside 0-13 (a tampered store).
int payFor(int level);

/// "Level" after NEXT: one more, held at the top of int rather than wrapping round.
int nextLevel(int level);

/// "Sound" as a volume: held to 0-1, and a value that is not a number (a tampered store) reads as
/// 1, the first start's volume. What is stored is left as it is.
float soundVolume();

/// Adds `amount` to "TotalCoins", held at the ends of int rather than wrapping round: a balance at
/// the top stays at the top.
void addCoins(long long amount);

}  // namespace keys
