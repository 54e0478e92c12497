/*
 * Passes the first touch of a "droping" body to the running ArenaGamePlay, which fails the level
 * if still undecided.
 */
#include "cargo/arena_level_fail.h"

#include "cargo/arena_game_play.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_types.h"

void ArenaLevelFail::onCollisionEnter(const hr::Collision& collision) {
    if (!collision.collider || !collision.gameObject().compareTag("droping") || !flag) return;
    flag = false;
    if (ArenaGamePlay::ins) ArenaGamePlay::ins->cargoDropped();
}
