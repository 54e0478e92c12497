#pragma once
// The level tiles' stars and best times (both modes' level lists): under each tile's number a row
// of three stars, lit for the stars earned, and the best time under the tile, both only once the
// level has been completed. Read from the store whenever the level list opens.

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "run/level_records.h"

namespace hr {
class Image;
class Text;
}  // namespace hr

class LevelTileRecords : public hr::Component {
public:
    struct Tile {
        hr::Ref<hr::GameObject> stars;  ///< the row, hidden before the first completion
        std::array<hr::Ref<hr::Image>, 3> star;
        hr::Ref<hr::Text> best;
    };
    std::vector<Tile> tiles;  ///< by level number
    level_records::Mode mode = level_records::Mode::Cargo;

    void onEnable() override;
};

/// Lights the first `lit` of three star images and dims the others.
void showStars(const std::array<hr::Ref<hr::Image>, 3>& star, int lit);
