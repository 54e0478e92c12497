/*
 * Turns the store's problem and recovery state into the words on one strip. refresh() reduces that
 * state to a key and rebuilds the words only when the key changes. A current problem outranks a
 * recovery, and with neither the strip is hidden. buildSaveWarning() makes the widgets and hands
 * them to the component.
 */
#include "menu/save_warning.h"

#include <algorithm>
#include <cctype>

#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "shell/keys.h"

std::string SaveWarning::textFor(const std::string& problem) {
    std::string why = problem;
    // "the disk is full" becomes "The disk is full."; the cast is needed because toupper is
    // undefined for negative char values.
    if (!why.empty()) why[0] = char(std::toupper(static_cast<unsigned char>(why[0])));
    return "PROGRESS CANNOT BE SAVED\n" + why + ".";
}

std::string SaveWarning::textForRecovery(const hr::Settings::Recovery& recovery, int coins, int missionCheck) {
    if (!recovery.restored) return "THE SAVE FILE WAS DAMAGED\nIt is kept aside; no good copy was found.";
    // The highest open level, counted from 1: a missionCheck of 3 gives "levels 1-4", a negative
    // one "level 1", and a large one stops at kCargoLevels.
    const int open = std::clamp(missionCheck, 0, keys::kCargoLevels - 1) + 1;
    return "THE SAVE FILE WAS DAMAGED\nRestored as saved " + recovery.copyTime + ":\n" + std::to_string(coins) +
           " coins, " + (open == 1 ? std::string("level 1") : "levels 1-" + std::to_string(open)) + " open.";
}

void SaveWarning::refresh() {
    const std::string& problem = hr::Settings::problem();
    const hr::Settings::Recovery& recovery = hr::Settings::recovery();
    // The restored progress is what this start found; the words are fixed once shown.
    const std::string key = problem.empty() && recovery.damaged ? "\x02" + recovery.keptAs : problem;
    // shownFor_ starts out non-empty, so the first call gets past this even with nothing to
    // report.
    if (key == shownFor_) return;
    shownFor_ = key;
    std::string words;
    if (!problem.empty())
        words = textFor(problem);
    else if (recovery.damaged)
        words =
            textForRecovery(recovery, hr::Settings::getInt(keys::TotalCoins), hr::Settings::getInt(keys::MissionCheck));
    if (message) {
        message->text = words;
        message->fontSize = problem.empty() ? 28 : 38;  // the recovery takes three lines
    }
    if (strip) strip->setActive(!words.empty());
}

SaveWarning& buildSaveWarning(hr::World& world) {
    namespace ui = hr::ui;
    hr::GameObject& canvas = ui::canvas(world, "SaveWarning", 10);
    SaveWarning& w = canvas.addComponent<SaveWarning>();
    // Bottom left: the bottom-right corner belongs to the large banner.
    hr::Image& strip =
        ui::image(canvas, "Strip", ui::kBottomLeft, {30, 10}, {900, 105}, hr::Color{0.55f, 0.08f, 0.07f, 0.95f});
    strip.raycastTarget = false;
    strip.cornerRadius = 24;
    strip.outlineWidth = 4;
    strip.outlineColor = hr::Color{1, 0.85f, 0.3f, 0.9f};
    hr::Text& text = ui::text(strip.gameObject(), "Message", "", ui::kCenter, {0, 0}, {860, 95}, 38);
    text.bold = true;
    w.strip = &strip.gameObject();
    w.message = &text;
    // Only the strip is hidden; the component sits on the canvas, so its updates can bring the
    // strip up later.
    strip.gameObject().setActive(false);
    return w;
}
