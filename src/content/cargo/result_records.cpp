/*
 * Shows the outcome of a run on the completion card. Building the card creates empty widgets and
 * hands them to the component, which refills them whenever it is enabled. Stars come from the
 * running controller of the chosen mode, and the best time from the stored record, so that record
 * must be saved before the panel appears.
 */
#include "content/cargo/result_records.h"

#include <string>

#include "content/menu/level_tile_records.h"
#include "content/kit/menu_pictures.h"
#include "content/menu/menu_widgets.h"
#include "cargo/arena_game_play.h"
#include "run/level_records.h"
#include "platform/core/game_object.h"
#include "platform/core/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/keys.h"
#include "tow/game_play.h"

namespace content {
namespace ui = hr::ui;

void ResultRecords::onEnable() {
    const int level = hr::Settings::getInt(keys::Level);
    int stars = 0;
    if (mode == level_records::Mode::Tow) {
        // The cast turns a negative level into a huge index, so it fails the range test too. With
        // no controller or no time limit, the stars stay at 0.
        if (const GamePlay* game = GamePlay::ins.get(); game && size_t(level) < game->SetLevelTime.size())
            stars = level_records::starsFor(level, game->LevelTime, game->SetLevelTime[size_t(level)]);
    } else if (const ArenaGamePlay* game = ArenaGamePlay::ins.get();
               game && size_t(game->LevelCheck) < game->SetLevelTime.size()) {
        // The time limit is looked up by LevelCheck, while the stars are worked out for the stored
        // level number.
        stars = level_records::starsFor(level, game->LevelTime, game->SetLevelTime[size_t(game->LevelCheck)]);
    }
    content::menu::showStars(star, stars);
    const level_records::Record r = level_records::read(level, mode);
    if (best) best->text = r.bestSeconds > 0 ? "BEST TIME " + level_records::clock(r.bestSeconds) : "";
}

void addResultRecords(hr::GameObject& card, level_records::Mode mode) {
    auto& records = card.addComponent<ResultRecords>();
    records.mode = mode;
    // Three stars in a row at the card's top, the middle one larger, above the title.
    for (int k = 0; k < 3; ++k) {
        const float x = -150.0f + 150.0f * float(k), y = k == 1 ? -24.0f : -40.0f, size = k == 1 ? 150.0f : 120.0f;
        hr::Image& s = content::menu::icon(card, "Star_" + std::to_string(k), content::menu::starIcon(), ui::kTop, {x, y},
                                           {size, size});
        // Stars are decoration and must not catch touches.
        s.raycastTarget = false;
        records.star[size_t(k)] = &s;
    }
    auto& best = ui::text(card, "BestTime", "", ui::kCenter, {0, -120}, {1000, 44}, 36);
    best.color = {1, 1, 1, 0.85f};
    records.best = &best;
}

}  // namespace content
