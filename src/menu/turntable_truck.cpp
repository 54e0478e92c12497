/*
 * Once a frame, after the ordinary updates, this picks which show truck stands on the stage. With
 * the garage closed it works out the truck to drive from the settings and, before replacing what
 * stands there, saves the stage, the page and the stored vehicle. Opening the garage compares
 * those saved values with the present ones to decide whether to undo the replacement.
 */
#include "menu/turntable_truck.h"

#include "menu/arena_main_menu.h"
#include "platform/core/settings.h"
#include "shell/keys.h"

bool TurntableTruck::owned(int slot) {
    static const char* const kOwnership[] = {nullptr, keys::R2_Buy, keys::R3_Buy, keys::R4_Buy, keys::R5_Buy};
    if (slot == 0) return true;
    // Stored numbers outside 0 to 4 count as not owned, which keeps the table index here and the
    // array index in onLateUpdate in range.
    if (slot < 0 || slot > 4) return false;
    return hr::Settings::getInt(kOwnership[slot]) == 1;
}

int TurntableTruck::page() { return ArenaMainMenu::ins ? ArenaMainMenu::ins->pageShown() : 0; }

TurntableTruck::Shown TurntableTruck::shown() const {
    Shown s{};
    for (size_t k = 0; k < vehicles.size(); ++k) s[k] = vehicles[k] && vehicles[k]->activeSelf();
    return s;
}

void TurntableTruck::show(const Shown& s) {
    for (size_t k = 0; k < vehicles.size(); ++k)
        if (vehicles[k] && vehicles[k]->activeSelf() != s[k]) vehicles[k]->setActive(s[k]);
}

void TurntableTruck::onStart() {
    int v = hr::Settings::getInt(keys::Vehicle);
    lastOwned_ = owned(v) ? v : 0;
}

void TurntableTruck::onLateUpdate() {
    const bool open = garage && garage->activeSelf();
    if (open) {
        if (overriding_) {
            // Opened with the stage and the page as the turntable left them: the page's own truck
            // comes back. Opened through an entrance that set a page itself: that stays.
            if (shown() == ours_ && page() == pageThen_ && hr::Settings::getInt(keys::Vehicle) == vehicleThen_)
                show(menuShown_);
            overriding_ = false;
        }
        // A truck that is only being viewed leaves the last owned slot unchanged.
        for (size_t k = 0; k < vehicles.size(); ++k)
            if (vehicles[k] && vehicles[k]->activeSelf() && owned(int(k))) lastOwned_ = int(k);
        return;
    }
    const int v = hr::Settings::getInt(keys::Vehicle);
    const int drive = owned(v) ? v : (owned(lastOwned_) ? lastOwned_ : 0);
    Shown want{};
    want[size_t(drive)] = true;
    const Shown now = shown();
    if (now == want) return;
    // Saved only on the first replacement since the garage closed; saving again would record the
    // turntable's own truck as the menu's.
    if (!overriding_) {
        menuShown_ = now;
        pageThen_ = page();
        vehicleThen_ = v;
    }
    show(want);
    ours_ = want;
    overriding_ = true;
}
