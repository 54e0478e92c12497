#pragma once
// Runs the real game binary from a test: headless runs, autoplays and playtest scripts of
// content/playtests, each on a data directory of its own, keeping what the game printed and how it
// exited. The one place the tests spell "run the game"; tests that need a child set up by hand (an
// environment, limits, the loader's report) fork it themselves.

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace test {

struct Played {
    int status = -1;  ///< the exit status, -1 when the game could not be run or did not exit
    std::string out;
    /// The values printed for a query, in order ("text TimerText" -> {"128", "128", ...}).
    std::vector<std::string> values(const std::string& query) const {
        std::vector<std::string> v;
        std::istringstream in(out);
        std::string line;
        const std::string head = query + " = ";
        while (std::getline(in, line))
            if (line.rfind(head, 0) == 0) v.push_back(line.substr(head.size()));
        return v;
    }
};

/// A fresh data directory under /tmp, removed with the object. Runs given the same one share it
/// (a restart finds what the first run saved).
class DataDir {
public:
    DataDir() {
        char dir[] = "/tmp/haulrush-test-XXXXXX";
        if (mkdtemp(dir)) path_ = dir;
    }
    ~DataDir() {
        if (!path_.empty()) std::system(("rm -rf " + path_).c_str());
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
    const std::string& path() const { return path_; }
    bool ok() const { return !path_.empty(); }

private:
    std::string path_;
};

/// The path of playtest script `name` of content/playtests.
inline std::string playtest(const std::string& name) {
    return std::string(HR_SOURCE_DIR) + "/content/playtests/" + name;
}

/// Runs the game with `args` on `dataDir`, keeping its standard output (and its log, written to
/// standard error, with `withLog`).
inline Played runGame(const std::string& args, const DataDir& dataDir, bool withLog = false) {
    Played r;
    if (!dataDir.ok()) return r;
    const std::string cmd = std::string(HR_HAULRUSH_BIN) + " " + args + " --data-dir " + dataDir.path() +
                            (withLog ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// Plays content/playtests/`script` headless with seed 1 on a fresh data directory.
inline Played play(const std::string& script) {
    DataDir dir;
    return runGame("--headless --seed 1 --script " + playtest(script), dir);
}

}  // namespace test
