#pragma once
// The level tiles' stars and best times: under each tile's number a row of three stars, lit for
// the stars earned, and the best time under the tile, both only once the level has been completed.
// Read from the store whenever the level list opens.

#include <array>
#include <vector>

#include "run/level_records.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace hr {
class Image;
class Text;
}  // namespace hr

namespace content::menu {

class LevelTileRecords : public hr::Component {
public:
    struct Tile {
        hr::Ref<hr::GameObject> stars;  ///< the row, hidden before the first completion
        std::array<hr::Ref<hr::Image>, 3> star;
        hr::Ref<hr::Text> best;
    };
    std::vector<Tile> tiles;  ///< by level number
    level_records::Mode mode = level_records::Mode::Cargo;

    /// Adds the row (`starsAt` canvas units above the tile's bottom) and the best-time line
    /// (`bestAt` above it, inside the tile) to the tile of the next level.
    void addTile(hr::GameObject& tile, float starsAt, float bestAt);
    void onEnable() override;
};

/// Lights the first `lit` of three star images and dims the others.
void showStars(const std::array<hr::Ref<hr::Image>, 3>& star, int lit);

}  // namespace content::menu
