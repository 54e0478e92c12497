// Roads a player reads: from each gate (and from the start) the next gate is in sight, its banner
// seen over the road from a driver's eye, not hidden by a hill, a tree, a rock or a building.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cargo/arena_game_play.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "shell/keys.h"
#include "support/game_world.h"
#include "tow/game_play.h"

namespace {

constexpr float kEye = 1.8f;     // m over the road: a driver's eye in a cab
constexpr float kBanner = 4.5f;  // m over the road: the middle of a gate's banner

// What blocks the line from `from` to `to`: the first solid thing that is neither a moving body,
// the player's vehicle nor a gate ("" when the line is clear).
std::string blocker(hr::Vec3 from, hr::Vec3 to, hr::Transform& vehicle) {
    hr::Vec3 d = to - from;
    const float length = d.length();
    d = d / length;
    float travelled = 0;
    for (int k = 0; k < 32 && travelled < length; ++k) {
        hr::RaycastHit hit;
        if (!hr::PhysicsWorld::current().raycast(from + d * travelled, d, length - travelled, &hit)) return "";
        const bool own = &hit.collider->transform().root() == &vehicle.root();
        const bool moving = hit.rigidbody && !hit.rigidbody->isKinematic();
        if (!own && !moving && !hit.collider->isTrigger()) {
            const hr::Transform* t = &hit.collider->transform();
            while (t->parent() && t->parent()->parent()) t = t->parent();  // the level's child: the prop
            return t->gameObject().name();
        }
        travelled += hit.distance + 0.05f;
    }
    return "";
}

struct Mode {
    const char* name;
    bool tow;
};
void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }

class GateSight : public ::testing::TestWithParam<Mode> {};

TEST_P(GateSight, FromEachGateTheNextIsInSight) {
    std::vector<std::string> hidden;
    for (int level = 0; level < keys::kCargoLevels; ++level) {
        hr::World world;
        test::freshGameWorld(world);
        hr::Settings::setInt(keys::Level, level);
        ASSERT_TRUE(GetParam().tow ? world.loadSceneNow("Gameplay") : world.loadSceneNow(2));
        world.frame(1.0 / 60);
        world.frame(1.0 / 60);
        hr::Transform* vehicle = nullptr;
        std::vector<hr::Vec3> marks;
        if (GetParam().tow) {
            GamePlay& g = *GamePlay::ins;
            vehicle = &g.transform();
            marks.push_back(g.transform().position());
            for (const auto& c : g.CheckPoint)
                if (c) marks.push_back(c->transform().position());
        } else {
            ArenaGamePlay& g = *ArenaGamePlay::ins;
            vehicle = &g.transform();
            marks.push_back(g.transform().position());
            for (const auto& c : g.CheckPoint)
                if (c) marks.push_back(c->transform().position());
        }
        world.frame(1.0 / 60);  // the physics world knows every collider
        for (size_t k = 0; k + 1 < marks.size(); ++k) {
            const std::string what =
                blocker(marks[k] + hr::Vec3{0, kEye, 0}, marks[k + 1] + hr::Vec3{0, kBanner, 0}, *vehicle);
            if (!what.empty())
                hidden.push_back(std::string(GetParam().name) + " level " + std::to_string(level) + ": gate " +
                                 std::to_string(k + 1) + " hidden from " +
                                 (k ? "gate " + std::to_string(k) : "the start") + " by " + what);
        }
    }
    for (const auto& h : hidden) ADD_FAILURE() << h;
}

INSTANTIATE_TEST_SUITE_P(BothModes, GateSight, ::testing::Values(Mode{"cargo", false}, Mode{"tow", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
