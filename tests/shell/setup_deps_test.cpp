// scripts/setup-deps on a machine where another package manager run holds apt's lock (a freshly
// booted desktop updating itself): it waits, says so, and gives up only after its timeout. A fake
// apt-get on the PATH plays the locked package manager.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/files.h"

namespace fs = std::filesystem;

namespace {

struct AptRun {
    int status = -1;
    std::string err;
};

/// Runs setup-deps asking for a package that is not installed, with apt's lock held for the first
/// `lockedRuns` runs of apt-get, polling every second and giving up after `timeout` seconds.
AptRun setupDeps(int lockedRuns, int timeout) {
    const fs::path dir = fs::path(hr::files::dataDir()) / "fake-apt";
    fs::create_directories(dir);
    std::ofstream(dir / "apt-get")
        << "#!/bin/sh\n"
           "n=$(cat '"
        << (dir / "count").string()
        << "' 2>/dev/null || echo 0); n=$((n+1))\n"
           "echo $n > '"
        << (dir / "count").string()
        << "'\n"
           "if [ $n -le "
        << lockedRuns
        << " ]; then\n"
           "  echo 'E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt)' >&2\n"
           "  exit 100\n"
           "fi\n";
    fs::permissions(dir / "apt-get", fs::perms::owner_all);
    fs::remove(dir / "count");
    const std::string err = (dir / "err").string();
    const std::string cmd = "PATH='" + dir.string() +
                            "':\"$PATH\" HR_APT_LOCK_POLL=1 HR_APT_LOCK_TIMEOUT=" + std::to_string(timeout) +
                            " " HR_SOURCE_DIR "/scripts/setup-deps haulrush-no-such-package >/dev/null 2>'" + err + "'";
    AptRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

TEST(SetupDeps, WaitsForAnotherPackageManagersLockAndSaysSo) {
    const AptRun r = setupDeps(2, 60);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("setup-deps: another package manager holds apt's lock; waiting (0 of 60 s)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("waiting (1 of 60 s)"), std::string::npos) << r.err;
}

TEST(SetupDeps, GivesUpAfterItsTimeoutWithAptsOwnStatus) {
    const AptRun r = setupDeps(1000, 2);
    EXPECT_EQ(r.status, 100) << r.err;
    EXPECT_NE(r.err.find("still holds apt's lock after 2 s; giving up"), std::string::npos) << r.err;
}

}  // namespace
