#pragma once
// The real tow start screen and tow menu over the scripted fake ad networks, beside the real cargo
// menu (scene 1) and a stand-in tow level scene "Gameplay" that counts its loads. The ad manager
// has the banners the tow screens use and both interstitials ready.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ads/ads_fixture.h"
#include "content/menu/menu_scene.h"
#include "content/tow/tow_menu_scenes.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_query.h"
#include "shell/keys.h"
#include "shell/scene_ids.h"
#include "tow/level_selection.h"

namespace towtest {

using hr::adnet::AdPosition;
using hr::adnet::AdSize;

struct TowMenuFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 64.0;
    hr::LogCapture log;
    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    AdsScript* ads = nullptr;
    int levelLoads = 0;

    void SetUp() override {
        hr::Settings::deleteAll();
        world.registerScene(1, "Menu", content::buildMenuScene);
        world.registerScene(scenes::kTowStart, scenes::kTowStartName, content::buildTowStartScene);
        world.registerScene(scenes::kTowMenu, scenes::kTowMenuName, content::buildTowMenuScene);
        world.registerScene(5, "Gameplay", [this](hr::World&) { ++levelLoads; });
        ads = &adstest::buildAds(world, fake, [](AdsScript& a) {
            a.Req_TopAdaptiveBanner = true;
            a.Req_TopLeftBanner = true;
            a.Req_TopRightBanner = true;
            a.Req_BottomRightLargeBanner = true;
        });
        fake.deliver(adstest::kHigh);
        fake.deliver(adstest::kInter);
    }

    /// Loads the tow menu (again) and runs its first frame, in which its start runs.
    levelSelection& start() {
        world.loadSceneNow(scenes::kTowMenuName);
        frame();
        return menu();
    }
    levelSelection& menu() {
        auto* m = world.findObjectOfType<levelSelection>();
        if (!m) throw std::runtime_error("no tow menu");
        return *m;
    }

    void frame() { world.frame(kFrame); }
    void run(double seconds) { world.runFor(seconds, kFrame); }

    hr::GameObject& obj(const std::string& path) {
        hr::GameObject* o = world.findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool shown(const std::string& path) { return obj(path).activeSelf(); }
    bool interactable(const std::string& path) { return obj(path).getComponent<hr::Selectable>()->interactable; }
    hr::GameObject& child(const std::string& path, int i) { return obj(path).transform().child(i)->gameObject(); }

    /// A player's tap on the button at `path`, through the pointer path (press, then release).
    void tap(const std::string& path) {
        hr::GameObject& o = obj(path);
        ASSERT_EQ(hr::ui::clickBlocker(world, o), "") << path;
        hr::Vec2 at = hr::ui::screenCenter(o);
        world.input().setPointer(at);
        world.input().pressMouse(0);
        frame();
        world.input().setPointer(at);
        world.input().releaseMouse(0);
        frame();
    }
    /// Why a tap on `path` would not reach it ("" when it would).
    std::string blocked(const std::string& path) { return hr::ui::clickBlocker(world, obj(path)); }

    int clicks() { return menu().aud->playCount(); }

    bool banner(AdPosition at, AdSize::Kind kind) {
        auto* b = fake.banner(at, kind);
        return b && b->visible;
    }
    bool topLeft() { return banner(AdPosition::TopLeft, AdSize::Kind::Banner); }
    bool topRight() { return banner(AdPosition::TopRight, AdSize::Kind::Banner); }
    bool bottomRightLarge() { return banner(AdPosition::BottomRight, AdSize::Kind::MediumRectangle); }
    int interstitials() { return fake.count("show " + adstest::kHigh) + fake.count("show " + adstest::kInter); }
};

}  // namespace towtest
