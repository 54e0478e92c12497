// The whole cargo loop through the real game binary: a fresh install played through the menu and
// three levels to a bought truck, then a second process on the same data directory that finds it
// all still there (the playtest scripts content/playtests/menu_loop*.hrs).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/playtest_run.h"

namespace {

using test::Played;

Played play(const test::DataDir& dataDir, const std::string& script) {
    return test::runGame("--headless --seed 1 --script " + test::playtest(script), dataDir);
}

TEST(MenuLoop, AFreshInstallPlaysToABoughtTruckAndARestartKeepsEverything) {
    test::DataDir dir;
    const Played first = play(dir, "menu_loop.hrs");
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("int R2_Buy = 1"), std::string::npos) << first.out;
    const Played again = play(dir, "menu_loop_restart.hrs");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.out.find("FAIL"), std::string::npos) << again.out;
}

}  // namespace
