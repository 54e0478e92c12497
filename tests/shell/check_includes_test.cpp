// scripts/check-includes, which the build runs before each game library compiles: a file that
// includes a game folder its library does not declare fails it, with the file and the folder named;
// its own folder, the declared ones and folders that are not under the source root pass.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/files.h"

namespace fs = std::filesystem;

namespace {

struct Check {
    int status = -1;
    std::string err;
};

class CheckIncludes : public ::testing::Test {
protected:
    fs::path src = fs::path(hr::files::dataDir()) / "layers" / "src";

    void SetUp() override {
        fs::remove_all(src);
        for (const char* d : {"platform/core", "run", "cargo", "tow"}) fs::create_directories(src / d);
    }
    void write(const fs::path& file, const std::string& text) { std::ofstream(src / file) << text; }

    Check run(const std::string& folder, const std::string& allowed) {
        const std::string err = (src.parent_path() / "err").string();
        const std::string cmd = std::string(HR_SOURCE_DIR) + "/scripts/check-includes '" + src.string() + "' " +
                                folder + " " + allowed + " 2>'" + err + "'";
        Check c;
        c.status = WEXITSTATUS(std::system(cmd.c_str()));
        std::ifstream in(err);
        c.err.assign(std::istreambuf_iterator<char>(in), {});
        return c;
    }
};

TEST_F(CheckIncludes, OwnDeclaredAndOutsideFoldersPass) {
    write("run/a.h", "#pragma once\n#include \"run/b.h\"\n#include \"platform/core/x.h\"\n#include <vector>\n");
    write("cargo/c.cpp", "#include \"run/a.h\"\n#include \"gtest/gtest.h\"\n  #  include \"cargo/c.h\"\n");
    EXPECT_EQ(run("run", "platform").status, 0);
    EXPECT_EQ(run("cargo", "platform run").status, 0);
}

TEST_F(CheckIncludes, AnUndeclaredFolderFailsWithTheFileAndFolderNamed) {
    write("run/a.cpp", "#include \"run/a.h\"\n#include \"tow/game_play.h\"\n");
    write("cargo/c.h", "#pragma once\n#include \"tow/x.h\"\n");
    const Check fromRun = run("run", "platform");
    EXPECT_EQ(fromRun.status, 1);
    EXPECT_NE(fromRun.err.find("run/a.cpp: includes tow/"), std::string::npos) << fromRun.err;
    const Check fromCargo = run("cargo", "platform run");
    EXPECT_EQ(fromCargo.status, 1);
    EXPECT_NE(fromCargo.err.find("cargo/c.h: includes tow/"), std::string::npos) << fromCargo.err;
}

}  // namespace
