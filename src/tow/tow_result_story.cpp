/*
 * Fills the two lines of a result panel each time it opens, choosing the mission and time-left
 * texts or the fail reason from the running GamePlay.
 */
#include "tow/tow_result_story.h"

#include "platform/ui/text.h"
#include "run/time_left_text.h"
#include "tow/game_play.h"

void TowResultStory::onEnable() {
    GamePlay* g = GamePlay::ins.get();
    // Without a running level both lines keep the text they had.
    if (!g) return;
    if (complete) {
        if (Line1) Line1->text = towMissionDoneText(g->LevelCheck);
        if (Line2) Line2->text = timeLeftText(g->TimerText.get(), g->LevelTime);
    } else if (Line1) {
        Line1->text = towFailReasonText(g->endReason());
    }
}

std::string towMissionDoneText(int level) { return level % 2 == 1 ? "CAR TOWED IN" : "LOCATION REACHED"; }

std::string towFailReasonText(const std::string& reason) {
    if (reason == "water") return "THE TOW TRUCK WENT INTO THE WATER";
    if (reason == "time") return "TIME IS UP";
    if (reason == "load") return "THE LOAD FELL OFF";
    return "";
}
