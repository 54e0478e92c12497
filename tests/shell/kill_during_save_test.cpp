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
#include <vector>

#include "cargo/cargo_level_fixture.h"
#include "cargo/level_end.h"
#include "menu/menu_fixture.h"
#include "platform/core/files.h"
#include "platform/core/settings.h"
#include "run/level_records.h"
#include "shell/keys.h"
#include "tow/tow_level_fixture.h"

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
struct TowLevel : test::TowLevelFixture {
    void TestBody() override {}
};

/// The keys an operation writes, as text, read from the store file.
using Snapshot = std::function<std::string()>;

class KillDuringSave : public ::testing::Test {
protected:
    std::string path() const { return hr::files::dataPath("settings.db"); }

    /// A store file holding only `coins` and `missionCheck`.
    void fresh(int coins, int missionCheck) {
        Settings::close();
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(path() + s);
        ASSERT_TRUE(Settings::open(path()));
        Settings::setInt(keys::TotalCoins, coins);
        Settings::setInt(keys::MissionCheck, missionCheck);
        Settings::close();
    }

    std::string saved(const Snapshot& snapshot) {
        EXPECT_TRUE(Settings::open(path()));
        std::string s = snapshot();
        Settings::close();
        return s;
    }

    /// Runs `operation` in children killed at write point 1, 2, ... (point 1 comes before any write,
    /// so that child leaves the state before the operation) until one runs to its end, and checks
    /// that every kill left either that state or the end's. Returns the end's state and, in
    /// `points`, how many write points the operation passed.
    std::string killAtEveryPoint(int coins, int missionCheck, const Snapshot& snapshot,
                                 const std::function<void()>& operation, int& points) {
        std::vector<std::string> seen;
        for (int n = 1; n < 50; ++n) {
            fresh(coins, missionCheck);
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
            seen.push_back(saved(snapshot));
            if (!killed) {
                points = n - 1;
                const std::string& none = seen.front();
                const std::string& whole = seen.back();
                EXPECT_NE(none, whole) << "the operation saved nothing";
                for (size_t k = 0; k < seen.size(); ++k)
                    EXPECT_TRUE(seen[k] == none || seen[k] == whole)
                        << "killed at write point " << k + 1 << ": " << seen[k] << "\nbefore: " << none
                        << "\nafter: " << whole;
                return whole;
            }
        }
        ADD_FAILURE() << "the child never got through";
        return {};
    }
};

std::string coinsTruckUnlock() {
    return "coins " + std::to_string(Settings::getInt(keys::TotalCoins)) + ", truck " +
           std::to_string(Settings::getInt(keys::R2_Buy)) + ", unlocked " +
           std::to_string(Settings::getInt(keys::MissionCheck));
}

TEST_F(KillDuringSave, BuyingATruckKeepsTheCoinsAndTheTruckTogether) {
    int points = 0;
    std::string after = killAtEveryPoint(
        1500, 0, coinsTruckUnlock,
        [this] {
            Garage g;
            g.SetUp();
            ASSERT_TRUE(Settings::open(path()));
            g.start();
            g.menu().Vehicle2_Price = 1000;
            Settings::setWritePointProbe(killAtPoint);
            g.menu().Buy_Vehicle(1);
        },
        points);
    EXPECT_EQ(after, "coins 500, truck 1, unlocked 0");
    EXPECT_GE(points, 3);  // the coins, the truck, the commit (and the choice of truck after it)
}

TEST_F(KillDuringSave, CompletingALevelKeepsThePayAndTheUnlockTogether) {
    int points = 0;
    std::string after = killAtEveryPoint(
        300, 0, coinsTruckUnlock,
        [this] {
            Level l;
            l.SetUp();
            ASSERT_TRUE(Settings::open(path()));
            l.build(0);
            Settings::setWritePointProbe(killAtPoint);
            l.game->OnGameComplete();
            l.run(2.5);
        },
        points);
    EXPECT_EQ(after, "coins 500, truck 0, unlocked 1");
    EXPECT_GE(points, 3);  // the coins, the unlock, the commit
}

/// A level's whole result as the next start finds it: coins, unlock, stars and best time of level 0,
/// after the start has paid what a pick-up level's arrival left owed.
Snapshot levelResultAfterAStart(level_records::Mode mode) {
    return [mode] {
        level_end::settleOwed();
        const level_records::Record r = level_records::read(0, mode);
        return coinsTruckUnlock() + ", stars " + std::to_string(r.stars) + ", best " + std::to_string(r.bestSeconds) +
               (Settings::hasKey("hr.OwedLevel") ? ", still owed" : "");
    };
}

TEST_F(KillDuringSave, APickUpLevelKeepsItsWholeResultFromItsArrivalOn) {
    int points = 0;
    std::string after = killAtEveryPoint(
        300, 0, levelResultAfterAStart(level_records::Mode::Cargo),
        [this] {
            Level l;
            l.SetUp();
            ASSERT_TRUE(Settings::open(path()));
            l.build(0, 1, 60);  // level 0 plays layout 2, a pick-up level
            l.game->InstExit();
            l.run(10.0);
            Settings::setWritePointProbe(killAtPoint);
            l.game->onTriggerStay(l.collider("Level_2/FinalPoint"));  // the arrival: the unlock, the pay 1.5 s on
            l.run(5.0);
        },
        points);
    EXPECT_EQ(after, "coins 500, truck 0, unlocked 1, stars 3, best 10");
    EXPECT_GE(points, 6);  // two moments, each with its writes and its commit
}

TEST_F(KillDuringSave, ATowLevelKeepsItsRecordsOnlyWithItsUnlock) {
    int points = 0;
    std::string after = killAtEveryPoint(
        300, 0, levelResultAfterAStart(level_records::Mode::Tow),
        [this] {
            TowLevel l;
            l.SetUp();
            ASSERT_TRUE(Settings::open(path()));
            l.build(0, 0, 60);
            l.game->InstExit();
            l.run(10.0);
            l.reveal(0, "EndPoint");
            Settings::setWritePointProbe(killAtPoint);
            l.enter("Level_0/CheckPoints/EndPoint");
            l.run(5.0);
        },
        points);
    EXPECT_EQ(after, "coins 300, truck 0, unlocked 1, stars 3, best 10");
    EXPECT_GE(points, 3);  // the stars, the best time, the unlock, one commit
}

TEST_F(KillDuringSave, TheFirstStartKeepsItsDoneMarkOnlyWithTheFirstRunValues) {
    int points = 0;
    std::string after = killAtEveryPoint(
        0, 0,
        [] {
            return "first " + std::to_string(Settings::getInt(keys::First1)) + ", sound " +
                   std::to_string(Settings::getFloat(keys::Sound)) + ", name " + Settings::getString(keys::PlayerName);
        },
        [this] {
            Garage g;
            g.SetUp();
            ASSERT_TRUE(Settings::open(path()));
            Settings::setWritePointProbe(killAtPoint);
            g.start();
        },
        points);
    EXPECT_EQ(after, "first 1, sound 1.000000, name Test");
    EXPECT_GE(points, 5);
}

}  // namespace
