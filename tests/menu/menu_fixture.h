#pragma once
// The real menu scene (scene 1) over the scripted fake ad networks, with a stand-in level scene 2.
// The ad manager has the two banners the menu uses (top adaptive, bottom-right large) and both
// interstitials ready, so a test can see from the fakes which ad the menu asked for.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ads/ads_fixture.h"
#include "content/menu/menu_scene.h"
#include "menu/arena_main_menu.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_query.h"
#include "shell/keys.h"

namespace menutest {

using hr::adnet::AdPosition;
using hr::adnet::AdSize;

struct MenuFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 64.0;
    hr::LogCapture log;
    hr::World world;
    hr::adnet::FakeAdNetworks fake;
    AdsScript* ads = nullptr;
    int levelLoads = 0;

    void SetUp() override {
        hr::Settings::deleteAll();
        world.registerScene(1, "Menu", content::buildMenuScene);
        world.registerScene(2, "Level", [this](hr::World&) { ++levelLoads; });
        ads = &adstest::buildAds(world, fake, [](AdsScript& a) {
            a.Req_TopAdaptiveBanner = true;
            a.Req_BottomRightLargeBanner = true;
        });
        fake.deliver(adstest::kHigh);
        fake.deliver(adstest::kInter);
    }

    /// Loads the menu scene (again) and runs its first frame, in which the start routine runs.
    ArenaMainMenu& start() {
        world.loadSceneNow(1);
        frame();
        EXPECT_TRUE(ArenaMainMenu::ins);
        return *ArenaMainMenu::ins.get();
    }
    ArenaMainMenu& menu() { return *ArenaMainMenu::ins.get(); }

    void frame() { world.frame(kFrame); }
    /// Runs frames of kFrame for `seconds` of real time (game time at time scale 1).
    void run(double seconds) { world.runFor(seconds, kFrame); }

    // --- the scene, by the names of the naming rule ----------------------------------------------
    hr::GameObject& obj(const std::string& path) {
        hr::GameObject* o = world.findPath(path);
        if (!o) throw std::runtime_error("no object " + path);  // the test fails with this message
        return *o;
    }
    bool shown(const std::string& path) { return obj(path).activeSelf(); }
    bool interactable(const std::string& path) { return obj(path).getComponent<hr::Selectable>()->interactable; }
    std::string text(const std::string& path) { return obj(path).getComponent<hr::Text>()->text; }
    float slider(const std::string& path) { return obj(path).getComponent<hr::Slider>()->value(); }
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

    /// Click sounds played so far (each one-shot of the click counts).
    int clicks() { return menu().Sound_Source->playCount(); }

    // --- ads ---------------------------------------------------------------------------------------
    bool bottomBanner() {
        auto* b = fake.banner(AdPosition::BottomRight, AdSize::Kind::MediumRectangle);
        return b && b->visible;
    }
    bool topBanner() {
        auto* b = fake.banner(AdPosition::Top, AdSize::Kind::AnchoredAdaptive);
        return b && b->visible;
    }
    /// How many interstitials were shown.
    int interstitials() { return fake.count("show " + adstest::kHigh) + fake.count("show " + adstest::kInter); }
};

}  // namespace menutest
