/*
 * Shows banners for two seconds at normal time, then loads the tow menu scene.
 */
#include "tow/loading.h"

#include "ads/ads_script.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "shell/scene_ids.h"

void Loading::onStart() {
    hr::Time::setTimeScale(1);
    startSequence("Loadding1", Loadding1());
}

hr::Sequence<> Loading::Loadding1() {
    if (AdsScript* a = AdsScript::instance.get()) {
        a->ShowTopLeftBanner();
        a->ShowTopRighttBanner();
        a->ShowBottomRightLargeBanner();
    }
    co_await hr::wait(2.0);
    // The two corner banners are not hidden here; the menu's onAwake asks for them again.
    if (AdsScript* a = AdsScript::instance.get()) a->HideBottomRightLargeBanner();
    world().loadScene(scenes::kTowMenuName);
}
