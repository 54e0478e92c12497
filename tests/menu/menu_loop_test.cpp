// The whole cargo loop through the real game binary: a fresh install played through the menu and
// three levels to a bought truck, then a second process on the same data directory that finds it
// all still there (the playtest scripts content/playtests/menu_loop*.hrs).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Played {
    int status = -1;
    std::string out;
};

Played play(const std::string& dataDir, const std::string& script) {
    const std::string cmd = std::string(HR_HAULRUSH_BIN) + " --headless --seed 1 --data-dir " + dataDir + " --script " +
                            HR_SOURCE_DIR + "/content/playtests/" + script + " 2>/dev/null";
    Played r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(MenuLoop, AFreshInstallPlaysToABoughtTruckAndARestartKeepsEverything) {
    char dir[] = "/tmp/haulrush-loop-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const Played first = play(dir, "menu_loop.hrs");
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("int R2_Buy = 1"), std::string::npos) << first.out;
    const Played again = play(dir, "menu_loop_restart.hrs");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.out.find("FAIL"), std::string::npos) << again.out;
    EXPECT_EQ(std::system((std::string("rm -rf ") + dir).c_str()), 0);
}

}  // namespace
