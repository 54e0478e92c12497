#pragma once
// The smallest cargo level that shows the controller's rules: a truck with the controller, the real
// HUD and pause menu, and fourteen tiny layouts of gates, a final zone and a pond. Trigger and
// collision events are delivered by calling the truck's callbacks, as physics would after a step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_fixture.h"
#include "cargo/arena_game_play.h"
#include "cargo/arena_level_fail.h"
#include "cargo/arena_pause_game.h"
#include "content/cargo/cargo_hud.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "shell/keys.h"

namespace test {

struct CargoLevelFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 64.0;
    hr::World world;
    ArenaGamePlay* game = nullptr;
    ArenaPauseGame* pause = nullptr;
    content::CargoHud hud;
    std::vector<hr::GameObject*> levels, starts;
    int scene1Loads = 0, scene2Loads = 0;
    float sound = 1.0f;     ///< the stored "Sound" the level starts with
    bool firstRun = false;  ///< starts with "First1" absent, as before the pause menu ever ran
    hr::adnet::FakeAdNetworks fake;
    AdsScript* ads = nullptr;  ///< set by withAds()

    void SetUp() override {
        hr::Settings::deleteAll();
        world.registerScene(1, "Menu", [this](hr::World&) { ++scene1Loads; });
        world.registerScene(2, "Cargo", [this](hr::World&) { ++scene2Loads; });
    }

    /// Builds the level for "Level" = `level` with `gates` checkpoints per layout and a countdown
    /// of `seconds`, then runs the first frame (set-up).
    void build(int level, int gates = 3, int seconds = 60) {
        hr::Settings::setInt(keys::Level, level);
        hr::Settings::setFloat(keys::Sound, sound);
        if (!firstRun) hr::Settings::setInt(keys::First1, 1);
        world.build([&](hr::World& w) {
            pause = &w.create("PauseMenu").addComponent<ArenaPauseGame>();
            hud = content::buildCargoHud(w, *pause);
            hr::GameObject& truck = w.create("Car_0");
            truck.addComponent<hr::Rigidbody>().setUseGravity(false);
            truck.addComponent<hr::BoxCollider>(hr::Vec3{2, 1.5f, 5});
            hr::GameObject& arrow = w.create("Arrow", truck);
            game = &truck.addComponent<ArenaGamePlay>();
            content::wireToHud(*game, hud);
            game->Arrow = &arrow;
            for (int k = 0; k < 14; ++k) {
                std::string n = std::to_string(k);
                hr::GameObject& lv = w.create("Level_" + n);
                hr::GameObject& cps = w.create("CheckPoints", lv);
                for (int g = 0; g < gates; ++g) {
                    hr::GameObject& gate = w.create("P" + std::to_string(g + 1), cps);
                    gate.setTag("CheckPoints");
                    gate.transform().setPosition({float(k * 100), 0, float(20 * (g + 1))});
                    gate.addComponent<hr::BoxCollider>().setIsTrigger(true);
                    if (g > 0) gate.setActive(false);
                }
                hr::GameObject& zone = w.create("FinalPoint", lv);
                zone.setTag(k % 2 == 0 ? "Bus_Park" : "comleting");
                zone.addComponent<hr::BoxCollider>().setIsTrigger(true);
                hr::GameObject& pond = w.create("Water_0", lv);
                pond.setTag("Water");
                pond.addComponent<hr::BoxCollider>().setIsTrigger(true);
                lv.setActive(false);
                levels.push_back(&lv);
                game->Level.push_back(&lv);
                hr::GameObject& cargo = w.create("Cargo_" + n, truck);
                cargo.setActive(false);
                game->Cargo.push_back(&cargo);
                hr::GameObject& waiting = w.create("CargoLevel_" + n, lv);
                game->CargoLevel.push_back(&waiting);
                hr::GameObject& start = w.create("PlayerStartingPoint_" + n);
                start.transform().setPosition({float(k * 100), 1, 0});
                start.transform().setRotation(hr::Quat::euler(0, float(k), 0));
                starts.push_back(&start);
                game->PlayerStartingPoint.push_back(&start);
                game->SetLevelTime.push_back(seconds);
            }
        });
        world.frame(kFrame);
    }

    /// Adds the ad manager over the scripted networks, with the big banner (bottom-right large) and
    /// an interstitial ready; call before build(). The calls made so far are cleared.
    void withAds() {
        ads = &adstest::buildAds(world, fake, [](AdsScript& a) { a.Req_BottomRightLargeBanner = true; });
        fake.deliver(adstest::kHigh);
        fake.clearCalls();
    }
    /// Whether the big banner is on screen (false when it was never created).
    bool bigBannerShown() const {
        const hr::adnet::FakeBanner* b =
            fake.banner(hr::adnet::AdPosition::BottomRight, hr::adnet::AdSize::Kind::MediumRectangle);
        return b && b->visible;
    }

    hr::GameObject& active(const std::string& path) {
        hr::GameObject* o = world.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    hr::Collider& collider(const std::string& path) { return *active(path).getComponent<hr::Collider>(); }
    void enter(const std::string& path) { game->onTriggerEnter(collider(path)); }
    /// Stays in a trigger for `seconds`, one stay per fixed step, with frames running meanwhile.
    void stay(const std::string& path, double seconds) {
        int steps = int(seconds / hr::Time::fixedDeltaTime() + 0.5);
        for (int s = 0; s < steps; ++s) {
            hr::GameObject* o = world.find(path);
            if (!o || o->destroying()) break;
            game->onTriggerStay(*o->getComponent<hr::Collider>());
            world.frame(hr::Time::fixedDeltaTime());
        }
    }
    void run(double seconds) { world.runFor(seconds, kFrame); }
    std::string text(const hr::Text* t) const { return t ? t->text : "<none>"; }
};

}  // namespace test
