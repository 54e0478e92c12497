// Buying a truck and completing a level each write several keys. A child process plays the real
// operation on a real store file and SIGKILLs itself at its N-th write point (each write statement
// and each commit); after the kill the store is reopened and must hold the whole operation or none
// of it. N runs from 1 until the child gets through without reaching its kill point.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "level/cargo_level_fixture.h"
#include "menu/menu_fixture.h"
#include "platform/core/files.h"
#include "platform/core/settings.h"
#include "shell/keys.h"

namespace fs = std::filesystem;
using hr::Settings;

namespace {

int gKillAt = 0;
int gPoints = 0;
void killAtPoint(const char*) {
    if (++gPoints == gKillAt) ::raise(SIGKILL);
}

struct Garage : menutest::MenuFixture {
    void TestBody() override {}
};
struct Level : test::CargoLevelFixture {
    void TestBody() override {}
};

struct Saved {
    int coins, truck, missionCheck;
};

class KillDuringSave : public ::testing::Test {
protected:
    std::string path() const { return hr::files::dataPath("settings.db"); }

    void fresh(const Saved& start) {
        Settings::close();
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(path() + s);
        ASSERT_TRUE(Settings::open(path()));
        Settings::setInt(keys::TotalCoins, start.coins);
        Settings::setInt(keys::R2_Buy, start.truck);
        Settings::setInt(keys::MissionCheck, start.missionCheck);
        Settings::close();
    }

    Saved saved() {
        EXPECT_TRUE(Settings::open(path()));
        Saved s{Settings::getInt(keys::TotalCoins), Settings::getInt(keys::R2_Buy), Settings::getInt(keys::MissionCheck)};
        Settings::close();
        return s;
    }

    /// Runs `operation` in children killed at write point 1, 2, ... and checks each outcome; returns
    /// how many write points the operation passed.
    int killAtEveryPoint(const Saved& before, const Saved& after, const std::function<void()>& operation) {
        for (int n = 1; n < 50; ++n) {
            fresh(before);
            pid_t pid = ::fork();
            if (pid == 0) {
                gKillAt = n;
                operation();
                ::_exit(0);
            }
            int status = 0;
            EXPECT_EQ(::waitpid(pid, &status, 0), pid);
            bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
            Saved s = saved();
            bool none = s.coins == before.coins && s.truck == before.truck && s.missionCheck == before.missionCheck;
            bool whole = s.coins == after.coins && s.truck == after.truck && s.missionCheck == after.missionCheck;
            EXPECT_TRUE(none || whole) << "killed at write point " << n << ": coins " << s.coins << ", truck "
                                       << s.truck << ", unlocked " << s.missionCheck;
            if (!killed) {
                EXPECT_TRUE(whole) << "the operation ran to its end but was not saved whole";
                return n - 1;
            }
        }
        ADD_FAILURE() << "the child never got through";
        return 0;
    }
};

TEST_F(KillDuringSave, BuyingATruckKeepsTheCoinsAndTheTruckTogether) {
    int points = killAtEveryPoint({1500, 0, 0}, {1500 - 1000, 1, 0}, [this] {
        Garage g;
        g.SetUp();
        ASSERT_TRUE(Settings::open(path()));
        g.start();
        g.menu().Vehicle2_Price = 1000;
        Settings::setWritePointProbe(killAtPoint);
        g.menu().Buy_Vehicle(1);
    });
    EXPECT_GE(points, 3);  // the coins, the truck, the commit (and the choice of truck after it)
}

TEST_F(KillDuringSave, CompletingALevelKeepsThePayAndTheUnlockTogether) {
    int points = killAtEveryPoint({300, 0, 0}, {300 + 200, 0, 1}, [this] {
        Level l;
        l.SetUp();
        ASSERT_TRUE(Settings::open(path()));
        l.build(0);
        Settings::setWritePointProbe(killAtPoint);
        l.game->OnGameComplete();
        l.run(2.5);
        EXPECT_TRUE(l.hud.LevelCompletePanel->activeSelf());
    });
    EXPECT_GE(points, 3);  // the coins, the unlock, the commit
}

}  // namespace
