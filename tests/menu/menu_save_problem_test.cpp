// The menu over a store that cannot save: a read-only data folder and a full disk. Each case runs
// in a child process (dropped to an unprivileged user where the folder must really be read-only,
// given a file-size limit where the disk must really fill) and reports what the player sees.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "menu/menu_fixture.h"
#include "menu/save_warning.h"
#include "platform/core/settings.h"
#include "shell/keys.h"

namespace fs = std::filesystem;
using hr::Settings;

namespace {

struct Menu : menutest::MenuFixture {
    void TestBody() override {}
};

/// What the player sees on the menu, as one line per thing.
std::string seen(Menu& m) {
    std::string warning = m.shown("SaveWarning/Strip") ? m.text("SaveWarning/Strip/Message") : "<none>";
    std::replace(warning.begin(), warning.end(), '\n', '|');
    return "coins " + m.menu().TotalCoin[0]->text + "\nlevel 3 playable " +
           (m.menu().Levels[3]->getComponent<hr::Selectable>()->interactable ? "yes" : "no") + "\nwarning " + warning +
           "\n";
}

class MenuSaveProblem : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "haulrush-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        ::chmod(dir_.c_str(), 0755);
        Settings::close();
    }
    void TearDown() override {
        Settings::close();
        ::chmod(dir_.c_str(), 0755);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path() const { return (dir_ / "settings.db").string(); }

    void saveProgress() {
        ASSERT_TRUE(Settings::open(path()));
        Settings::setInt(keys::First1, 1);
        Settings::setFloat(keys::Sound, 1);
        Settings::setInt(keys::TotalCoins, 1234);
        Settings::setInt(keys::MissionCheck, 3);
        Settings::close();
    }

    /// Runs `body` in a child and returns what it wrote to `out`, or a note of how it ended.
    static std::string inChild(const std::function<void(std::string& out)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return "<no pipe>";
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            std::string out;
            body(out);
            if (::write(fds[1], out.data(), out.size()) != ssize_t(out.size())) ::_exit(3);
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string got;
        char buf[512];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            got += "<child ended with status " + std::to_string(status) + ">";
        return got;
    }

    fs::path dir_;
};

TEST_F(MenuSaveProblem, AReadOnlyDataFolderShowsTheSavedProgressAndSaysItCannotSave) {
    saveProgress();
    ::chmod(path().c_str(), 0444);
    ::chmod(dir_.c_str(), 0555);
    std::string got = inChild([&](std::string& out) {
        // Root writes anywhere: play as nobody, for whom the folder is read-only.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return void(out = "<cannot drop root>");
        Menu m;
        m.SetUp();
        out += Settings::open(path()) ? "opened for writing\n" : "";
        m.start();
        out += seen(m);
        m.menu().UpdtaeCoinsTex(300);  // a rewarded video: counted for this run, not saved
        out += "after the reward: " + m.menu().TotalCoin[0]->text + ", ";
        out += hr::Settings::setInt(keys::TotalCoins, 1) ? "write saved" : "write refused";
    });
    EXPECT_EQ(got,
              "coins 1234\nlevel 3 playable yes\n"
              "warning PROGRESS CANNOT BE SAVED|The data folder is read-only.\n"
              "after the reward: 1534, write refused");
    ::chmod(dir_.c_str(), 0755);
    ASSERT_TRUE(Settings::open(path()));
    EXPECT_EQ(Settings::getInt(keys::TotalCoins), 1234);
}

TEST_F(MenuSaveProblem, AFullDiskKeepsEveryEarlierWriteAndTheMenuSaysSo) {
    std::string got = inChild([&](std::string& out) {
        Menu m;
        m.SetUp();
        if (!Settings::open(path())) return void(out = "<could not open>");
        m.start();  // the first-run values
        m.menu().UpdtaeCoinsTex(1500);
        m.menu().Vehicle2_Price = 1000;
        out += seen(m);
        // The disk fills: no file may grow past its size now.
        std::uintmax_t largest = 0;
        for (const char* s : {"", "-wal"})
            if (fs::exists(path() + s)) largest = std::max(largest, fs::file_size(path() + s));
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{rlim_t(largest), rlim_t(largest)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        m.menu().Buy_Vehicle(1);
        m.frame();
        out += seen(m);
        out += "store " + Settings::problem();
    });
    EXPECT_EQ(got,
              "coins 1500\nlevel 3 playable no\nwarning <none>\n"
              "coins 500\nlevel 3 playable no\n"
              "warning PROGRESS CANNOT BE SAVED|The disk is full.\n"
              "store the disk is full");
    // After the restart: every write before the disk filled, and none of the purchase.
    ASSERT_TRUE(Settings::open(path()));
    EXPECT_EQ(Settings::getInt(keys::TotalCoins), 1500);
    EXPECT_EQ(Settings::getInt(keys::R2_Buy), 0);
    EXPECT_EQ(Settings::getInt(keys::First1), 1);
    EXPECT_EQ(Settings::getString(keys::PlayerName), "Test");
    EXPECT_EQ(Settings::problem(), "");
}

TEST_F(MenuSaveProblem, RandomBytesOverTheSaveBetweenTwoRunsBringBackTheLastGoodProgressAndTheMenuSaysSo) {
    saveProgress();  // the first run: 1234 coins, levels 1-4 open
    std::mt19937 random(2);
    std::string junk(16384, '\0');
    for (char& c : junk) c = char(random());
    std::ofstream(path(), std::ios::binary | std::ios::trunc) << junk;

    std::string got = inChild([&](std::string& out) {
        Menu m;
        m.SetUp();
        Settings::open(path());
        m.start();
        out += seen(m);
    });
    EXPECT_EQ(got.substr(0, got.find("warning")), "coins 1234\nlevel 3 playable yes\n");
    EXPECT_NE(got.find("warning THE SAVE FILE WAS DAMAGED|Restored as saved "), std::string::npos) << got;
    EXPECT_NE(got.find(":|1234 coins, levels 1-4 open."), std::string::npos) << got;
    EXPECT_TRUE(fs::exists(path() + ".bad-1"));
}

TEST(SaveWarningText, NamesTheCauseInASentence) {
    EXPECT_EQ(SaveWarning::textFor("a folder is in the place of the save file"),
              "PROGRESS CANNOT BE SAVED\nA folder is in the place of the save file.");
}

}  // namespace
