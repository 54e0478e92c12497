/*
 * Fills the result panel's lines from the running ArenaGamePlay and the stored coin balance each
 * time the panel is enabled; without a controller the lines stay as they were.
 */
#include "cargo/result_story.h"

#include "cargo/arena_game_play.h"
#include "cargo/coins_at_start.h"
#include "platform/core/settings.h"
#include "platform/ui/text.h"
#include "run/time_left_text.h"
#include "shell/keys.h"

void ResultStory::onEnable() {
    ArenaGamePlay* g = ArenaGamePlay::ins.get();
    if (!g) return;
    if (complete) {
        int level = hr::Settings::getInt(keys::Level);
        if (Line1) Line1->text = missionDoneText(g->LevelCheck % 2 == 0);
        // The completion is saved before its panel opens, so the balance already holds the pay:
        // 1000 at the start and 1400 now shows "+400 COINS".
        const long long paid = before ? hr::Settings::getInt(keys::TotalCoins) - before->coins : keys::payFor(level);
        if (Line2) Line2->text = "+" + std::to_string(paid) + " COINS";
        if (Line3) Line3->text = timeLeftText(g->TimerText.get(), g->LevelTime);
    } else if (Line1) {
        Line1->text = failReasonText(g->endReason());
    }
}

std::string failReasonText(const std::string& reason) {
    if (reason == "water") return "THE TRUCK WENT INTO THE WATER";
    if (reason == "time") return "TIME IS UP";
    if (reason == "cargo") return "THE CARGO FELL OFF";
    return "";
}

std::string missionDoneText(bool pickup) { return pickup ? "CARGO PICKED UP" : "CARGO DELIVERED"; }
