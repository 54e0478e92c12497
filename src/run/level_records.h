#pragma once
// Stars and best times of the levels of both modes, kept beside the progress keys under names of
// their own ("hr.Stars_N", "hr.BestTime_N" for cargo level N, "hr.TowStars_N", "hr.TowBestTime_N"
// for tow level N). A completed level earns one to three stars from
// the share of its countdown left, measured against the difficulty curve the countdowns are set by:
// an ordinary player keeps 40 % on level 0, falling evenly to 10 % on level 13.

#include <string>

namespace level_records {

enum class Mode { Cargo, Tow };

/// Share of the countdown an ordinary player keeps at the end of `level` (0.40 down to 0.10).
float curveShare(int level);

/// Stars for finishing `level` with `timeLeft` of `countdown` seconds: 1 for finishing, 2 for
/// keeping the curve's share, 3 for keeping 15 points more.
int starsFor(int level, int timeLeft, int countdown);

std::string starsKey(int level, Mode mode = Mode::Cargo);
std::string bestTimeKey(int level, Mode mode = Mode::Cargo);

struct Record {
    int stars = 0;        ///< best stars so far, 0 before the first completion
    int bestSeconds = 0;  ///< fewest countdown seconds used, 0 before the first completion
};
Record read(int level, Mode mode = Mode::Cargo);

/// Keeps the better of the stored record and this run. Call inside the store transaction that
/// pays the level, so the record is saved with the pay and the unlock or not at all.
void recordCompletion(int level, int timeLeft, int countdown, Mode mode = Mode::Cargo);

/// "1:07" for 67 seconds.
std::string clock(int seconds);

}  // namespace level_records
