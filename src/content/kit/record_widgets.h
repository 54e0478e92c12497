#pragma once
// Where both modes' screens show the level records: the stars and best time on a completion card,
// and the row of stars and the best time on a level list's tile.

#include "run/level_records.h"

namespace hr {
class GameObject;
}
class LevelTileRecords;

namespace content {

/// Adds the stars and the best-time line (a ResultRecords) to the completion panel's card of a
/// level of `mode`.
void addResultRecords(hr::GameObject& card, level_records::Mode mode = level_records::Mode::Cargo);

/// Adds the row (`starsAt` canvas units above the tile's bottom) and the best-time line (`bestAt`
/// above it, inside the tile) to `tile`, the tile of `records`' next level.
void addTileRecords(LevelTileRecords& records, hr::GameObject& tile, float starsAt, float bestAt);

}  // namespace content
