/*
 * Builds a complete tow level in code and drives its controller from a test. SetUp() wipes the
 * settings and registers scenes that only count their loads. build() then stores the level choice,
 * creates the objects, wires them into the controller and runs one frame. After that, enter() and
 * stay() call the controller's trigger callbacks directly, while run() lets time pass. The game,
 * menu and body pointers are null until build() has run, so it comes before the other helpers.
 */
#pragma once
// The smallest tow level that shows the controller's rules: a vehicle with the controller, the real
// tow HUD and level menu, and fourteen tiny levels of three gates, a parking zone in the odd ones, an
// end point and a pond. Trigger and collision events are delivered by calling the vehicle's
// callbacks, as physics would after a step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tow/tow_hud.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "tow/game_play.h"
#include "tow/tow_level_menu.h"

namespace test {

struct TowLevelFixture : ::testing::Test {
    // A power of two is exact in binary, so 64 frames add up to exactly one second.
    static constexpr double kFrame = 1.0 / 64.0;
    hr::World world;
    GamePlay* game = nullptr;
    TowLevelMenu* menu = nullptr;
    hr::Rigidbody* body = nullptr;
    // Plain pointers into the world, appended to by build(). A test that clears the world and
    // builds again must first empty the vectors it indexes.
    std::vector<hr::GameObject*> levels, starts, hookUps, cars;

    // These keep counting when a test builds again, so expected values are running totals.
    int menuLoads = 0, levelLoads = 0;

    void SetUp() override {
        // Settings are not part of the world, so values from an earlier test could otherwise carry
        // over.
        hr::Settings::deleteAll();
        world.registerScene(4, "main", [this](hr::World&) { ++menuLoads; });
        world.registerScene(5, "Gameplay", [this](hr::World&) { ++levelLoads; });
    }

    static std::shared_ptr<hr::AnimationClip> oneSecondClip() {
        auto c = std::make_shared<hr::AnimationClip>();
        c->tracks.push_back({"", hr::AnimationTrack::Channel::Position, {{0, {0, 0, 0}}, {1, {0, 1, 0}}}});
        return c;
    }

    /// Builds the level for "Level" = `level` ("MissionCheck" = `missionCheck`) with a countdown of
    /// `seconds`, then runs the first frame (set-up).
    void build(int level, int missionCheck = 0, int seconds = 60) {
        // The settings are stored before the first frame, in which the controller sets itself up
        // from them.
        hr::Settings::setInt(keys::Level, level);
        hr::Settings::setInt(keys::MissionCheck, missionCheck);
        hr::Settings::setFloat(keys::Sound, 1.0f);
        world.build([&](hr::World& w) {
            menu = &w.create("TowLevelMenu").addComponent<TowLevelMenu>();
            hr::GameObject& vehicle = w.create("TowVehicle");
            body = &vehicle.addComponent<hr::Rigidbody>();
            // There is no ground in this level, so gravity would pull the vehicle off its start.
            body->setUseGravity(false);
            vehicle.addComponent<hr::BoxCollider>(hr::Vec3{2, 1.5f, 5});
            game = &vehicle.addComponent<GamePlay>();
            game->Arrow = &w.create("Arrow", vehicle);
            // The HUD builder takes both the controller and the menu, so they are created before
            // it.
            content::buildTowHud(w, *game, *menu);
            game->TorvoCamera = &w.create("TorvoCamera");
            // The seventh character tells the names apart: '1', '2', or the 'V' of CameraView,
            // which falls through to the last choice.
            for (const char* name : {"Camera1", "Camera2", "CameraView"}) {
                hr::GameObject& c = w.create(name, vehicle);
                c.setActive(false);
                (name[6] == '1' ? game->Camera1 : name[6] == '2' ? game->Camera2 : game->CameraView) = &c;
            }
            hr::GameObject& join1 = w.create("join1", vehicle);
            // Both animators start disabled, so a test can see the hook-up scene switch on first
            // the arm, then the fork.
            join1.addComponent<hr::Animator>(oneSecondClip()).setEnabled(false);
            // The fork must stay the first child of join1, since tests fetch it as child 0.
            w.create("Fork", join1).addComponent<hr::Animator>(oneSecondClip()).setEnabled(false);
            game->join1 = &join1;
            hr::GameObject& join2 = w.create("join2", vehicle);
            join2.setActive(false);
            game->join2 = &join2;
            // Seven cars serve the seven odd levels: level 3 shows JoinCars_1.
            for (int j = 0; j < 7; ++j) {
                hr::GameObject& car = w.create("JoinCars_" + std::to_string(j));
                car.setActive(false);
                cars.push_back(&car);
                game->JoinCars.push_back(&car);
            }
            for (int k = 0; k < 14; ++k) {
                std::string n = std::to_string(k);
                hr::GameObject& lv = w.create("Level_" + n);
                hr::GameObject& cps = w.create("CheckPoints", lv);
                auto marker = [&](const std::string& name, const char* tag, float z) -> hr::GameObject& {
                    hr::GameObject& o = w.create(name, cps);
                    o.setTag(tag);
                    // Levels lie 100 apart along x, so P1 of level 1 is at (100, 0, 20).
                    o.transform().setPosition({float(k * 100), 0, z});
                    o.addComponent<hr::BoxCollider>().setIsTrigger(true);
                    // The new marker is already counted as a child here, so the test holds for the
                    // first one only and the others start hidden.
                    o.setActive(cps.transform().childCount() == 1);
                    return o;
                };
                marker("P1", "CheckPoints", 20);
                marker("P2", "CheckPoints", 40);
                // This gives odd levels five markers to count and even ones four.
                if (k % 2 == 1) marker("Bus_Park", "Bus_Park", 60);
                marker("P3", "CheckPoints", 80);
                marker("EndPoint", "EndPoint", 100);
                hr::GameObject& pond = w.create("Water_0", lv);
                pond.setTag("Water");
                pond.addComponent<hr::BoxCollider>().setIsTrigger(true);
                pond.transform().setPosition({float(k * 100), 0, -50});
                lv.setActive(false);
                levels.push_back(&lv);
                game->Level.push_back(&lv);
                hr::GameObject& start = w.create("PlayerStartingPoint_" + n);
                start.transform().setPosition({float(k * 100), 1, 0});
                // Each start is turned by its level number in degrees, so no two starts share a
                // rotation.
                start.transform().setRotation(hr::Quat::euler(0, float(k), 0));
                starts.push_back(&start);
                game->PlayerStartingPoint.push_back(&start);
                hr::GameObject& hook = w.create("TruckSetPos_" + n);
                // Set 3 to the side of and 6 beyond the parking zone, so that being moved to it
                // shows in the position.
                hook.transform().setPosition({float(k * 100) + 3, 1, 66});
                hookUps.push_back(&hook);
                game->TruckSetPos.push_back(&hook);
                game->SetLevelTime.push_back(seconds);
            }
        });
        // Runs the components' first frame, so tests find the level already set up.
        world.frame(kFrame);
    }

    hr::GameObject* find(const std::string& path) { return world.find(path); }
    hr::Collider& collider(const std::string& path) {
        hr::GameObject* o = world.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<hr::Collider>();
    }
    // No frame is run here: a gate that has been passed can still be found until the next one.
    void enter(const std::string& path) { game->onTriggerEnter(collider(path)); }
    /// Shows marker `name` of level `k` before its turn (a vehicle that drove straight to it).
    void reveal(int k, const std::string& name) {
        // Does nothing when the level no longer has a marker of that name.
        if (hr::Transform* t = levels[size_t(k)]->transform().find("CheckPoints/" + name))
            t->gameObject().setActive(true);
    }
    /// `steps` physics steps inside a trigger: one stay each, with a frame of one step between.
    void stay(const std::string& path, int steps) {
        for (int s = 0; s < steps; ++s) {
            // Looked up afresh for each step, because the callback may destroy the zone; the
            // remaining steps are then dropped.
            hr::GameObject* o = world.find(path);
            if (!o || o->destroying()) return;
            game->onTriggerStay(*o->getComponent<hr::Collider>());
            world.frame(hr::Time::fixedDeltaTime());
        }
    }
    void run(double seconds) { world.runFor(seconds, kFrame); }
    std::string counter() const { return game->CheckText ? game->CheckText->text : "<none>"; }
    // Looks at the object's own flag and not its parents'; an empty reference counts as not shown.
    bool shown(const hr::Ref<hr::GameObject>& o) const { return o && o->activeSelf(); }
};

}  // namespace test
