/*
 * Refills the tiles from the store on every enable, so a record set since the last opening shows.
 * A tile's position in the vector is the level number it reads, so their order matters.
 */
#include "run/level_tile_records.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

// With lit at 2, images 0 and 1 turn white and image 2 dims.
void showStars(const std::array<hr::Ref<hr::Image>, 3>& star, int lit) {
    for (int k = 0; k < 3; ++k)
        if (hr::Image* s = star[size_t(k)].get())
            s->color = k < lit ? hr::Color::white() : hr::Color(0.15f, 0.17f, 0.22f, 0.75f);
}

void LevelTileRecords::onEnable() {
    for (size_t level = 0; level < tiles.size(); ++level) {
        const level_records::Record r = level_records::read(int(level), mode);
        Tile& t = tiles[level];
        if (t.stars) t.stars->setActive(r.stars > 0);
        showStars(t.star, r.stars);
        if (t.best) t.best->text = r.bestSeconds > 0 ? "BEST " + level_records::clock(r.bestSeconds) : "";
    }
}
