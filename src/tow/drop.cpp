#include "tow/drop.h"

#include "ads/ads_script.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "tow/game_play.h"

void drop::onTriggerExit(hr::Collider& other) {
    hr::GameObject& load = other.gameObject();
    if (!load.compareTag(kLoadTag)) return;
    // The engine also ends an overlap when a collider is removed or switched off; only a load that
    // is still there has left the zone.
    if (load.destroying() || !load.activeInHierarchy() || !other.isActiveAndEnabled()) return;
    if (nextcarefull) nextcarefull->setActive(true);
    if (alllevels) alllevels->setActive(false);
    if (GamePlay* g = GamePlay::ins.get()) g->ended("load");  // for the autoplay's report
    startSequence("Lost", Lost());
}

hr::Sequence<> drop::Lost() {
    co_await hr::wait(2.0);
    if (failpanel) failpanel->setActive(true);
    hr::Time::setTimeScale(kLostTimeScale);
    hr::AudioListener::setVolume(0);
    if (AdsScript::instance) AdsScript::instance->ShowInterstitial();
}
