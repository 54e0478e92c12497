/*
 * Starts a timed sequence at normal time scale; after two one-second waits it requests the banner,
 * then loads the menu with or without an ad manager.
 */
#include "shell/arena_loading_game.h"

#include "ads/ads_script.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "shell/scene_ids.h"

void ArenaLoadingGame::onStart() {
    hr::Time::setTimeScale(1.0f);
    startSequence("LoadGame", LoadGame());
}

hr::Sequence<> ArenaLoadingGame::LoadGame() {
    co_await hr::wait(1.0);
    co_await hr::wait(1.0);
    if (AdsScript::instance) AdsScript::instance->ShowTopAdaptiveBanner();
    world().loadScene(scenes::kMenu);
}
