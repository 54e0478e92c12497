// QA's count of stops against roadside props: a truck that drives into a rock of the roadside and
// stands against it is counted once, however long it stays there; a wall that is not a roadside
// prop, or a stop made with the brakes beside a prop, is not counted.

#include "qa/prop_stops.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/vehicles/truck_fixture.h"

namespace {

struct StopCase {
    const char* name;
    const char* obstacle;  // what stands 25 m ahead of the truck (nothing when null)
    bool brakeShort;       // stop with the brakes well before it
    int counted;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class PropStopsCount : public ::testing::TestWithParam<StopCase> {};

TEST_P(PropStopsCount, CountsAStopAgainstARoadsidePropOnce) {
    const StopCase& c = GetParam();
    test::TruckDrive d;
    if (c.obstacle)
        d.s.world.build([&](hr::World& w) {
            hr::GameObject& prop = w.create(c.obstacle);
            prop.transform().setPosition({0, 1.5f, 25});
            w.create("Rock", prop).addComponent<hr::BoxCollider>(hr::Vec3{6, 3, 2});
        });
    PropStops stops;
    stops.watch(*d.truck.rig.root);
    d.throttle(1);
    for (double t = 0; t < 12; t += 1.0 / 64) {
        if (c.brakeShort && d.body().position().z > 8) {
            d.throttle(0);
            d.brake(true);
        }
        d.run(1.0 / 64);
        stops.step();
    }
    EXPECT_EQ(stops.count(), c.counted);
    if (c.counted) {
        EXPECT_EQ(stops.lastProp(), c.obstacle);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PropStopsCount,
                         ::testing::Values(StopCase{"IntoARoadsideRock", "Prop_3", false, 1},
                                           StopCase{"IntoAHouse", "House_0", false, 1},
                                           StopCase{"IntoAWallThatIsNoProp", "Wall", false, 0},
                                           StopCase{"BrakedShortOfARock", "Prop_3", true, 0},
                                           StopCase{"OpenRoad", nullptr, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
