// The settings store on SQLite.
//
// File layout: one table,
//     settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID
// where `type` is 1 (int), 2 (float) or 3 (string). `value` has no declared type, so SQLite keeps
// whatever we bind exactly as bound (a declared type would give it an affinity that turns the
// string "1e3" into a number). Ints are stored as integers, strings as text, and floats as their
// 32-bit pattern in an integer: SQLite's REAL is a double that turns NaN into NULL and may store
// -0.0 as 0, and saved values must read back bit for bit.
//
// Durability: write-ahead log with synchronous=FULL. Each write is one auto-committed statement;
// when it returns, its frame is in the WAL and fsync'd, so neither a killed process nor a power
// cut loses it. WAL needs one fsync per commit where a rollback journal needs two or three (journal,
// database, directory), which is what keeps small writes cheap on a phone's flash. Readers never
// wait on the writer either, though the game has only one connection.
//
// Transactions: BEGIN IMMEDIATE takes the write lock at the start of the group, its statements
// change only the page cache, and the one COMMIT writes and fsyncs the group's WAL frames, so a kill
// anywhere before the commit's fsync leaves none of them. The group's writes are also kept in a
// list until the commit, for the fall-back below.
//
// Falling back: when a write or a commit fails (disk full, file made read-only under us), the store
// copies what the file holds into an in-memory database, replays the writes of the failed group or
// statement there and carries on in memory; every later write reports false and problem() names the
// cause. A file that can be read but not written (read-only folder) is copied into memory the same
// way at open, so the player still sees the saved progress.
//
// An unreadable file is never written to: the open path first only reads (integrity check, table
// shape) and only after that switches the journal mode or creates the table. A rejected file is
// renamed to "<name>.bad-N" together with its WAL and rollback journal (so the pieces stay together
// and a stale WAL cannot replay old pages into the fresh store that replaces it).

#include "platform/core/settings.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/process_statics.h"
#include "platform/core/settings_files.h"

namespace hr {
namespace {

using namespace settings_files;

enum class Kind : int { Int = 1, Float = 2, String = 3 };

constexpr int kBusyTimeoutMs = 1000;  // only matters if another process holds the file

Settings::WritePointProbe gProbe = nullptr;
HR_PROCESS_STATIC(gProbe, nullptr);
void probe(const char* point) {
    if (gProbe) gProbe(point);
}

/// One change to the store, kept while its transaction is open so it can be replayed in memory.
struct Change {
    enum class Op { Put, Delete, DeleteAll } op;
    std::string key;
    Kind kind = Kind::Int;
    int64_t number = 0;
    std::string text;
};

bool isUnreadableCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

class Store {
public:
    ~Store() { closeDb(); }

    bool open(const std::string& path) {
        close();
        if (path.empty()) {
            Log::error("settings store: no file name given; keeping the settings in memory");
            return false;
        }
        for (const char* suffix : {"", "-wal", "-journal"}) {
            struct stat st;
            // A folder in the file's place is the ordinary "cannot save" case below.
            if (regularOrAbsent(path + suffix) || (!*suffix && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
                continue;
            problem_ = "the save file is not a regular file";
            Log::error(
                "settings store: \"" + path + suffix +
                "\" is not a regular file (a link, a pipe or a device); it is left alone and progress cannot be saved");
            return false;
        }
        std::string why;
        Verdict v = openFile(path, why);
        if (v == Verdict::Usable) {
            keepGoodCopy();
            return true;
        }
        if (v == Verdict::Failed) {
            // Perhaps it can still be read: the player then keeps seeing the saved progress.
            std::string problem = describeProblem(path, failCode_, failErrno_, why);
            bool seeded = pathExists(path) && !isDirectory(path) && seedFromReadOnly(path);
            problem_ = problem;
            Log::error("settings store: could not open \"" + path + "\" for writing (" + why +
                       "); progress cannot be saved: " + problem_ +
                       (seeded ? "; the saved progress is kept in memory" : "; keeping the settings in memory"));
            return false;
        }
        // Unreadable: move it aside and start again with an empty file at the same path.
        std::string bad = moveAside(path);
        if (bad.empty()) {
            problem_ = "the save file is damaged and could not be moved aside";
            Log::error("settings store: \"" + path + "\" is unreadable (" + why +
                       ") and could not be moved aside; keeping the settings in memory");
            return false;
        }
        std::string why2;
        if (openFile(path, why2) != Verdict::Usable) {
            closeDb();
            problem_ = describeProblem(path, failCode_, failErrno_, why2);
            Log::error("settings store: \"" + path + "\" was unreadable (" + why + "), moved to \"" + bad +
                       "\", and a new store could not be created (" + why2 + "); keeping the settings in memory");
            return false;
        }
        recovery_.damaged = true;
        recovery_.keptAs = bad;
        if (restoreGoodCopy(path)) {
            Log::error("settings store: \"" + path + "\" was unreadable (" + why + "); moved it to \"" + bad +
                       "\" and restored the last good copy, of " + recovery_.copyTime);
            return false;
        }
        Log::error("settings store: \"" + path + "\" was unreadable (" + why + "); moved it to \"" + bad +
                   "\" and started with empty settings");
        return false;
    }

    /// Copies the open file to its last good copy, through a temporary file renamed into place (a
    /// kill leaves the old copy whole). Only a saving store that holds something is copied, and the
    /// copy is checked before it replaces the old one, so damage never replaces a good copy.
    void keepGoodCopy() {
        if (!db_ || path_.empty() || !problem_.empty() || depth_ > 0) return;
        if (queryText("SELECT count(*) FROM settings") == "0") return;
        const std::string copy = goodCopyPath(path_), temp = copy + ".new";
        if (!regularOrAbsent(copy) || !regularOrAbsent(temp)) return;
        ::unlink(temp.c_str());
        sqlite3* to = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
        bool ok = sqlite3_open_v2(temp.c_str(), &to, flags, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_backup* b = sqlite3_backup_init(to, "main", db_, "main");
            ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
            if (b) sqlite3_backup_finish(b);
        }
        // The copy is one plain file: no write-ahead log to leave behind or to lose in a rename.
        if (ok) ok = sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3* mine = db_;
            db_ = to;
            std::string why;
            ok = inspect(why) == Verdict::Usable;
            db_ = mine;
        }
        sqlite3_close(to);
        if (ok) ok = std::rename(temp.c_str(), copy.c_str()) == 0;
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            ::unlink((temp + suffix).c_str());
            ::unlink((copy + suffix).c_str());
        }
        if (!ok) {
            ::unlink(temp.c_str());
            Log::warning("settings store: could not keep a copy of the saved progress beside \"" + path_ + "\"");
        }
    }

    /// Fills the new, empty store at `path` from its last good copy, when that copy is sound.
    bool restoreGoodCopy(const std::string& path) {
        const std::string copy = goodCopyPath(path);
        struct stat st;
        if (::lstat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        sqlite3* from = nullptr;
        bool ok =
            sqlite3_open_v2(copy.c_str(), &from, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                            nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3* mine = db_;
            db_ = from;
            std::string why;
            ok = inspect(why) == Verdict::Usable;
            db_ = mine;
        }
        if (ok) {
            sqlite3_backup* b = sqlite3_backup_init(db_, "main", from, "main");
            ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
            if (b) sqlite3_backup_finish(b);
        }
        sqlite3_close(from);
        if (!ok) {
            Log::warning("settings store: the last good copy \"" + copy + "\" could not be restored");
            return false;
        }
        recovery_.restored = true;
        recovery_.copyTime = fileTime(copy);
        return true;
    }

    void close() {
        if (db_ && !sqlite3_get_autocommit(db_)) exec("ROLLBACK");
        depth_ = 0;
        keepGoodCopy();
        closeDb();
        problem_.clear();
        recovery_ = {};
        pending_.clear();
        depth_ = 0;
    }
    const std::string& path() const { return path_; }

    /// Reads `key` when it is stored with type `kind`; the statement is left on its row for the
    /// caller to read column 0 and must be handed to done().
    sqlite3_stmt* find(std::string_view key, Kind kind) {
        if (!ready()) return nullptr;
        bindKey(get_, key);
        int rc = sqlite3_step(get_);
        if (rc == SQLITE_ROW && sqlite3_column_int(get_, 0) == int(kind)) return get_;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) report("read", key);
        done(get_);
        return nullptr;
    }
    static void done(sqlite3_stmt* s) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }

    bool put(std::string_view key, Kind kind, int64_t number) {
        return change({Change::Op::Put, std::string(key), kind, number, {}});
    }
    bool put(std::string_view key, std::string_view text) {
        return change({Change::Op::Put, std::string(key), Kind::String, 0, std::string(text)});
    }
    bool remove(std::string_view key) { return change({Change::Op::Delete, std::string(key), Kind::Int, 0, {}}); }
    bool removeAll() { return change({Change::Op::DeleteAll, {}, Kind::Int, 0, {}}); }

    const std::string& problem() const { return problem_; }
    const Settings::Recovery& recovery() const { return recovery_; }

    void begin() {
        if (depth_++ > 0 || !ready()) return;
        if (!exec("BEGIN IMMEDIATE")) {
            // Without the lock the group's writes still go together, into memory.
            fallBack(
                describeProblem(path_, sqlite3_extended_errcode(db_), sqlite3_system_errno(db_), sqlite3_errmsg(db_)));
        }
    }

    /// Ends one scope; the outermost commits (or, when `keep` is false, rolls back). True when the
    /// group is saved, or will be by the outer scope.
    bool end(bool keep) {
        if (depth_ == 0) return problem_.empty();
        if (--depth_ > 0) return problem_.empty();
        if (!db_) {
            pending_.clear();
            return false;
        }
        if (!keep) {
            if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
            pending_.clear();
            return problem_.empty();
        }
        if (!sqlite3_get_autocommit(db_)) {
            probe("commit");
            if (!exec("COMMIT")) {
                std::string why = describeProblem(path_, sqlite3_extended_errcode(db_), sqlite3_system_errno(db_),
                                                  sqlite3_errmsg(db_));
                ++depth_;  // replay the group inside a transaction of the memory store
                fallBack(why);
                --depth_;
                exec("COMMIT");
            }
        }
        pending_.clear();
        return problem_.empty();
    }

    bool has(std::string_view key) {
        if (!ready()) return false;
        bindKey(has_, key);
        int rc = sqlite3_step(has_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) report("read", key);
        done(has_);
        return rc == SQLITE_ROW;
    }

private:
    /// Applies one change: to the file while it takes writes, else (after falling back) in memory.
    bool change(Change c) {
        if (!ready()) return false;
        // Writing back what is stored already changes nothing in the file, so it costs no commit
        // (the game rewrites unchanged values on every start).
        if (c.op == Change::Op::Put && holds(c)) return problem_.empty();
        if (depth_ > 0) pending_.push_back(c);
        if (!path_.empty()) probe("write");
        if (apply(c)) return problem_.empty();
        if (path_.empty()) {
            report(c);  // the in-memory store itself failed (out of memory): nothing to fall back to
            return false;
        }
        std::string why =
            describeProblem(path_, sqlite3_extended_errcode(db_), sqlite3_system_errno(db_), sqlite3_errmsg(db_));
        report(c);
        bool inGroup = depth_ > 0;
        fallBack(why);
        if (!inGroup) apply(c);  // a group's writes, this one included, were replayed by fallBack
        return false;
    }

    /// Whether the key is stored with exactly this type and value (floats by their bit pattern).
    bool holds(const Change& c) {
        sqlite3_stmt* s = find(c.key, c.kind);
        if (!s) return false;
        bool same = false;
        if (c.kind == Kind::String) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            same = sqlite3_column_type(s, 1) == SQLITE_TEXT && text &&
                   std::string_view(text, size_t(sqlite3_column_bytes(s, 1))) == c.text;
        } else {
            same = sqlite3_column_type(s, 1) == SQLITE_INTEGER && sqlite3_column_int64(s, 1) == c.number;
        }
        done(s);
        return same;
    }

    bool apply(const Change& c) {
        sqlite3_stmt* s = nullptr;
        switch (c.op) {
            case Change::Op::Put:
                s = put_;
                bindKey(s, c.key);
                sqlite3_bind_int(s, 2, int(c.kind));
                if (c.kind == Kind::String)
                    bindText(s, 3, c.text);
                else
                    sqlite3_bind_int64(s, 3, c.number);
                break;
            case Change::Op::Delete:
                s = del_;
                bindKey(s, c.key);
                break;
            case Change::Op::DeleteAll:
                s = delAll_;
                break;
        }
        int rc = sqlite3_step(s);
        done(s);
        return rc == SQLITE_DONE;
    }

    void report(const Change& c) {
        const char* what = c.op == Change::Op::Put ? "write" : "delete";
        report(what, c.op == Change::Op::DeleteAll ? std::string_view("every key") : std::string_view(c.key));
    }

    /// Carries on in memory from what the file holds now: the saved state, without the failed group
    /// (rolled back) or statement, which are then replayed on top.
    void fallBack(const std::string& why) {
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
        const std::string file = path_;
        sqlite3* old = detachDb();
        std::string whyMemory;
        if (openFile(":memory:", whyMemory) != Verdict::Usable) {
            Log::error("settings store: could not create the in-memory store (" + whyMemory + ")");
        } else if (!copyFrom(old)) {
            Log::error("settings store: could not copy \"" + file + "\" into memory; the saved progress is not shown");
        }
        sqlite3_db_config(old, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(old);
        problem_ = why;
        Log::error("settings store: progress can no longer be saved to \"" + file + "\" (" + why +
                   "); this run carries on in memory");
        if (!db_) return;
        if (depth_ > 0) {
            exec("BEGIN");
            for (const Change& c : pending_) apply(c);
        }
    }

    /// Replaces the (in-memory) contents with those of `from`.
    bool copyFrom(sqlite3* from) {
        sqlite3_backup* b = sqlite3_backup_init(db_, "main", from, "main");
        if (!b) return false;
        int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        return rc == SQLITE_DONE;
    }

    /// Opens `path` only to read and copies it into memory. Tries a plain read-only open first (which
    /// sees a pending WAL), then an immutable one for a folder where not even the WAL index can be
    /// made.
    bool seedFromReadOnly(const std::string& path) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            sqlite3* ro = nullptr;
            std::string name = attempt == 0 ? path : uriPath(path) + "?immutable=1";
            int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW |
                        (attempt == 0 ? 0 : SQLITE_OPEN_URI);
            bool ok = sqlite3_open_v2(name.c_str(), &ro, flags, nullptr) == SQLITE_OK;
            if (ok) {
                sqlite3* mine = db_;
                db_ = ro;
                std::string why;
                ok = inspect(why) == Verdict::Usable;
                db_ = mine;
            }
            if (ok) {
                std::string whyMemory;
                ok = openFile(":memory:", whyMemory) == Verdict::Usable && copyFrom(ro);
                if (!ok) closeDb();
            }
            sqlite3_close(ro);
            if (ok) return true;
        }
        return false;
    }

    enum class Verdict { Usable, Unreadable, Failed };

    /// Opens the in-memory store on first use after close() (or before any open()).
    bool ready() {
        if (db_) return true;
        std::string why;
        if (openFile(":memory:", why) == Verdict::Usable) {
            path_.clear();
            return true;
        }
        Log::error("settings store: could not create the in-memory store (" + why + ")");
        return false;
    }

    Verdict openFile(const std::string& path, std::string& why) {
        closeDb();
        failCode_ = SQLITE_OK;
        failErrno_ = 0;
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
        int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            failCode_ = db_ ? sqlite3_extended_errcode(db_) : rc;
            failErrno_ = db_ ? sqlite3_system_errno(db_) : 0;
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            closeDb();
            return Verdict::Failed;
        }
        if (sqlite3_db_readonly(db_, "main") == 1) {
            // SQLite falls back to reading a write-protected file: we would only find out at the
            // first write.
            failCode_ = SQLITE_READONLY;
            why = "the file is read-only";
            closeDb();
            return Verdict::Failed;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // Temporary tables and indices stay in memory: phones give no writable temp directory.
        exec("PRAGMA temp_store=MEMORY");

        Verdict v = inspect(why);
        if (v != Verdict::Usable) {
            // Leave a rejected file exactly as found: no checkpoint of its WAL on close.
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            closeDb();
            return v;
        }
        if (path != ":memory:") {
            std::string mode = queryText("PRAGMA journal_mode=WAL");
            if (mode != "wal") Log::warning("settings store: write-ahead log unavailable, using journal mode " + mode);
        }
        if (!exec("PRAGMA synchronous=FULL") ||
            !exec("CREATE TABLE IF NOT EXISTS settings("
                  "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID") ||
            !prepare("SELECT type, value FROM settings WHERE key = ?1", &get_) ||
            !prepare("INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)", &put_) ||
            !prepare("SELECT 1 FROM settings WHERE key = ?1", &has_) ||
            !prepare("DELETE FROM settings WHERE key = ?1", &del_) || !prepare("DELETE FROM settings", &delAll_)) {
            int code = sqlite3_extended_errcode(db_);
            failCode_ = code;
            failErrno_ = sqlite3_system_errno(db_);
            why = sqlite3_errmsg(db_);
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            closeDb();
            return isUnreadableCode(code) ? Verdict::Unreadable : Verdict::Failed;
        }
        path_ = path == ":memory:" ? std::string() : path;
        return Verdict::Usable;
    }

    /// Decides, by reading only, whether the open file is ours, empty, or something we must not
    /// touch: not a database, damaged (quick_check walks every page, so a cut-off file shows), or
    /// a database of someone else's shape.
    Verdict inspect(std::string& why) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        std::string result;
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            result = t ? reinterpret_cast<const char*>(t) : "";
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_ROW) {
            why = sqlite3_errmsg(db_);
            failCode_ = sqlite3_extended_errcode(db_);
            failErrno_ = sqlite3_system_errno(db_);
            return isUnreadableCode(failCode_) ? Verdict::Unreadable : Verdict::Failed;
        }
        if (result != "ok") {
            why = "damaged: " + result;
            return Verdict::Unreadable;
        }

        if (queryText("SELECT count(*) FROM sqlite_master") == "0") return Verdict::Usable;  // new, empty file

        struct Column {
            const char* name;
            const char* type;
            int pk;
        };
        static constexpr Column kShape[] = {{"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"value", "", 0}};
        rc = sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info('settings') ORDER BY cid", -1, &s,
                                nullptr);
        size_t n = 0;
        bool same = rc == SQLITE_OK;
        while (same && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            auto text = [&](int i) {
                const unsigned char* t = sqlite3_column_text(s, i);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            same = n < std::size(kShape) && text(0) == kShape[n].name && text(1) == kShape[n].type &&
                   sqlite3_column_int(s, 2) == kShape[n].pk;
            ++n;
        }
        sqlite3_finalize(s);
        if (same && rc != SQLITE_DONE) {
            why = sqlite3_errmsg(db_);
            return isUnreadableCode(sqlite3_extended_errcode(db_)) ? Verdict::Unreadable : Verdict::Failed;
        }
        if (!same || n != std::size(kShape)) {
            why = n == 0 ? "a database without a settings table" : "a settings table of another shape";
            return Verdict::Unreadable;
        }
        return Verdict::Usable;
    }

    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    std::string queryText(const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            if (t) out = reinterpret_cast<const char*>(t);
        }
        sqlite3_finalize(s);
        return out;
    }

    bool prepare(const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    }

    /// Static binding: the statement is reset and its bindings cleared before `text` goes away.
    /// An empty view may have no data pointer, which SQLite would bind as NULL rather than "".
    static void bindText(sqlite3_stmt* s, int index, std::string_view text) {
        sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    static void bindKey(sqlite3_stmt* s, std::string_view key) { bindText(s, 1, key); }

    void report(const char* what, std::string_view key) {
        Log::error(std::string("settings store: could not ") + what + " \"" + std::string(key) + "\" (" +
                   sqlite3_errmsg(db_) + ")");
    }

    /// Finalizes the statements and hands the open connection over to the caller.
    sqlite3* detachDb() {
        for (sqlite3_stmt** s : {&get_, &put_, &has_, &del_, &delAll_}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        sqlite3* db = db_;
        db_ = nullptr;
        path_.clear();
        return db;
    }

    void closeDb() {
        if (sqlite3* db = detachDb()) sqlite3_close(db);
    }

    sqlite3* db_ = nullptr;
    int failCode_ = SQLITE_OK;     // SQLite's code for the last failed open
    int failErrno_ = 0;            // and the system's
    std::string problem_;          // why nothing is saved ("" while it is)
    Settings::Recovery recovery_;  // what the last open did about an unreadable file
    int depth_ = 0;                // nesting of open transactions
    std::vector<Change> pending_;  // the open transaction's changes, for a replay in memory
    std::string path_;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* delAll_ = nullptr;
};

Store& store() {
    static Store s;
    return s;
}
// Each test starts from a closed store (empty, in memory) and must leave no file open behind it.
HR_PROCESS_STATIC_WITH(
    Settings_store, [] { store().close(); }, [] { return store().path().empty() && store().problem().empty(); });

}  // namespace

bool Settings::open(const std::string& path) { return store().open(path); }
bool Settings::openDefault() { return store().open(files::dataPath("settings.db")); }
void Settings::close() { store().close(); }
const std::string& Settings::path() { return store().path(); }

int Settings::getInt(std::string_view key, int fallback) {
    sqlite3_stmt* s = store().find(key, Kind::Int);
    if (!s) return fallback;
    int64_t v = sqlite3_column_int64(s, 1);
    bool fits = sqlite3_column_type(s, 1) == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max();
    Store::done(s);
    return fits ? int(v) : fallback;
}

float Settings::getFloat(std::string_view key, float fallback) {
    sqlite3_stmt* s = store().find(key, Kind::Float);
    if (!s) return fallback;
    int64_t v = sqlite3_column_int64(s, 1);
    bool fits = sqlite3_column_type(s, 1) == SQLITE_INTEGER && v >= 0 && v <= std::numeric_limits<uint32_t>::max();
    Store::done(s);
    return fits ? std::bit_cast<float>(uint32_t(v)) : fallback;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) {
    sqlite3_stmt* s = store().find(key, Kind::String);
    if (!s) return std::string(fallback);
    std::string out(fallback);
    if (sqlite3_column_type(s, 1) == SQLITE_TEXT) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        out.assign(t ? t : "", size_t(sqlite3_column_bytes(s, 1)));
    }
    Store::done(s);
    return out;
}

bool Settings::setInt(std::string_view key, int value) { return store().put(key, Kind::Int, value); }
bool Settings::setFloat(std::string_view key, float value) {
    return store().put(key, Kind::Float, int64_t(std::bit_cast<uint32_t>(value)));
}
bool Settings::setString(std::string_view key, std::string_view value) { return store().put(key, value); }
bool Settings::hasKey(std::string_view key) { return store().has(key); }
bool Settings::deleteKey(std::string_view key) { return store().remove(key); }
bool Settings::deleteAll() { return store().removeAll(); }
const std::string& Settings::problem() { return store().problem(); }
const Settings::Recovery& Settings::recovery() { return store().recovery(); }
void Settings::setWritePointProbe(WritePointProbe p) { gProbe = p; }

Settings::Transaction::Transaction() : exceptions_(std::uncaught_exceptions()) { store().begin(); }
Settings::Transaction::~Transaction() {
    if (open_) store().end(std::uncaught_exceptions() == exceptions_);
}
bool Settings::Transaction::commit() {
    if (!open_) return store().problem().empty();
    open_ = false;
    return store().end(true);
}

}  // namespace hr
