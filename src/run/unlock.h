#pragma once
// The unlocking rule both modes play by, written once.

namespace run {

/// Completing level `level` raises "MissionCheck" to level + 1 only when it equals `level`, so
/// replaying an earlier level unlocks nothing. A level outside 0-13 (a tampered store) unlocks
/// nothing. True when it unlocked the next level.
///
/// `further` shifts the rule by that many levels: the tow level's end point raises "MissionCheck"
/// from level + 1 to level + 2 (its own level is already counted once the level is won), as it
/// always has; every other caller leaves it 0.
bool applyUnlockRule(int level, int further = 0);

}  // namespace run
