#pragma once
// Saving a won cargo level: its pay (200 coins times its number), the unlock of the next level, its
// stars and best time, all in one transaction, so a kill at any point keeps all of it or none.
//
// A pick-up level is won in two moments: the arrival in the final zone unlocks the next level,
// and the completion 1.5 s of game time later pays it. The arrival's transaction therefore records
// the pay and the records as owed ("hr.OwedLevel" = level + 1, "hr.OwedTimeLeft",
// "hr.OwedCountdown"); the completion pays them and clears the debt in its own transaction, and a
// game killed in between pays them at its next start (settleOwed()). A pick-up level lost after
// its arrival (the truck rolls into the water) keeps the unlock, as it always has, and forgets the
// debt; so does one the player leaves in between (HOME from the pause card, quitting the game),
// which forfeits the pay as it always has.

namespace level_end {

/// The arrival of a pick-up level: the unlock and, when `owes` (the level is still being played),
/// the debt of its pay and records, together.
void saveArrival(int level, int timeLeft, int countdown, bool owes);
/// The completion of any cargo level: pay, unlock and records, and the debt of its arrival
/// cleared, together. An older debt still open (of another level) is paid first, in the same
/// transaction.
void saveCompletion(int level, int timeLeft, int countdown);
/// A pick-up level lost after its arrival: forgets the debt (the unlock stays).
void forgetOwed();
/// Pays a debt left by a game that ended between a pick-up level's arrival and its completion.
/// Called once at every start, after the store opens. True when something was owed.
bool settleOwed();

}  // namespace level_end
