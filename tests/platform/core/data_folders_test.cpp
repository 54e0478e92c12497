// Where the game writes: the data folder, and beside it the XDG cache and state folders that hold
// the pictures it can make again and its log, unless one folder was named for all of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/files.h"

namespace {

struct Env {
    const char* named;  // HAULRUSH_DATA_DIR
    const char* cache;  // XDG_CACHE_HOME
    const char* state;  // XDG_STATE_HOME
    const char* wantCache;
    const char* wantState;
};

void set(const char* name, const char* value) { value ? ::setenv(name, value, 1) : ::unsetenv(name); }

TEST(Files, CacheAndStateFollowTheXdgRuleUnlessAFolderIsNamed) {
    const std::string home = hr::files::dataDir();
    const std::optional<std::string> oldHome =
        std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
    set("HOME", home.c_str());
    hr::files::setDataDir("");
    const std::string named = home + "/named", cache = home + "/c", state = home + "/s";
    const Env cases[] = {
        {named.c_str(), "/xc", "/xs", "named", "named"},  // a named folder keeps everything together
        {nullptr, cache.c_str(), nullptr, "c/haulrush", ".local/state/haulrush"},
        {nullptr, nullptr, state.c_str(), ".cache/haulrush", "s/haulrush"},
        {nullptr, "relative", "", ".cache/haulrush", ".local/state/haulrush"},  // not absolute: ignored
    };
    for (const Env& c : cases) {
        set("HAULRUSH_DATA_DIR", c.named);
        set("XDG_CACHE_HOME", c.cache);
        set("XDG_STATE_HOME", c.state);
        EXPECT_EQ(hr::files::cacheDir(), home + "/" + c.wantCache);
        EXPECT_EQ(hr::files::stateDir(), home + "/" + c.wantState);
        EXPECT_EQ(hr::files::statePath("haulrush.log"), home + "/" + c.wantState + "/haulrush.log");
        EXPECT_TRUE(hr::files::exists(hr::files::cacheDir()));
    }
    EXPECT_EQ(hr::files::cachePath("../escape"), "");
    set("XDG_CACHE_HOME", nullptr);
    set("XDG_STATE_HOME", nullptr);
    set("HAULRUSH_DATA_DIR", home.c_str());
    set("HOME", oldHome ? oldHome->c_str() : nullptr);
}

}  // namespace
