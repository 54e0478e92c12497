#pragma once
// The settings store: typed key/value pairs (32-bit ints, 32-bit floats, strings) that carry the
// player's progress and settings between scenes and runs.
//
// - An absent key reads 0, 0.0 or "". A key is stored with its type; reading it as another type
//   reads that type's default, as an absent key would.
// - Backed by SQLite in the persistent data directory. Every write outside a transaction is durable
//   when it returns: a process killed right after a write keeps it. That costs one disk flush per write (about 0.2 ms
//   on a desktop SSD, more on a phone): write on events (a purchase, a level end, a button), never
//   every frame. Reads are cheap (a few microseconds).
// - Floats read back bit for bit (NaN payloads and -0 included); strings may hold any bytes.
// - A store file that cannot be read (corrupt, or not ours) is moved aside to "<name>.bad-N" (kept,
//   never overwritten), logged once as an error, and the game goes on with the last good copy of
//   the progress ("<name>.last-good", taken at every open that finds the file sound and at close),
//   restored into a new file at the same name; with no sound copy, with an empty store.
//   recovery() tells the menu what happened. A sound file is never replaced by the copy.
// - Only a regular file is taken for the store: a symbolic link, a pipe or a device in its place
//   (or in the place of its journal or its copy) is refused, never followed or waited on.
// - Until open() is called the store lives in memory (tests, tools).
// - Writes that belong together (a purchase: coins and the truck; a level's pay and its unlock) go
//   in one Transaction: the whole group reaches the disk in one commit, or none of it does.
// - When the file cannot be written (read-only folder, full disk, a folder in its place) the store
//   carries on in memory, seeded with what was saved, so the run plays on with the player's real
//   progress; problem() then says why nothing more is saved, for the menu and the playtests.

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
    /// Each write is seen by every later read at once. True when it is saved (or will be, by the
    /// enclosing transaction's commit); false when it could not be, and problem() says why.
    static bool setInt(std::string_view key, int value);
    static bool setFloat(std::string_view key, float value);
    static bool setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static bool deleteKey(std::string_view key);
    /// Test seam: the tests start from an empty store; the game never empties it.
    static bool deleteAll();

    /// Why progress cannot be saved ("the data folder is read-only", "the disk is full", ...), or
    /// "" while every write is saved. A store that was never opened counts as saving.
    static const std::string& problem();

    /// What the last open did about a file it could not read.
    struct Recovery {
        bool damaged = false;   ///< the file was unreadable and was moved aside
        std::string keptAs;     ///< where it was moved ("<name>.bad-N")
        bool restored = false;  ///< the last good copy was restored in its place
        std::string copyTime;   ///< when that copy was taken, local time "2027-01-03 16:40"
    };
    static const Recovery& recovery();

    /// A scope whose writes are committed together, in one durable commit, when it ends (or at
    /// commit()); a process killed before then keeps none of them. Scopes nest: an inner one joins
    /// the outer one, which alone commits. A scope left by an exception commits nothing.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        /// Commits now (an inner scope only answers for the outer one so far). False when the writes
        /// could not be saved: they are then kept in memory for this run, and problem() says why.
        bool commit();

    private:
        bool open_ = true;
        int exceptions_;
    };

    /// Tests only: called at every point where the store is about to touch its file (each write
    /// statement and each commit), with a short name of the point. A test kills the process there.
    using WritePointProbe = void (*)(const char* point);
    static void setWritePointProbe(WritePointProbe probe);
};

}  // namespace hr
