/*
 * Tests the registry that puts process-wide variables back to their starting values, so that
 * several games can run one after another in a process. A variable registers itself with its reset
 * value; changed() names those that differ from it and resetAll() restores them. The second test
 * dirties the statics of real components and platform parts, then expects none of it to remain.
 */
#include "platform/core/process_statics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ads_script.h"
#include "cargo/arena_game_play.h"
#include "cargo/arena_pause_game.h"
#include "menu/arena_main_menu.h"
#include "platform/core/open_url.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/vehicles/mobile_controls.h"

namespace {
int gLaps = 3;
// The 3 repeats the initial value, and it is what resetAll() restores.
HR_PROCESS_STATIC(gLaps, 3);
}  // namespace

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

TEST(ProcessStatics, AChangedStaticIsNamedUntilTheResetPutsItBack) {
    gLaps = 9;
    EXPECT_THAT(hr::ProcessStatic::changed(), Contains("gLaps"));
    hr::ProcessStatic::resetAll();
    EXPECT_EQ(gLaps, 3);
    EXPECT_THAT(hr::ProcessStatic::changed(), Not(Contains("gLaps")));
}

// What one game leaves behind in the process (a finished level's flags, the menu's and the ad
// manager's instances, the control type, opened addresses, the random sequence) is gone for the next.
TEST(ProcessStatics, WhatAGameLeavesBehindIsGoneAfterTheReset) {
    // This is the sequence's first number only if nothing was drawn since the process started or
    // was last reset.
    uint64_t firstDraw = hr::Random::next();
    hr::ProcessStatic::resetAll();
    {
        hr::World world;
        world.build([](hr::World& w) {
            w.create("Truck").addComponent<ArenaGamePlay>();
            w.create("Menu").addComponent<ArenaMainMenu>();
            w.create("Ads").addComponent<AdsScript>();
        });
        ArenaGamePlay::StopCo = true;
        ArenaPauseGame::IsNextLevelButtonClick = true;
        hr::MobileControls::setType(2);
        hr::openUrl("https://example.com/haulrush");
        hr::Random::next();
        EXPECT_TRUE(ArenaGamePlay::ins);
        EXPECT_TRUE(ArenaMainMenu::ins);
        EXPECT_TRUE(AdsScript::instance);
        // The flags are static members, so destroying the World at the end of this block does not
        // restore them.
        EXPECT_THAT(hr::ProcessStatic::changed(), Contains("ArenaGamePlay::StopCo"));
    }
    hr::ProcessStatic::resetAll();
    // This covers every registered static, including those the test does not touch by name.
    EXPECT_THAT(hr::ProcessStatic::changed(), IsEmpty());
    EXPECT_FALSE(ArenaGamePlay::StopCo);
    EXPECT_FALSE(ArenaPauseGame::IsNextLevelButtonClick);
    EXPECT_EQ(hr::MobileControls::type(), hr::MobileControlType::SteeringWheel);
    EXPECT_THAT(hr::openedUrls(), IsEmpty());
    EXPECT_EQ(hr::Random::next(), firstDraw) << "the random sequence starts over";
}
