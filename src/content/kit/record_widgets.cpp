/*
 * Builds the star images and best-time text for a level's records and hands them to the component
 * that holds them. A completion card gets a ResultRecords of its own, while a tile's widgets are
 * appended as one entry to a LevelTileRecords passed in by the caller. Both texts start out empty.
 */
#include "content/kit/record_widgets.h"

#include <string>

#include "content/kit/menu_pictures.h"
#include "content/kit/widgets.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "run/level_tile_records.h"
#include "run/result_records.h"

namespace content {
namespace ui = hr::ui;

void addResultRecords(hr::GameObject& card, level_records::Mode mode) {
    auto& records = card.addComponent<ResultRecords>();
    records.mode = mode;
    // Three stars in a row at the card's top, the middle one larger, above the title.
    for (int k = 0; k < 3; ++k) {
        // Centres 150 apart leave a 15 unit gap: the middle star takes 75 to its side, an outer
        // one 60.
        const float x = -150.0f + 150.0f * float(k), y = k == 1 ? -24.0f : -40.0f, size = k == 1 ? 150.0f : 120.0f;
        hr::Image& s = menu::icon(card, "Star_" + std::to_string(k), menu::starIcon(), ui::kTop, {x, y}, {size, size});
        s.raycastTarget = false;
        records.star[size_t(k)] = &s;
    }
    auto& best = ui::text(card, "BestTime", "", ui::kCenter, {0, -120}, {1000, 44}, 36);
    best.color = {1, 1, 1, 0.85f};
    records.best = &best;
}

void addTileRecords(LevelTileRecords& records, hr::GameObject& tile, float starsAt, float bestAt) {
    LevelTileRecords::Tile t;
    // The clear image is a parent for the stars, so the row can be shown or hidden as one object.
    auto& rowImage = ui::image(tile, "Stars", ui::kBottom, {0, starsAt}, {150, 44}, hr::Color::clear());
    rowImage.raycastTarget = false;
    hr::GameObject& row = rowImage.gameObject();
    for (int k = 0; k < 3; ++k) {
        // Centres at -48, 0 and 48 with 44 wide stars span 140 of the row's 150.
        hr::Image& s = menu::icon(row, "Star_" + std::to_string(k), menu::starIcon(), ui::kCenter,
                                  {-48.0f + 48.0f * float(k), 0}, {44, 44});
        s.raycastTarget = false;
        t.star[size_t(k)] = &s;
    }
    t.stars = &row;
    auto& best = ui::text(tile, "Best", "", ui::kBottom, {0, bestAt}, {200, 40}, 30);
    best.color = {1, 1, 1, 0.8f};
    best.raycastTarget = false;
    t.best = &best;
    row.setActive(false);
    // No level number is stored with the entry, so tiles must be added in level order.
    records.tiles.push_back(t);
}

}  // namespace content
