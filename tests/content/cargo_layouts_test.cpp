/*
 * Checks the shipped cargo and tow layouts, the ground built from the cargo ones and the list of
 * trucks, and that broken texts are refused with a logged reason. The cargo tests read one shared
 * copy, loaded at first use; the ground test works on its own copy because it changes the
 * resolution. One geometric helper samples the ground beyond sharp bends and serves the routes of
 * both modes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/cargo/cargo_levels.h"
#include "content/kit/level_ground.h"
#include "content/kit/trucks.h"
#include "content/tow/tow_levels.h"
#include "platform/core/log.h"

namespace {

// The static is filled by whichever test asks first and then kept, so a failed load is reported
// once, in that test. Later tests get the default CargoLevels instead.
const content::CargoLevels& shipped() {
    static const content::CargoLevels levels = [] {
        auto l = content::loadCargoLevels();
        EXPECT_TRUE(l.has_value());
        return l.value_or(content::CargoLevels{});
    }();
    return levels;
}

TEST(CargoLayouts, TheShippedLayoutsAreFourteenRealDrives) {
    const auto& levels = shipped();
    ASSERT_EQ(levels.layouts.size(), 14u);
    int withWater = 0;
    for (const auto& l : levels.layouts) {
        SCOPED_TRACE(l.index);
        // Pickups sit at the even indices, so inserting one layout in the middle flips the
        // expected kind of those after it.
        EXPECT_EQ(l.pickup, l.index % 2 == 0);
        EXPECT_GE(l.checkpoints.size(), 4u);
        EXPECT_LE(l.checkpoints.size(), 8u);
        // 45 to 120 seconds at a truck's usual 8 to 14 m/s on these roads.
        EXPECT_GT(l.routeLength(), 400.0f);
        EXPECT_LT(l.routeLength(), 1300.0f);
        // 14 m/s is the fast end of the usual speed: a 700 m route needs a countdown above 50 s.
        EXPECT_GT(l.time, l.routeLength() / 14.0f) << "the countdown leaves room to drive the route";
        // The bool adds 0 or 1, so this counts layouts that have water, not ponds.
        withWater += !l.water.empty();
        // Every layout stays inside its own square of the terrain.
        hr::Vec2 c = content::regionCenter(l.index);
        for (hr::Vec2 p : l.route) {
            EXPECT_LT(std::fabs(p.x - c.x), 200.0f);
            EXPECT_LT(std::fabs(p.y - c.y), 200.0f);
        }
    }
    EXPECT_GE(withWater, 4);
}

// Where a truck that misses a corner ends up: straight on past it. No pond lies there within the
// distance a truck needs to brake from town speed (30 m), across the road and 6 m either side.
std::vector<std::string> pondsBeyondCorners(const content::RouteLayout& l, float roadWidth) {
    std::vector<std::string> out;
    // The first and last points have no bend. Writing k + 1 < size rather than k < size - 1 keeps
    // an empty route from wrapping the unsigned size.
    for (size_t k = 1; k + 1 < l.route.size(); ++k) {
        const hr::Vec2 in = l.route[k] - l.route[k - 1], next = l.route[k + 1] - l.route[k];
        // The remainder brings the difference of two headings into -180 to 180 degrees. Headings
        // of 170 and -170 differ by 340 as plain numbers but by 20 as a turn, so that bend is
        // skipped below.
        const float turn = std::fabs(std::remainder(std::atan2(next.x, next.y) - std::atan2(in.x, in.y), 2 * hr::kPi));
        if (turn < 30 * hr::kDeg2Rad) continue;
        // The side vector is the direction turned by a right angle: (0, 1) gives (1, 0).
        // Neighbouring route points must differ, or this divides by zero.
        const hr::Vec2 dir = in / in.length(), side{dir.y, -dir.x};
        // Samples a grid 2 m by 1.5 m. For a 10 m road the offsets across start at -11 and the
        // last one is 10.
        for (float along = 0; along <= 30; along += 2)
            for (float across = -(roadWidth / 2 + 6); across <= roadWidth / 2 + 6; across += 1.5f) {
                const hr::Vec2 p = l.route[k] + dir * along + side * across;
                for (const auto& w : l.water)
                    if (std::fabs(p.x - w.center.x) < w.size.x / 2 && std::fabs(p.y - w.center.y) < w.size.y / 2) {
                        out.push_back("layout " + std::to_string(l.index) + " corner " + std::to_string(k));
                        // Throwing both counters past their limits ends both sampling loops, while
                        // the break leaves the pond loop, so a corner is reported once however
                        // many samples hit water.
                        along = across = 1e9f;
                        break;
                    }
            }
    }
    return out;
}

TEST(CargoLayouts, NoPondWaitsStraightOnPastACornerWithinBrakingDistanceInEitherMode) {
    std::vector<std::string> found;
    for (const auto& l : shipped().layouts)
        for (const auto& f : pondsBeyondCorners(l, shipped().terrain.roadWidth)) found.push_back("cargo " + f);
    auto tow = content::loadTowLevels();
    ASSERT_TRUE(tow);
    for (const auto& t : tow->levels)
        for (const auto& f : pondsBeyondCorners(t.path, tow->terrain.roadWidth)) found.push_back("tow " + f);
    // The findings of both modes are gathered first, so one run lists them together.
    for (const auto& f : found) ADD_FAILURE() << f;
}

TEST(CargoLayouts, TheLayoutsShareFourSettingsAndSeveralHaveDarkZones) {
    std::map<std::string, int> settings;
    int dark = 0;
    for (const auto& l : shipped().layouts) {
        ++settings[l.setting];
        dark += !l.darkZones.empty();
        for (const auto& z : l.darkZones) {
            // Inside one segment, clear of its bends.
            float len = (l.route[size_t(z.segment) + 1] - l.route[size_t(z.segment)]).length();
            // The right side is the distance from the zone's middle to the nearer bend. On a 100 m
            // segment with t = 0.3 that is 30 m, so the zone must be shorter than 36 m to keep 12
            // m clear at that end.
            EXPECT_LT(z.length / 2 + 12, len * std::min(z.t, 1 - z.t)) << l.index;
        }
    }
    EXPECT_EQ(settings.size(), 4u);
    for (const auto& [name, count] : settings) EXPECT_GE(count, 3) << name;
    EXPECT_GE(dark, 3);
}

// The texts with one layout are also short of the fourteen needed, yet the reason expected is the
// fault inside the entry, so the parser has to log that one too.
TEST(CargoLayouts, MalformedFilesAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{not json", "levels/cargo.json"},
        {R"({"layouts": []})", "14 layouts needed"},
        {R"({"layouts": [{"kind": "pickup", "route": [[0,0]], "checkpoints": []}]})", "route of at least two points"},
        {R"({"layouts": [{"kind": "delivery", "route": [[0,0],[1,1],[2,2]], "checkpoints": [1]}]})",
         "must be a pickup"},
        {R"({"layouts": [{"kind": "pickup", "route": [[0,0],[1,1],[2,2]], "checkpoints": [2]}]})",
         "checkpoint outside"},
        {R"({"layouts": [{"kind": "pickup", "route": [[0,0],[1,1],[2,2]], "checkpoints": [1], "setting": "moon"}]})",
         "unknown setting moon"},
        {R"({"layouts": [{"kind": "pickup", "route": [[0,0],[1,1],[2,2]], "checkpoints": [1], "darkZones": [{"seg": 2}]}]})",
         "dark zone outside"},
    };
    for (const Case& c : cases) {
        // A capture made afresh for each case keeps a reason logged earlier from satisfying a
        // later one.
        hr::LogCapture logs;
        EXPECT_FALSE(content::parseCargoLevels(c.text).has_value()) << c.text;
        EXPECT_TRUE(logs.contains(c.reason)) << c.text;
    }
}

TEST(LevelGround, RoadsAreLevelAcrossAndPondsLieBelowTheirBanks) {
    content::CargoLevels levels = shipped();
    levels.terrain.resolution = 129;  // coarser is enough to see the shapes
    content::LevelGround g = content::buildLevelGround(levels.terrain, levels.routes());
    // 129 samples span 128 gaps. If the ground were 1280 m wide, a step would be 10 m and the
    // tolerance below 0.5 m.
    float step = g.size / float(g.resolution - 1);
    for (const auto& l : levels.layouts) {
        SCOPED_TRACE(l.index);
        hr::Vec2 a = l.route[0], b = l.route[1], mid = (a + b) * 0.5f, d = (b - a) / (b - a).length();
        hr::Vec2 side{d.y, -d.x};
        hr::Vec2 edge = mid + side * (levels.terrain.roadWidth / 2);
        // Across the road the ground is within a grid step's interpolation of level.
        EXPECT_NEAR(g.heightAt(edge.x, edge.y), g.heightAt(mid.x, mid.y), 0.05f * step);
        for (const auto& w : l.water)
            EXPECT_LT(g.heightAt(w.center.x, w.center.y), content::pondSurface(levels.terrain, w) - 0.5f);
    }
}

}  // namespace

namespace {

TEST(Trucks, TheFiveShippedTrucksReadInSlotOrder) {
    auto trucks = content::loadTrucks();
    ASSERT_TRUE(trucks.has_value());
    ASSERT_EQ(trucks->size(), 5u);
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ((*trucks)[k].slot, int(k));
    EXPECT_EQ((*trucks)[0].price, 0) << "the first truck is free";
    for (size_t k = 1; k < 5; ++k) EXPECT_GT((*trucks)[k].price, (*trucks)[k - 1].price) << "prices rise";
}

TEST(Trucks, AnIncompleteOrShortListIsRefusedWithAReason) {
    const char* cases[] = {
        "{not json",
        R"({"trucks": [{"slot": 0, "name": "A", "mass": 1500, "wheelRadius": 0.4}]})",  // no gears
        R"({"trucks": [{"slot": 0, "name": "A", "gears": [3, 2, 1]}]})",                // one truck only
    };
    for (const char* text : cases) {
        hr::LogCapture logs;
        EXPECT_FALSE(content::parseTrucks(text).has_value()) << text;
        // The text is handed over directly, not read from disk, but the message must still name
        // the file a maintainer would have to mend.
        EXPECT_TRUE(logs.contains("vehicles/trucks.json")) << text;
    }
}

}  // namespace
