#include "platform/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Stored in the `kind` column; part of the file format.
enum Kind : int { KindInt = 0, KindFloat = 1, KindString = 2 };

// IF NOT EXISTS: two copies racing at first start must not fail over who made it.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr std::array<const char*, 3> kColumns = {"key", "kind", "value"};

// sqlite3_bind_text treats a null pointer as SQL NULL; an empty string_view may have one.
const char* TextOrEmpty(std::string_view text) { return text.data() ? text.data() : ""; }

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void RenameIfPresent(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
}

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A file path as an SQLite URI: every byte outside the unreserved set is percent-encoded, so a
// '?', '#' or '%' in a directory name stays part of the path instead of becoming a parameter.
std::string FileUri(const std::filesystem::path& path, const char* parameters) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + parameters;
}

bool FitsInt32(sqlite3_int64 v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Out of space (a full disk, a quota, a file size limit), which passes once space is freed.
bool IsSpaceError(sqlite3* db) {
    const int error = sqlite3_system_errno(db);
    return (sqlite3_errcode(db) & 0xff) == SQLITE_FULL || error == ENOSPC || error == EDQUOT || error == EFBIG;
}

bool QuickCheckOk(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        ok = text && std::string_view(text) == "ok";
    }
    sqlite3_finalize(check);
    return ok;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path file_) : file(std::move(file_)) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string problem;
    const LockResult lock = AcquireLock(problem);
    if (lock == LockResult::InUse) return;

    // Without the lock a second copy could write over this one's progress: such a store is only
    // read, like any other store that cannot be written.
    OpenResult result = lock == LockResult::Locked ? TryOpen(problem) : OpenResult::Unavailable;
    if (result == OpenResult::Damaged) {
        // Keep what can still be read before the file goes aside; it is newer than the backup.
        const std::vector<SalvagedRow> salvaged = SalvageRows();
        Close();
        if (MoveAside(problem)) {
            const bool restored = RestoreBackup();
            result = TryOpen(problem);
            if (result == OpenResult::Ok) {
                ApplySalvage(salvaged);
                if (restored || !salvaged.empty())
                    Log::Warning("Prefs: restored " +
                                 std::string(restored ? "the last backup" : "no backup (none was usable)") + " and " +
                                 std::to_string(salvaged.size()) + " row(s) still readable in the damaged file");
            }
        } else {
            result = OpenResult::Unavailable;
        }
    }
    if (result == OpenResult::Unavailable && lock == LockResult::Locked && db && IsSpaceError(db)) {
        // A full disk is not a read-only one: show what is saved, keep playing in memory, and
        // open for writing as soon as space returns (retried like a failed commit).
        Close();
        std::string ignored;
        if (OpenReadOnly(ignored)) Close();  // fills the cache with what the file holds, if anything
        reopenPending = true;
        needsResync = true;
        failureReported = true;
        Log::Error("Prefs: the store '" + file.string() + "' cannot be opened for writing (" + problem +
                   "); keeping this session's values in memory and retrying until there is space");
        return;
    }
    if (result != OpenResult::Ok) {
        Close();
        std::string readOnlyProblem;
        if (OpenReadOnly(readOnlyProblem)) {
            status_ = Status::ReadOnly;
            // SQLite's words ("attempt to write a readonly database") mean little to a player.
            const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
            problem_ = access(folder.c_str(), W_OK) != 0                           ? "the save folder '" + folder + "' is read-only"
                       : lock == LockResult::Unavailable                               ? problem
                       : access(file.c_str(), W_OK) != 0 ? "the save file is read-only"
                                                         : problem;
            Log::Error("Prefs: the store '" + file.string() + "' can be read but not written (" + problem_ +
                       "); the saved progress is shown, but nothing of this session can be saved");
            return;
        }
        cache.Clear();
        status_ = Status::MemoryOnly;
        problem_ = problem;
        Log::Error("Prefs: cannot use the store '" + file.string() + "' (" + problem +
                   "); this session's settings and progress stay in memory only");
    }
}

SqlitePrefs::~SqlitePrefs() {
    Flush();
    Close();
    ReleaseLock();
}

std::filesystem::path SqlitePrefs::backupPath() const {
    std::filesystem::path p = file;
    p += ".backup";
    return p;
}

SqlitePrefs::LockResult SqlitePrefs::AcquireLock(std::string& problem) {
    std::string lockPath = file.string() + ".lock";
    lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd < 0) {
        // A directory in the way, a lock file another user left read-only, a read-only folder:
        // no lock means no writing, never writing unlocked.
        const std::string reason = std::strerror(errno);
        problem = "its lock file cannot be opened (" + reason + ")";
        Log::Warning("Prefs: the lock file '" + lockPath + "' cannot be opened (" + reason +
                     "); the save is opened read-only so that two copies of the game cannot overwrite each other");
        return LockResult::Unavailable;
    }
    if (flock(lockFd, LOCK_EX | LOCK_NB) == 0) return LockResult::Locked;
    const int error = errno;
    close(lockFd);
    lockFd = -1;
    status_ = Status::InUse;
    problem_ = error == EWOULDBLOCK ? "another copy of the game is using it" : std::strerror(error);
    Log::Error("Prefs: the save in '" + file.parent_path().string() + "' cannot be opened (" + problem_ +
               "); close the other copy and start again");
    return LockResult::InUse;
}

void SqlitePrefs::ReleaseLock() {
    if (lockFd < 0) return;
    flock(lockFd, LOCK_UN);
    close(lockFd);
    lockFd = -1;
}

std::string SqlitePrefs::SaveProblem() const {
    switch (status_) {
        case Status::Saving:
            return needsResync ? "Saving is failing right now; the game keeps retrying." : std::string();
        case Status::ReadOnly: return "Progress cannot be saved this session: " + problem_ + ".";
        case Status::InUse: return "The save is in use by another copy of the game.";
        case Status::MemoryOnly: return "Progress cannot be saved this session: " + problem_ + ".";
    }
    return {};
}

bool SqlitePrefs::OpenReadOnly(std::string& problem) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        problem = "there is no readable store";
        return false;
    }
    // First as an ordinary reader (sees a write-ahead log that is still there), then as a reader
    // of an unchanging file, which needs no side files at all in a directory it cannot write.
    for (const char* parameters : {"mode=ro", "mode=ro&immutable=1"}) {
        cache.Clear();
        const std::string uri = FileUri(file, parameters);
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            LoadRows(problem) == OpenResult::Ok) {
            return true;
        }
        Close();
    }
    return false;
}

std::vector<SqlitePrefs::SalvagedRow> SqlitePrefs::SalvageRows() {
    std::vector<SalvagedRow> rows;
    if (!db) return rows;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) return rows;
    // Rows come until the first damaged page; what came before it is kept.
    while (sqlite3_step(select) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (!keyText) continue;
        SalvagedRow row{std::string(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0))), {}};
        switch (sqlite3_column_int(select, 1)) {
            case KindInt: {
                const sqlite3_int64 v = sqlite3_column_int64(select, 2);
                if (FitsInt32(v))
                    row.value = static_cast<std::int32_t>(v);
                else
                    row.value = std::to_string(v);  // as at a normal load
                break;
            }
            case KindFloat: row.value = static_cast<float>(sqlite3_column_double(select, 2)); break;
            case KindString: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                row.value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
                break;
            }
            default: continue;
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(select);
    return rows;
}

bool SqlitePrefs::RestoreBackup() {
    const std::filesystem::path backup = backupPath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(backup, ec)) return false;
    sqlite3* check = nullptr;
    const std::string uri = FileUri(backup, "mode=ro");
    const bool healthy =
        sqlite3_open_v2(uri.c_str(), &check, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
        QuickCheckOk(check);
    sqlite3_close_v2(check);
    if (!healthy) {
        Log::Warning("Prefs: the backup '" + backup.string() + "' is damaged too; starting a fresh store");
        return false;
    }
    std::filesystem::copy_file(backup, file, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        Log::Warning("Prefs: could not restore the backup '" + backup.string() + "': " + ec.message());
        return false;
    }
    return true;
}

void SqlitePrefs::ApplySalvage(const std::vector<SalvagedRow>& rows) {
    for (const SalvagedRow& row : rows) {
        if (const auto* i = std::get_if<std::int32_t>(&row.value))
            SetInt(row.key, *i);
        else if (const auto* f = std::get_if<float>(&row.value))
            SetFloat(row.key, *f);
        else if (const auto* t = std::get_if<std::string>(&row.value))
            SetString(row.key, *t);
    }
}

bool SqlitePrefs::Backup() {
    if (!db || status_ != Status::Saving || needsResync) return false;
    Commit();
    if (inTransaction) return false;
    std::filesystem::path temporary = file;
    temporary += ".backup-new";
    sqlite3* target = nullptr;
    bool ok =
        sqlite3_open_v2(temporary.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* copy = sqlite3_backup_init(target, "main", db, "main");
        ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(copy) == SQLITE_OK && ok;
    }
    sqlite3_close_v2(target);
    std::error_code ec;
    // Replaced whole, so a crash mid-copy leaves the previous backup as it was.
    if (ok) std::filesystem::rename(temporary, backupPath(), ec);
    if (!ok || ec) {
        std::filesystem::remove(temporary, ec);
        Log::Warning("Prefs: could not write the backup '" + backupPath().string() + "'");
        return false;
    }
    // Keep the write-ahead log short: everything in it is in the main file now.
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    return true;
}

void SqlitePrefs::MaybeBackup() {
    // At every scene start (asked for) and otherwise once a minute of play, so a damaged store
    // costs at most that minute. The store is a few kilobytes; a copy takes well under a frame.
    const double now = NowSeconds();
    if (!backupRequested && now - lastBackupSeconds < kBackupEverySeconds) return;
    backupRequested = false;
    lastBackupSeconds = now;
    Backup();
}

SqlitePrefs::OpenResult SqlitePrefs::TryOpen(std::string& problem) {
    cache.Clear();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        problem = "a directory is in the way of the file";
        return OpenResult::Damaged;
    }
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return OpenResult::Unavailable;
    }
    // Another process holding the write lock briefly should not fail a write at once; longer
    // than this (ms) would stall the frame.
    sqlite3_busy_timeout(db, 200);
    // Look before writing anything: a damaged file must be moved aside byte for byte as found.
    if (OpenResult r = CheckIntegrity(problem); r != OpenResult::Ok) return r;
    bool tableMissing = false;
    if (OpenResult r = InspectSchema(problem, tableMissing); r != OpenResult::Ok) return r;
    // A fresh file takes the smallest pages, so that its first write (and every log frame after)
    // is as small as it can be; a page size only applies before the first table exists.
    if (tableMissing) sqlite3_exec(db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
    ConfigureJournal();
    if (tableMissing && !CreateTable(problem)) return OpenResult::Unavailable;
    if (!PrepareStatements(problem)) return OpenResult::Unavailable;
    return LoadRows(problem);
}

SqlitePrefs::OpenResult SqlitePrefs::CheckIntegrity(std::string& problem) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    bool ok = false;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            ok = text && std::string_view(text) == "ok";
            // The check's report can run over several lines; the log keeps it to one.
            if (!ok) problem = "integrity check: " + Log::Excerpt(text ? text : "no result", 160);
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && rc != SQLITE_OK) problem = sqlite3_errmsg(db);
    sqlite3_finalize(check);
    if (ok) return OpenResult::Ok;
    if (rc == SQLITE_ROW) return OpenResult::Damaged;  // the check ran and found faults
    return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
}

void SqlitePrefs::ConfigureJournal() {
    // WAL makes a per-frame commit cheap (no fsync at NORMAL) and still durable across a kill.
    // If WAL is refused (some file systems), the rollback journal with FULL sync is just as safe.
    sqlite3_stmt* mode = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
        wal = text && std::string_view(text) == "wal";
    }
    sqlite3_finalize(mode);
    sqlite3_exec(db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // The store is a few kilobytes: checkpoint the log every 16 pages (instead of 1000) and cut
    // it back to 64 KiB after, so saving needs little free space (a 256 KiB disk is enough).
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=16; PRAGMA journal_size_limit=65536", nullptr, nullptr, nullptr);
}

SqlitePrefs::OpenResult SqlitePrefs::InspectSchema(std::string& problem, bool& tableMissing) {
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return OpenResult::Unavailable;
    }
    std::size_t columns = 0;
    bool matches = true;
    int rc;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        // The key must be the primary key (column 5 of table_info, 1 for the key alone): the
        // store's upsert needs it, and a table without it would leave every write failing.
        const bool keyOnlyIsPrimary = (sqlite3_column_int(info, 5) == 1) == (columns == 0);
        matches = matches && columns < kColumns.size() && name && std::string_view(name) == kColumns[columns] &&
                  keyOnlyIsPrimary;
        ++columns;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db);
        return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    tableMissing = columns == 0;
    if (!tableMissing && (!matches || columns != kColumns.size())) {
        problem = "the prefs table has an unexpected schema";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

bool SqlitePrefs::CreateTable(std::string& problem) {
    char* error = nullptr;
    if (sqlite3_exec(db, kCreateTable, nullptr, nullptr, &error) == SQLITE_OK) return true;
    problem = std::string("cannot create the table: ") + (error ? error : "unknown error");
    sqlite3_free(error);
    return false;
}

bool SqlitePrefs::PrepareStatements(std::string& problem) {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&upsert,
         "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&erase, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll, "DELETE FROM prefs"},
        {&begin, "BEGIN"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const Entry& e : entries) {
        if (sqlite3_prepare_v3(db, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.statement, nullptr) != SQLITE_OK) {
            problem = std::string("cannot prepare statements: ") + sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

SqlitePrefs::OpenResult SqlitePrefs::LoadRows(std::string& problem) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return OpenResult::Unavailable;
    }
    int rc;
    int skipped = 0;
    int wideRows = 0;
    std::string firstWide;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string_view key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_int(select, 1)) {
            case KindInt: {
                sqlite3_int64 v = sqlite3_column_int64(select, 2);
                if (FitsInt32(v)) {
                    cache.SetInt(key, static_cast<std::int32_t>(v));
                } else {
                    // Not ours (we write 32 bits), but the player's: kept as its decimal text, which
                    // a 64-bit amount reads as it is and a checked level keeps aside as damaged.
                    cache.SetString(key, std::to_string(v));
                    if (wideRows++ == 0) firstWide = key;
                }
                break;
            }
            case KindFloat:
                // SQLite stores NaN as NULL.
                cache.SetFloat(key, sqlite3_column_type(select, 2) == SQLITE_NULL
                                        ? std::numeric_limits<float>::quiet_NaN()
                                        : static_cast<float>(sqlite3_column_double(select, 2)));
                break;
            case KindString: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                cache.SetString(
                    key, std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
                break;
            }
            default: ++skipped; break;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db);
        return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    if (skipped > 0)
        Log::Warning("Prefs: ignored " + std::to_string(skipped) + " row(s) of unknown kind in '" + file.string() +
                     "'");
    if (wideRows > 0)
        Log::Warning("Prefs: " + std::to_string(wideRows) + " integer row(s) beyond 32 bits in '" + file.string() +
                     "' (first '" + Log::Excerpt(firstWide, 60) + "') are read as their decimal text");
    return OpenResult::Ok;
}

bool SqlitePrefs::MoveAside(std::string_view problem) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + UtcStamp();
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error("Prefs: the store '" + file.string() + "' is damaged (" + std::string(problem) +
                   ") and could not be moved aside: " + ec.message());
        return false;
    }
    // A journal left beside the damaged file belongs to it; SQLite would replay it into the fresh
    // store. Keep it with the damaged copy. The -shm file is only an index of the WAL.
    RenameIfPresent(std::filesystem::path(file.string() + "-wal"), std::filesystem::path(aside.string() + "-wal"));
    RenameIfPresent(std::filesystem::path(file.string() + "-journal"),
                    std::filesystem::path(aside.string() + "-journal"));
    std::filesystem::remove(std::filesystem::path(file.string() + "-shm"), ec);
    Log::Warning("Prefs: the store '" + file.string() + "' is damaged (" + std::string(problem) + "); moved it to '" +
                 aside.string() + "' and started a fresh store");
    return true;
}

void SqlitePrefs::Close() {
    for (sqlite3_stmt** s : {&upsert, &erase, &eraseAll, &begin, &commit, &rollback}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    inTransaction = false;
}

bool SqlitePrefs::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// After any failed write the transaction is dropped (it may be unusable, e.g. on a stale snapshot)
// and the file is rewritten from the cache at a later EndFrame; until then writes stay in memory.
void SqlitePrefs::ReportFailure(std::string_view action) {
    std::string reason = sqlite3_errmsg(db);
    const bool space = IsSpaceError(db);
    needsResync = true;
    if (!sqlite3_get_autocommit(db)) Step(rollback);
    inTransaction = false;
    // On a small disk the log itself may hold the space the retry needs: move what it holds into
    // the store and cut it to nothing.
    if (space) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (failureReported) return;
    failureReported = true;
    Log::Error("Prefs: " + std::string(action) + " failed in '" + file.string() + "': " + reason +
               "; keeping the values in memory and retrying");
}

void SqlitePrefs::BeginIfNeeded() {
    if (inTransaction) return;
    if (Step(begin))
        inTransaction = true;
    else
        ReportFailure("starting a transaction");
}

void SqlitePrefs::WriteInt(std::string_view key, std::int32_t value) {
    if (!Writable() || needsResync) return;
    BeginIfNeeded();
    sqlite3_bind_text(upsert, 1, TextOrEmpty(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, KindInt);
    sqlite3_bind_int(upsert, 3, value);
    if (!Step(upsert)) ReportFailure("saving a value");
}

void SqlitePrefs::WriteFloat(std::string_view key, float value) {
    if (!Writable() || needsResync) return;
    BeginIfNeeded();
    sqlite3_bind_text(upsert, 1, TextOrEmpty(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, KindFloat);
    sqlite3_bind_double(upsert, 3, static_cast<double>(value));
    if (!Step(upsert)) ReportFailure("saving a value");
}

void SqlitePrefs::WriteString(std::string_view key, std::string_view value) {
    if (!Writable() || needsResync) return;
    BeginIfNeeded();
    sqlite3_bind_text(upsert, 1, TextOrEmpty(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, KindString);
    sqlite3_bind_text(upsert, 3, TextOrEmpty(value), static_cast<int>(value.size()), SQLITE_STATIC);
    if (!Step(upsert)) ReportFailure("saving a value");
}

void SqlitePrefs::WriteErase(std::string_view key) {
    if (!Writable() || needsResync) return;
    BeginIfNeeded();
    sqlite3_bind_text(erase, 1, TextOrEmpty(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!Step(erase)) ReportFailure("deleting a key");
}

void SqlitePrefs::WriteEraseAll() {
    if (!Writable() || needsResync) return;
    BeginIfNeeded();
    if (!Step(eraseAll)) ReportFailure("deleting all keys");
}

std::int32_t SqlitePrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return cache.GetInt(key, defaultValue);
}
float SqlitePrefs::GetFloat(std::string_view key, float defaultValue) const {
    return cache.GetFloat(key, defaultValue);
}
std::string SqlitePrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return cache.GetString(key, defaultValue);
}
bool SqlitePrefs::HasKey(std::string_view key) const { return cache.Contains(key); }

void SqlitePrefs::SetInt(std::string_view key, std::int32_t value) {
    if (cache.SetInt(key, value)) WriteInt(key, value);
}
void SqlitePrefs::SetFloat(std::string_view key, float value) {
    if (cache.SetFloat(key, value)) WriteFloat(key, value);
}
void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    if (cache.SetString(key, value)) WriteString(key, value);
}
void SqlitePrefs::DeleteKey(std::string_view key) {
    if (cache.Erase(key)) WriteErase(key);
}
void SqlitePrefs::DeleteAll() {
    cache.Clear();
    WriteEraseAll();
}

void SqlitePrefs::EndFrame() {
    if (reopenPending && !Reopen()) return;
    if (!Writable()) return;
    if (needsResync) {
        // Retried at every frame end until it works (a full disk, failing storage): the player's
        // progress must reach the file as soon as it can. Only a foreign writer holding SQLite's
        // own lock makes an attempt wait, for the busy timeout.
        if (resyncDelayFrames > 0) {
            --resyncDelayFrames;
            return;
        }
        if (!Resync()) {
            resyncDelayFrames = kResyncRetryFrames;
            return;
        }
    }
    Commit();
    if (!inTransaction && !needsResync) MaybeBackup();
}

void SqlitePrefs::Flush() {
    resyncDelayFrames = 0;
    EndFrame();
}

void SqlitePrefs::Commit() {
    if (!inTransaction) return;
    if (!Step(commit)) {
        ReportFailure("committing the frame's writes");
        resyncDelayFrames = kResyncRetryFrames;
        return;
    }
    inTransaction = false;
    if (failureReported) Log::Info("Prefs: saving to '" + file.string() + "' works again");
    failureReported = false;
}

// Opens the file for writing again after a start on a full disk, keeping the values this session
// set (the cache) over whatever the file holds; their resync follows. Tried every
// kReopenEveryFrames frames (opening runs an integrity check), false while it still fails.
bool SqlitePrefs::Reopen() {
    if (resyncDelayFrames > 0) {
        --resyncDelayFrames;
        return false;
    }
    PrefsTable session = cache;
    std::string problem;
    const OpenResult result = TryOpen(problem);
    cache = std::move(session);
    if (result != OpenResult::Ok) {
        Close();
        resyncDelayFrames = kReopenEveryFrames;
        return false;
    }
    reopenPending = false;
    needsResync = true;
    return true;
}

// Rewrites the whole table from the cache after a failed write, so that no value that the game
// believes saved is silently missing from the file. Rare path; allocation is fine here.
bool SqlitePrefs::Resync() {
    needsResync = false;
    BeginIfNeeded();
    WriteEraseAll();
    for (const std::string& key : cache.Keys()) {
        const PrefsTable::Value* value = cache.Find(key);
        if (const auto* i = std::get_if<std::int32_t>(value))
            WriteInt(key, *i);
        else if (const auto* f = std::get_if<float>(value))
            WriteFloat(key, *f);
        else if (const auto* s = std::get_if<std::string>(value))
            WriteString(key, *s);
    }
    return !needsResync;
}

}  // namespace engine
