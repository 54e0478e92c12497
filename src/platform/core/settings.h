#pragma once
// The settings store: typed key/value pairs (32-bit ints, 32-bit floats, strings) that carry the
// player's progress and settings between scenes and runs.
//
// - An absent key reads 0, 0.0 or "". A key is stored with its type; reading it as another type
//   reads that type's default, as an absent key would.
// - Backed by SQLite in the persistent data directory. Every write is durable when it returns: a
//   process killed right after a write keeps it. That costs one disk flush per write (about 0.2 ms
//   on a desktop SSD, more on a phone): write on events (a purchase, a level end, a button), never
//   every frame. Reads are cheap (a few microseconds).
// - Floats read back bit for bit (NaN payloads and -0 included); strings may hold any bytes.
// - A store file that cannot be read (corrupt, or not ours) is moved aside to "<name>.bad-N" (kept,
//   never overwritten), logged once as an error, and the game goes on with an empty store.
// - Until open() is called the store lives in memory (tests, tools).

#include <string>
#include <string_view>

namespace hr {

class Settings {
public:
    /// Opens (or creates) the store at `path`. Returns false when the file had to be moved aside or
    /// could not be created (the store then starts empty, in memory if need be).
    static bool open(const std::string& path);
    /// Opens the default store, "settings.db" in the persistent data directory.
    static bool openDefault();
    /// Closes the file; the store is empty and in memory afterwards.
    static void close();
    /// The file behind the store ("" when in memory).
    static const std::string& path();

    static int getInt(std::string_view key, int fallback = 0);
    static float getFloat(std::string_view key, float fallback = 0.0f);
    static std::string getString(std::string_view key, std::string_view fallback = "");
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
};

}  // namespace hr
