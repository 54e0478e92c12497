#include "tow/level_complete.h"

#include <string>

#include "ads/ads_script.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "run/unlock.h"
#include "shell/keys.h"
#include "tow/game_play.h"

namespace {
constexpr int kLastLevel = 13;
}

void LevelComplete::onTriggerEnter(hr::Collider& other) {
    hr::Log::info("in trigger check");
    hr::GameObject& o = other.gameObject();
    // A marker already taken (a second collider of ours reaching it in the same step) is gone.
    if (!o.compareTag(kFinishTag) || o.destroying()) return;
    hr::destroy(o);
    if (GamePlay* g = GamePlay::ins.get()) g->ended("completed");  // for the autoplay's report
    startSequence("Finish", Finish());
}

hr::Sequence<> LevelComplete::Finish() {
    hr::AudioListener::setVolume(0);
    GamePlay::StopCo = true;  // the countdown stops on the controller's next frame
    const int level = hr::Settings::getInt(keys::Level);
    if (level == kLastLevel && NextBtn) NextBtn->setActive(false);
    GamePlay* game = GamePlay::ins.get();
    if (game ? game->saveResult(level) : run::applyUnlockRule(level)) {
        hr::Log::info(std::to_string(level + 1) + " is the next mission ");
        co_await hr::wait(3.0);
    }
    if (CompletePanel) CompletePanel->setActive(true);
    co_await hr::wait(1.0);
    if (AdsScript::instance) AdsScript::instance->ShowInterstitial();
    hr::Time::setTimeScale(0.0001f);
}
