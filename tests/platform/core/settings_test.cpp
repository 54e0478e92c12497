// The settings store against real SQLite files in a temporary directory, including writes made by
// other processes and a process killed right after its write.
#include "platform/core/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;
using hr::Settings;

namespace {

// Gives each test a new directory and a closed store. Settings is used through static calls, so
// its open file and its in-memory entries belong to the process and would otherwise leak from one
// test into the next.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "haulrush-settings-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer; the finished name is copied to dir_ afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        // Closing also drops entries held in memory, so the test starts with none.
        Settings::close();
    }
    void TearDown() override {
        Settings::close();
        // With an error code a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string file(const std::string& name = "settings.db") const { return (dir_ / name).string(); }

    // A missing file yields a marker text, so it is not mistaken for an empty file in a
    // comparison.
    static std::string bytesOf(const std::string& path) {
        auto b = hr::files::readFile(path);
        return b ? std::string(b->begin(), b->end()) : std::string("<missing>");
    }

    /// Runs `body` in a forked child that leaves with _exit: no destructors, no return into the
    /// test runner. The store must be closed in the parent first (no SQLite handle crosses a fork).
    static pid_t inChild(const std::function<void()>& body) {
        pid_t pid = ::fork();
        if (pid == 0) {
            body();
            ::_exit(0);
        }
        // Only the parent gets here; it has to wait for the child to reap it.
        return pid;
    }
    // Waiting also sets the order: the parent opens the file only once the child and its
    // connection are gone.
    static bool exitedCleanly(pid_t pid) {
        int status = 0;
        return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    /// A child opens `path`, makes its writes, tells us through a pipe and waits; we SIGKILL it
    /// with its connection open and nothing checkpointed.
    static void writeThenGetKilled(const std::string& path, const std::function<void()>& writes) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = inChild([&] {
            ::close(fds[0]);
            Settings::open(path);
            writes();
            // The byte goes out only after writes() has returned, so the parent never kills in the
            // middle of a write. The loop keeps the connection open, as pause() returns after a
            // handled signal.
            char done = 'w';
            if (::write(fds[1], &done, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        });
        ASSERT_GT(pid, 0);
        ::close(fds[1]);
        char got = 0;
        // The parent has closed its own write end, so if the child dies early this read returns 0
        // and fails the test instead of blocking for good.
        ASSERT_EQ(::read(fds[0], &got, 1), 1) << "the child never reported its write";
        ::close(fds[0]);
        // SIGKILL cannot be caught, so no destructor, close or checkpoint runs in the child.
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        // Checks that the child died from this signal and had not already ended by itself.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    fs::path dir_;
    hr::LogCapture log_;
};

TEST_F(SettingsStore, EveryTypeReadsBackExactlyAfterReopeningAndAbsentKeysReadTheDefault) {
    // Both ends of the int range are included, where a narrower type or a detour through float
    // would lose the value.
    const std::vector<int> ints = {0, 1, -1, 200, INT_MAX, INT_MIN};
    // These are values that a conversion to text or a comparison as numbers could alter unnoticed:
    // signed zeros, the largest and smallest magnitudes, infinity and NaN.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.35f,
                                       1.0f / 3.0f,
                                       FLT_MAX,
                                       -FLT_MIN,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(uint32_t(0x7fc01234))};  // NaN with a payload
    // Text such as "1e3" or "  0012 " would change if it were ever treated as a number. The string
    // with a zero byte needs its length of 3 given, or it would end after "a".
    const std::vector<std::string> strings = {
        "", "Test", "1e3", "  0012 ", std::string("a\0b", 3), "Fahrer \xc3\xbc\xe2\x82\xac", std::string(100000, 'x')};

    ASSERT_TRUE(Settings::open(file()));
    for (size_t i = 0; i < ints.size(); ++i) Settings::setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) Settings::setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) Settings::setString("s" + std::to_string(i), strings[i]);
    // Reopening makes the values come from the file and not from anything the open store still
    // holds.
    Settings::close();
    ASSERT_TRUE(Settings::open(file()));

    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Settings::getInt("i" + std::to_string(i)), ints[i]) << i;
    // Floats are compared by their bits, because -0.0f == 0.0f is true and a NaN is not equal even
    // to itself.
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(Settings::getFloat("f" + std::to_string(i))),
                  std::bit_cast<uint32_t>(floats[i]))
            << i;
    // The fallback text would appear here if an entry were lost or had come back as another type.
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(Settings::getString("s" + std::to_string(i), "fallback"), strings[i]) << i;

    EXPECT_EQ(Settings::getInt("TotalCoins"), 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(Settings::getFloat("Sound")), 0u);
    EXPECT_EQ(Settings::getString("PlayerName"), "");
    EXPECT_EQ(Settings::getInt("TotalCoins", 7), 7);
    // The reads above, with and without a default, must not have created the key.
    EXPECT_FALSE(Settings::hasKey("TotalCoins"));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsStore, AKeyReadAsAnotherTypeReadsTheFallbackAndKeysMatchExactly) {
    ASSERT_TRUE(Settings::open(file()));
    Settings::setInt("Level", 5);
    // The stored type is part of the entry: 5 is not converted to 5.0f, and the caller's fallback
    // comes back.
    EXPECT_EQ(Settings::getFloat("Level", 2.5f), 2.5f);
    EXPECT_EQ(Settings::getString("Level", "none"), "none");
    // Letter case and trailing spaces count, so these two are different, absent keys.
    EXPECT_EQ(Settings::getInt("level"), 0);
    EXPECT_EQ(Settings::getInt("Level "), 0);
    EXPECT_TRUE(Settings::hasKey("Level"));

    // A write of another type replaces the entry and its type.
    Settings::setString("Level", "5");
    // The text "5" is not parsed as a number, so the int read gives its fallback of -1.
    EXPECT_EQ(Settings::getInt("Level", -1), -1);
    EXPECT_EQ(Settings::getString("Level"), "5");

    // Keys are values, never SQL.
    const std::string hostile = "x'); DELETE FROM settings; --";
    Settings::setFloat(hostile, 1.5f);
    Settings::setInt("", 9);
    EXPECT_EQ(Settings::getFloat(hostile), 1.5f);
    EXPECT_EQ(Settings::getString("Level"), "5");
    EXPECT_EQ(Settings::getInt(""), 9);
}

TEST_F(SettingsStore, LivesInMemoryUntilOpenedAndIsEmptyInMemoryAfterClose) {
    EXPECT_EQ(Settings::path(), "");
    Settings::setInt("Vehicle", 3);
    EXPECT_EQ(Settings::getInt("Vehicle"), 3);
    EXPECT_FALSE(fs::exists(file()));

    hr::files::setDataDir(dir_.string());
    EXPECT_TRUE(Settings::openDefault());
    // The data folder is put back at once; the open store keeps the file it was opened on, as the
    // path check shows.
    hr::files::setDataDir("");
    EXPECT_EQ(Settings::path(), file());
    EXPECT_FALSE(Settings::hasKey("Vehicle"));  // the in-memory entries do not follow into the file
    Settings::setInt("Vehicle", 2);

    Settings::close();
    EXPECT_EQ(Settings::path(), "");
    EXPECT_FALSE(Settings::hasKey("Vehicle"));
    Settings::setInt("Scratch", 1);  // goes to memory, not to the closed file

    ASSERT_TRUE(Settings::open(file()));
    // Reads the value written through the file, 2, and not the 3 that was set in memory before it
    // was opened.
    EXPECT_EQ(Settings::getInt("Vehicle"), 2);
    EXPECT_FALSE(Settings::hasKey("Scratch"));
}

TEST_F(SettingsStore, WritesOfAnotherProcessAreReadAfterItEnds) {
    const std::string path = file();
    // SetUp closed the store, so the child inherits no SQLite handle and opens one of its own.
    pid_t pid = inChild([&] {
        Settings::open(path);
        Settings::setInt("TotalCoins", 1200);
        Settings::setInt("TotalCoins", 1400);
        Settings::setFloat("Sound", 0.5f);
        Settings::setString("PlayerName", "Ana");
        Settings::setInt("Gone", 1);
        Settings::deleteKey("Gone");
    });  // leaves with _exit, without closing the store
    ASSERT_TRUE(exitedCleanly(pid));

    ASSERT_TRUE(Settings::open(path));
    // The second write to the key replaced 1200; the deleted key must be absent as well.
    EXPECT_EQ(Settings::getInt("TotalCoins"), 1400);
    EXPECT_EQ(Settings::getFloat("Sound"), 0.5f);
    EXPECT_EQ(Settings::getString("PlayerName"), "Ana");
    EXPECT_FALSE(Settings::hasKey("Gone"));
}

TEST_F(SettingsStore, AWriteSurvivesAKillRightAfterIt) {
    const std::string path = file();
    writeThenGetKilled(path, [] {
        Settings::setInt("MissionCheck", 4);
        Settings::setFloat("Sound", 0.25f);
    });
    // The killed child never closed its connection, so this open has to pick up what it left on
    // disk.
    ASSERT_TRUE(Settings::open(path));
    EXPECT_EQ(Settings::getInt("MissionCheck"), 4);
    EXPECT_EQ(Settings::getFloat("Sound"), 0.25f);
    // Recovering after a kill is ordinary: it counts as no damage and logs nothing.
    EXPECT_TRUE(log_.lines().empty());
}

int gFileWrites = 0;
// The probe is told the name of each point it passes; only "write" counts, and the comparison adds
// 0 or 1.
void countFileWrite(const char* point) { gFileWrites += std::string_view(point) == "write"; }

TEST_F(SettingsStore, RewritingTheStoredValueTouchesNoFileButAnyOtherBitsAreWritten) {
    ASSERT_TRUE(Settings::open(file()));
    Settings::setInt("Coins", 500);
    Settings::setFloat("Sound", 0.0f);
    Settings::setString("Name", "Ann");
    struct Case {
        const char* what;
        std::function<bool()> write;
        int fileWrites;
    };
    // Each row gives the file writes expected. Minus zero equals zero as a number but differs in
    // the sign bit, so it is written. The longer text has the same first three characters before
    // its zero byte. The float has the int's 32 bits, yet the type changes. An absent key must be
    // stored even at 0, or hasKey would stay false.
    const Case cases[] = {
        {"the same int", [] { return Settings::setInt("Coins", 500); }, 0},
        {"the same float", [] { return Settings::setFloat("Sound", 0.0f); }, 0},
        {"the same text", [] { return Settings::setString("Name", "Ann"); }, 0},
        {"minus zero over zero", [] { return Settings::setFloat("Sound", -0.0f); }, 1},
        {"a longer text", [] { return Settings::setString("Name", std::string("Ann\0b", 5)); }, 1},
        {"the int's bits as a float", [] { return Settings::setFloat("Coins", std::bit_cast<float>(500)); }, 1},
        {"a key not stored yet, at its default", [] { return Settings::setInt("Level", 0); }, 1},
    };
    // Installed only after the starting values are stored, so their writes are not counted.
    Settings::setWritePointProbe(countFileWrite);
    for (const Case& c : cases) {
        gFileWrites = 0;
        // A skipped write still returns true, since the store already holds the value asked for.
        EXPECT_TRUE(c.write()) << c.what;
        EXPECT_EQ(gFileWrites, c.fileWrites) << c.what;
    }
    Settings::setWritePointProbe(nullptr);
    Settings::close();
    // After reopening, the values written by the last four rows must come from the file.
    ASSERT_TRUE(Settings::open(file()));
    EXPECT_EQ(std::bit_cast<uint32_t>(Settings::getFloat("Sound")), std::bit_cast<uint32_t>(-0.0f));
    EXPECT_EQ(Settings::getString("Name"), std::string("Ann\0b", 5));
    EXPECT_EQ(Settings::getFloat("Coins"), std::bit_cast<float>(500));
    EXPECT_TRUE(Settings::hasKey("Level"));
}

TEST_F(SettingsStore, DeleteKeyRemovesOneEntryAndDeleteAllEveryEntryForGood) {
    ASSERT_TRUE(Settings::open(file()));
    Settings::setInt("R2_Buy", 1);
    Settings::setInt("R3_Buy", 1);
    Settings::setString("PlayerName", "Test");
    Settings::deleteKey("R2_Buy");
    // Deleting a key that was never written is allowed and leaves the other entries alone.
    Settings::deleteKey("NeverWritten");
    EXPECT_FALSE(Settings::hasKey("R2_Buy"));
    EXPECT_EQ(Settings::getInt("R2_Buy", -1), -1);

    // The deletion must have reached the file, not just the open store.
    Settings::close();
    ASSERT_TRUE(Settings::open(file()));
    EXPECT_FALSE(Settings::hasKey("R2_Buy"));
    EXPECT_EQ(Settings::getInt("R3_Buy"), 1);

    Settings::deleteAll();
    Settings::close();
    ASSERT_TRUE(Settings::open(file()));
    EXPECT_FALSE(Settings::hasKey("R3_Buy"));
    EXPECT_FALSE(Settings::hasKey("PlayerName"));
    Settings::setInt("R3_Buy", 1);  // still writable after a delete-all
    EXPECT_EQ(Settings::getInt("R3_Buy"), 1);
}

// --- files that are not a readable store ------------------------------------------------------

/// Writes the given SQL into a fresh SQLite file (a database that is not ours).
void makeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

/// A closed store of ours with enough entries to fill many pages.
void makeStoreWithManyPages(const std::string& path) {
    ASSERT_TRUE(Settings::open(path));
    // 200 texts of 200 characters make 40000 bytes, well beyond the three 4096-byte pages checked
    // below, so cutting the file to two pages is sure to lose data.
    for (int i = 0; i < 200; ++i) Settings::setString("k" + std::to_string(i), std::string(200, char('a' + i % 26)));
    Settings::close();
    ASSERT_GT(fs::file_size(path), 3 * 4096u);
}

/// The same, cut off after its first two pages, with no good copy of it kept.
void makeTruncatedStore(const std::string& path) {
    makeStoreWithManyPages(path);
    // Closing the store leaves a good copy beside it; with that copy present, opening the cut file
    // would restore it instead of starting empty.
    fs::remove(path + ".last-good");
    // The first page keeps the SQLite header, so the file still looks like a database and the
    // damage shows only when its content is examined.
    fs::resize_file(path, 2 * 4096);
}

// One kind of unreadable file: a name used in the test's title and a function that creates the
// file at the given path.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// GoogleTest finds this by argument lookup and prints the name instead of the object's raw bytes.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class UnreadableFile : public SettingsStore, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableFile, IsMovedAsideUntouchedLoggedOnceAndReplacedByAnEmptyStore) {
    const std::string path = file();
    GetParam().make(path);
    // Taken before the store sees the file, so that any change made while examining it would show.
    const std::string original = bytesOf(path);
    hr::Log::clear();

    // False means that the existing file could not be used; the store is open all the same, on a
    // new file at the same path.
    EXPECT_FALSE(Settings::open(path));

    EXPECT_EQ(bytesOf(path + ".bad-1"), original);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, hr::LogLevel::Error);
    EXPECT_NE(log_.lines()[0].text.find(path + ".bad-1"), std::string::npos) << log_.lines()[0].text;
    EXPECT_EQ(Settings::path(), path);
    // "k0" is a key of the truncated store and "score" a column of the foreign database; neither
    // may show up as a setting.
    EXPECT_FALSE(Settings::hasKey("k0"));
    EXPECT_FALSE(Settings::hasKey("score"));

    Settings::setInt("TotalCoins", 600);
    Settings::close();
    EXPECT_TRUE(Settings::open(path));
    EXPECT_EQ(Settings::getInt("TotalCoins"), 600);
    // The replacement is a sound file, so opening it again adds no second error and moves nothing.
    EXPECT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(bytesOf(path + ".bad-1"), original);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, UnreadableFile,
    ::testing::Values(BadFile{"GarbageBytes",
                              [](const std::string& p) {
                                  std::string junk;
                                  // A fixed formula gives the same bytes on each run, starting 11,
                                  // 48, 85, which is not how a SQLite header starts.
                                  for (int i = 0; i < 5000; ++i) junk += char((i * 37 + 11) & 0xff);
                                  ASSERT_TRUE(hr::files::writeFileAtomic(p, junk));
                              }},
                      BadFile{
                          "ForeignDatabase",
                          [](const std::string& p) {
                              // A sound SQLite database, so the test of being readable is not
                              // enough: it has no settings table.
                              makeDatabase(
                                  p,
                                  "CREATE TABLE scores(name TEXT, score INTEGER); INSERT INTO scores VALUES('a', 1);");
                          }},
                      BadFile{"SettingsTableOfAnotherShape",
                              [](const std::string& p) {
                                  // The table's name fits but its columns do not, so the store has
                                  // to look at the table's shape.
                                  makeDatabase(p,
                                               "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT);"
                                               "INSERT INTO settings VALUES('TotalCoins', 'lots');");
                              }},
                      BadFile{"TruncatedStore", [](const std::string& p) { makeTruncatedStore(p); }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(SettingsStore, ASecondUnreadableFileTakesTheNextFreeBadName) {
    const std::string path = file();
    ASSERT_TRUE(hr::files::writeFileAtomic(path, std::string(3000, 'A')));
    EXPECT_FALSE(Settings::open(path));
    // Closed first, so that the file is not replaced under an open connection.
    Settings::close();

    ASSERT_TRUE(hr::files::writeFileAtomic(path, std::string(3000, 'B')));
    hr::Log::clear();
    EXPECT_FALSE(Settings::open(path));

    // The first file set aside keeps its name and content; the second one takes number 2.
    EXPECT_EQ(bytesOf(path + ".bad-1"), std::string(3000, 'A'));
    EXPECT_EQ(bytesOf(path + ".bad-2"), std::string(3000, 'B'));
    EXPECT_EQ(log_.count("settings store: \"" + path + "\" was unreadable (file is not a database); moved it to \"" +
                         path + ".bad-2\" and started with empty settings"),
              1);
    // Together with the count above, this makes the expected message the only line logged.
    EXPECT_EQ(log_.lines().size(), 1u);
}

TEST_F(SettingsStore, AMovedAsideFileTakesItsWriteAheadLogWithIt) {
    // A killed writer leaves its last entry in the write-ahead log only; then the main file is cut
    // short. The log belongs with the damaged file (it holds the newest entries), not with the new store.
    const std::string path = file();
    makeStoreWithManyPages(path);
    writeThenGetKilled(path, [] { Settings::setInt("TotalCoins", 999); });
    ASSERT_TRUE(fs::exists(path + "-wal"));
    // Read before the store is opened, since opening a database can move its log's content into
    // the main file and remove the log.
    const std::string wal = bytesOf(path + "-wal");
    fs::resize_file(path, 2 * 4096);
    fs::remove(path + ".last-good");  // nothing to restore: the new store starts empty

    EXPECT_FALSE(Settings::open(path));
    // SQLite looks for a log under the database's name plus "-wal", so this name keeps the damaged
    // file and its log a pair.
    EXPECT_EQ(bytesOf(path + ".bad-1-wal"), wal);
    EXPECT_FALSE(Settings::hasKey("TotalCoins"));
    EXPECT_FALSE(Settings::hasKey("k0"));
}

/// `bytes` random bytes (a fixed seed), as a disk error or a stray write would leave a file.
std::string randomBytes(size_t bytes) {
    // With the seed fixed, two calls of the same size give the same bytes, so a test can build the
    // expected content again instead of keeping it.
    std::mt19937 random(28);
    std::string out(bytes, '\0');
    for (char& c : out) c = char(random() & 0xff);
    return out;
}

TEST_F(SettingsStore, ADamagedFileIsReplacedByItsLastGoodCopyAndKeptAside) {
    const std::string path = file();
    ASSERT_TRUE(Settings::open(path));
    Settings::setInt("TotalCoins", 1200);
    Settings::setInt("MissionCheck", 5);
    // A clean close is what leaves the good copy, here with 1200 and 5, that the next open falls
    // back on.
    Settings::close();
    const std::string junk = randomBytes(8192);
    ASSERT_TRUE(hr::files::writeFileAtomic(path, junk));
    hr::Log::clear();

    // Still false although the settings come back, because the file that stood there was not
    // usable; recovery() tells the two outcomes apart.
    EXPECT_FALSE(Settings::open(path));
    EXPECT_EQ(Settings::getInt("TotalCoins"), 1200);
    EXPECT_EQ(Settings::getInt("MissionCheck"), 5);
    EXPECT_EQ(bytesOf(path + ".bad-1"), junk);
    const Settings::Recovery& r = Settings::recovery();
    EXPECT_TRUE(r.damaged && r.restored);
    EXPECT_EQ(r.keptAs, path + ".bad-1");
    // The time varies from run to run, so only its length is checked, and the log text below is
    // matched up to the point where the time follows.
    EXPECT_EQ(r.copyTime.size(), 16u) << r.copyTime;
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].text.find("moved it to \"" + path + ".bad-1\" and restored the last good copy, of "),
              std::string::npos)
        << log_.lines()[0].text;
    EXPECT_EQ(Settings::problem(), "");

    // The restored file is the save from now on.
    Settings::setInt("TotalCoins", 1300);
    Settings::close();
    EXPECT_TRUE(Settings::open(path));
    EXPECT_EQ(Settings::getInt("TotalCoins"), 1300);
    // recovery() describes the latest open, so the earlier damage is no longer reported.
    EXPECT_FALSE(Settings::recovery().damaged);
}

TEST_F(SettingsStore, ASoundFileIsNeverReplacedByAnOlderCopyAndADamagedCopyIsNotRestored) {
    const std::string path = file();
    ASSERT_TRUE(Settings::open(path));
    Settings::setInt("TotalCoins", 1200);
    Settings::close();  // the copy holds 1200
    // A run killed after a newer save: the file holds 1500, the copy still 1200.
    writeThenGetKilled(path, [] { Settings::setInt("TotalCoins", 1500); });
    EXPECT_TRUE(Settings::open(path));
    // Getting 1200 here would mean that the older copy had replaced a file that was merely not
    // closed.
    EXPECT_EQ(Settings::getInt("TotalCoins"), 1500);
    Settings::close();

    // Both damaged: the copy is refused and kept, the store starts empty.
    ASSERT_TRUE(hr::files::writeFileAtomic(path, randomBytes(4096)));
    ASSERT_TRUE(hr::files::writeFileAtomic(path + ".last-good", randomBytes(4096)));
    EXPECT_FALSE(Settings::open(path));
    EXPECT_FALSE(Settings::hasKey("TotalCoins"));
    EXPECT_TRUE(Settings::recovery().damaged);
    EXPECT_FALSE(Settings::recovery().restored);
    // The refused copy is not overwritten by the empty store that was started in its place.
    EXPECT_EQ(bytesOf(path + ".last-good"), randomBytes(4096));
}

// Something other than a file where the save should be: refused at once, with the reason, and left
// as it is (a link is not followed, a pipe not waited on).
struct NotAFile {
    const char* name;
    const char* where;  ///< the companion taken by it ("" the save itself)
    std::function<void(const std::string& at, const std::string& elsewhere)> make;
};
void PrintTo(const NotAFile& n, std::ostream* os) { *os << n.name; }
class NotARegularFile : public SettingsStore, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotARegularFile, IsRefusedWithAClearErrorAndLeftUntouched) {
    const std::string path = file(), elsewhere = file("elsewhere.db");
    // A sound store elsewhere serves as the target of the links: followed by mistake, it would
    // open without trouble and be changed.
    ASSERT_TRUE(Settings::open(elsewhere));
    Settings::setInt("TotalCoins", 77);
    Settings::close();
    const std::string before = bytesOf(elsewhere);
    GetParam().make(path + GetParam().where, elsewhere);
    hr::Log::clear();

    EXPECT_FALSE(Settings::open(path));
    // The same reason is given whether the save itself or its write-ahead log is the odd one.
    EXPECT_EQ(Settings::problem(), "the save file is not a regular file");
    EXPECT_EQ(
        log_.count(
            "settings store: \"" + path + GetParam().where +
            "\" is not a regular file (a link, a pipe or a device); it is left alone and progress cannot be saved"),
        1);
    Settings::setInt("TotalCoins", 5);  // in memory only
    Settings::close();
    // The 5 set above must not have reached the store behind the link.
    EXPECT_EQ(bytesOf(elsewhere), before);
    // symlink_status looks at the link itself; status would follow it and report the regular file
    // it points to.
    EXPECT_TRUE(fs::symlink_status(path + GetParam().where).type() != fs::file_type::regular);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NotARegularFile,
    ::testing::Values(
        NotAFile{"SymbolicLink", "", [](const std::string& at, const std::string& e) { fs::create_symlink(e, at); }},
        NotAFile{"Pipe", "",
                 [](const std::string& at, const std::string&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        NotAFile{"LinkedWriteAheadLog", "-wal",
                 [](const std::string& at, const std::string& e) { fs::create_symlink(e, at); }}),
    [](const ::testing::TestParamInfo<NotAFile>& info) { return std::string(info.param.name); });

TEST_F(SettingsStore, AnInnerTransactionJoinsTheOuterOneWhichAloneCommits) {
    writeThenGetKilled(file(), [] {
        // Made with new and never deleted, so its destructor cannot end the transaction before the
        // kill.
        new Settings::Transaction;  // the outer scope, still open when the child is killed
        Settings::setInt("TotalCoins", 500);
        {
            Settings::Transaction inner;
            Settings::setInt("R2_Buy", 1);
            // Committing the inner scope succeeds but only hands its write to the outer one, so
            // nothing is in the file for good yet.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_EQ(Settings::getInt("R2_Buy"), 1);  // seen at once, though not yet saved
    });
    ASSERT_TRUE(Settings::open(file()));
    // The outer transaction never committed, so both writes are gone, including the one the inner
    // scope committed.
    EXPECT_FALSE(Settings::hasKey("TotalCoins"));
    EXPECT_FALSE(Settings::hasKey("R2_Buy"));
}

TEST_F(SettingsStore, ATransactionLeftByAnExceptionKeepsNothingAndTheNextOneCommits) {
    ASSERT_TRUE(Settings::open(file()));
    Settings::setInt("TotalCoins", 1500);
    try {
        // No rollback is called: the destructor runs while the exception unwinds the stack and has
        // to undo the write of 500.
        Settings::Transaction purchase;
        Settings::setInt("TotalCoins", 500);
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    // Read through the same open store, so the undo holds at once and not only after reopening.
    EXPECT_EQ(Settings::getInt("TotalCoins"), 1500);
    {
        // This scope ends normally and without a commit() call, which is enough to save both
        // writes together.
        Settings::Transaction purchase;
        Settings::setInt("TotalCoins", 700);
        Settings::setInt("R2_Buy", 1);
    }
    Settings::close();
    ASSERT_TRUE(Settings::open(file()));
    EXPECT_EQ(Settings::getInt("TotalCoins"), 700);
    EXPECT_EQ(Settings::getInt("R2_Buy"), 1);
    EXPECT_EQ(Settings::problem(), "");
}

TEST_F(SettingsStore, AFileThatCannotBeCreatedLeavesAWorkingStoreInMemory) {
    // The folder is missing, and SQLite creates a database file but not the folders above it.
    const std::string path = file("no-such-dir/settings.db");
    EXPECT_FALSE(Settings::open(path));
    EXPECT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(Settings::path(), "");
    Settings::setInt("Control", 2);
    // The failed open falls back to memory, so settings work for this run without being saved.
    EXPECT_EQ(Settings::getInt("Control"), 2);
    // The store must not create the missing folder either, at the open or at the later write.
    EXPECT_FALSE(fs::exists(file("no-such-dir")));
}

}  // namespace
