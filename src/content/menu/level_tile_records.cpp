/*
 * Gives each level tile a star row and a best-time line, and refills them from the stored records
 * whenever the component is enabled.
 */
#include "content/menu/level_tile_records.h"

#include <string>

#include "content/kit/menu_pictures.h"
#include "content/menu/menu_widgets.h"
#include "run/level_records.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace content::menu {
namespace ui = hr::ui;

void showStars(const std::array<hr::Ref<hr::Image>, 3>& star, int lit) {
    // With lit = 2, stars 0 and 1 turn white and star 2 goes dark; 0 dims all three, and empty
    // references are skipped.
    for (int k = 0; k < 3; ++k)
        if (hr::Image* s = star[size_t(k)].get()) s->color = k < lit ? hr::Color::white() : hr::Color(0.15f, 0.17f, 0.22f, 0.75f);
}

void LevelTileRecords::addTile(hr::GameObject& tile, float starsAt, float bestAt) {
    Tile t;
    auto& rowImage = ui::image(tile, "Stars", ui::kBottom, {0, starsAt}, {150, 44}, hr::Color::clear());
    rowImage.raycastTarget = false;
    hr::GameObject& row = rowImage.gameObject();
    for (int k = 0; k < 3; ++k) {
        // Centres at -48, 0 and 48 leave 4 units between stars 44 wide.
        hr::Image& s = icon(row, "Star_" + std::to_string(k), starIcon(), ui::kCenter, {-48.0f + 48.0f * float(k), 0}, {44, 44});
        s.raycastTarget = false;
        t.star[size_t(k)] = &s;
    }
    t.stars = &row;
    auto& best = ui::text(tile, "Best", "", ui::kBottom, {0, bestAt}, {200, 40}, 30);
    best.color = {1, 1, 1, 0.8f};
    best.raycastTarget = false;
    t.best = &best;
    row.setActive(false);
    // The position in this list is the level number, so tiles must be added in level order from
    // level 0.
    tiles.push_back(t);
}

void LevelTileRecords::onEnable() {
    for (size_t level = 0; level < tiles.size(); ++level) {
        const level_records::Record r = level_records::read(int(level), mode);
        Tile& t = tiles[level];
        if (t.stars) t.stars->setActive(r.stars > 0);
        showStars(t.star, r.stars);
        // A time of 0 counts as no record and blanks the line.
        if (t.best) t.best->text = r.bestSeconds > 0 ? "BEST " + level_records::clock(r.bestSeconds) : "";
    }
}

}  // namespace content::menu
