#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/IPrefsBackend.h"
#include "platform/prefs/PrefsTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store on disk: one SQLite file, one row per key (key, kind, value).
//
// Reads come from an in-memory copy loaded at open. Writes update that copy and go into a
// transaction that is opened by the frame's first write and committed by EndFrame, so a killed
// process loses at most the writes of the frame it was in, and never half a frame. The file runs
// in WAL mode with synchronous=NORMAL: a commit survives a process kill (it is in the WAL file
// before COMMIT returns); only a power loss may roll back the last few commits.
//
// One game per save: opening takes an exclusive lock on "<file>.lock" for the life of the store;
// when another process holds it, status() is InUse and nothing is read or written (the caller
// tells the player and stops). When the lock file cannot even be opened (a directory in its
// place, a read-only file left by another user), the store is opened read-only, never unlocked.
//
// Opening never fails from the caller's view: a file that is not a database, fails the quick
// integrity check, has another schema, or a directory in its place, is renamed to
// "<file>.damaged-<UTC time>" (with a warning naming both paths) after the rows that can still
// be read are salvaged; the store is then restored from its backup ("<file>.backup", a copy made
// at every scene start and at most a minute apart during play) with the salvaged rows on top, or
// started fresh when there is no usable backup. A store that can be read but not written (a
// read-only directory or file) is read read-only: the saved progress shows, status() is
// ReadOnly and SaveProblem() says why. Only when the file cannot be read at all does the store
// keep working in memory (MemoryOnly), with an error line.
// A store that cannot be opened for writing because the disk is full is not read-only: the
// session plays on in memory and the store is opened and rewritten once space returns.
// A write or commit that fails later (disk full, lock held elsewhere) is logged once; the values
// stay in memory, SaveProblem() says saving is failing, and the whole table is rewritten from
// them at every EndFrame until that works, so nothing the game set is silently dropped. The
// write-ahead log is checkpointed often and truncated (at once when a write fails for space), and
// a fresh file uses 1 KiB pages, so saving needs little free space.
class SqlitePrefs final : public IPrefsBackend {
public:
    explicit SqlitePrefs(std::filesystem::path file);
    ~SqlitePrefs() override;  // commits outstanding writes
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void EndFrame() override;
    void Flush() override;

    enum class Status { Saving, ReadOnly, InUse, MemoryOnly };

    // False when the file could not be used and this session's writes stay in memory.
    bool IsPersistent() const { return (db != nullptr || reopenPending) && status_ == Status::Saving; }
    Status status() const { return status_; }
    // Why the status is not Saving, in words ("" when it is).
    const std::string& problem() const { return problem_; }
    const std::filesystem::path& path() const { return file; }
    std::filesystem::path backupPath() const;

    std::string SaveProblem() const override;
    void RequestBackup() override { backupRequested = true; }
    // Writes the backup copy now (after committing); false (logged) when it could not.
    bool Backup();

private:
    enum class OpenResult { Ok, Damaged, Unavailable };
    struct SalvagedRow {
        std::string key;
        PrefsTable::Value value;
    };

    enum class LockResult { Locked, InUse, Unavailable };
    LockResult AcquireLock(std::string& problem);
    void ReleaseLock();
    bool OpenReadOnly(std::string& problem);
    std::vector<SalvagedRow> SalvageRows();
    bool RestoreBackup();
    void ApplySalvage(const std::vector<SalvagedRow>& rows);
    void MaybeBackup();
    OpenResult TryOpen(std::string& problem);
    OpenResult CheckIntegrity(std::string& problem);
    void ConfigureJournal();
    OpenResult InspectSchema(std::string& problem, bool& tableMissing);
    bool CreateTable(std::string& problem);
    bool PrepareStatements(std::string& problem);
    OpenResult LoadRows(std::string& problem);
    bool MoveAside(std::string_view problem);
    void Close();

    bool Writable() const { return db != nullptr && status_ == Status::Saving; }
    bool Step(sqlite3_stmt* statement);
    void BeginIfNeeded();
    void WriteInt(std::string_view key, std::int32_t value);
    void WriteFloat(std::string_view key, float value);
    void WriteString(std::string_view key, std::string_view value);
    void WriteErase(std::string_view key);
    void WriteEraseAll();
    void Commit();
    bool Resync();
    bool Reopen();
    void ReportFailure(std::string_view action);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    bool inTransaction = false;
    // Set when a write or commit failed, so the file no longer matches the cache: the next
    // EndFrame rewrites every row from the cache.
    bool needsResync = false;
    // One error line per run of failures, not one per frame.
    bool failureReported = false;
    static constexpr int kResyncRetryFrames = 0;  // retry at every frame end until it works
    int resyncDelayFrames = 0;
    // Set when the store could not be opened for writing for lack of space: EndFrame retries.
    bool reopenPending = false;
    static constexpr int kReopenEveryFrames = 30;  // half a second at 60 frames a second
    PrefsTable cache;
    Status status_ = Status::Saving;
    std::string problem_;
    int lockFd = -1;
    bool backupRequested = true;  // the first good frame end makes one
    double lastBackupSeconds = -1e9;
    static constexpr double kBackupEverySeconds = 60;
};

}  // namespace engine
