/*
 * Keeps a won level's pay, records and unlock consistent in the settings store. An arrival saves
 * the unlock and a debt under three keys; a completion, or settleOwed at the next start, pays and
 * clears that debt, and forgetOwed drops it unpaid. Each public function opens its own
 * transaction, and the helpers that write rely on it being open.
 */
#include "cargo/level_end.h"

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "run/level_records.h"
#include "run/unlock.h"
#include "shell/keys.h"

namespace level_end {
namespace {

constexpr const char* kOwedLevel = "hr.OwedLevel";  // level + 1; absent or 0 when nothing is owed
constexpr const char* kOwedTimeLeft = "hr.OwedTimeLeft";
constexpr const char* kOwedCountdown = "hr.OwedCountdown";

struct Owed {
    int level = -1;  // -1: nothing owed
    int timeLeft = 0, countdown = 0;
};

Owed readOwed() {
    const int stored = hr::Settings::getInt(kOwedLevel);
    // Stored 1 means level 0; a missing, zero or too large value returns the default Owed, whose
    // level is -1.
    if (stored < 1 || stored > keys::kCargoLevels) return {};
    return {stored - 1, hr::Settings::getInt(kOwedTimeLeft), hr::Settings::getInt(kOwedCountdown)};
}

void clearOwed() {
    if (!hr::Settings::hasKey(kOwedLevel)) return;
    hr::Settings::deleteKey(kOwedLevel);
    hr::Settings::deleteKey(kOwedTimeLeft);
    hr::Settings::deleteKey(kOwedCountdown);
}

/// Pay and records (none for a countdown of -1: a layout without one); the caller holds the
/// transaction.
void pay(int level, int timeLeft, int countdown) {
    keys::addCoins(keys::payFor(level));
    if (countdown >= 0) level_records::recordCompletion(level, timeLeft, countdown);
}

}  // namespace

void saveArrival(int level, int timeLeft, int countdown, bool owes) {
    hr::Settings::Transaction unlockAndDebt;
    run::applyUnlockRule(level);
    // The unlock above is already part of the transaction, so returning here still saves it, only
    // without a debt.
    if (!owes || level < 0 || level >= keys::kCargoLevels) return;
    hr::Settings::setInt(kOwedLevel, level + 1);
    hr::Settings::setInt(kOwedTimeLeft, timeLeft);
    hr::Settings::setInt(kOwedCountdown, countdown);
}

void saveCompletion(int level, int timeLeft, int countdown) {
    hr::Settings::Transaction payAndUnlock;
    const Owed owed = readOwed();
    // A debt of this same level is skipped, since the next line pays it with the live figures;
    // paying both would count the level twice.
    if (owed.level >= 0 && owed.level != level) pay(owed.level, owed.timeLeft, owed.countdown);
    if (level >= 0 && level < keys::kCargoLevels) pay(level, timeLeft, countdown);
    run::applyUnlockRule(level);
    clearOwed();
}

void forgetOwed() {
    hr::Settings::Transaction forget;
    clearOwed();
}

bool settleOwed() {
    const Owed owed = readOwed();
    if (owed.level < 0) {
        if (hr::Settings::hasKey(kOwedLevel)) forgetOwed();  // a tampered value: nothing to pay
        return false;
    }
    {
        // No unlock is needed here, as saveArrival stored it along with the debt.
        hr::Settings::Transaction payAndClear;
        pay(owed.level, owed.timeLeft, owed.countdown);
        clearOwed();
    }
    hr::Log::info("level " + std::to_string(owed.level) + ": paid what its arrival left owed");
    return true;
}

}  // namespace level_end
