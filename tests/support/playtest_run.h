#pragma once
// Runs a playtest script of content/playtests through the real game binary, headless, on a fresh
// data directory, and keeps what it printed.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace test {

struct Played {
    int status = -1;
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

inline Played play(const std::string& script) {
    char dir[] = "/tmp/haulrush-level-XXXXXX";
    Played r;
    if (!mkdtemp(dir)) return r;
    const std::string cmd = std::string(HR_HAULRUSH_BIN) + " --headless --seed 1 --data-dir " + dir + " --script " +
                            HR_SOURCE_DIR + "/content/playtests/" + script + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.out += buf;
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::system((std::string("rm -rf ") + dir).c_str());
    return r;
}

}  // namespace test
