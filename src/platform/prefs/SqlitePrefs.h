#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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
// Opening never fails from the caller's view: a file that is not a database, fails the quick
// integrity check or has another schema is renamed to "<file>.damaged-<UTC time>" (with a warning
// naming both paths) and a fresh store is started. When the file cannot be used at all (no
// permission, locked by another process) the store keeps working in memory and logs an error.
// A write or commit that fails later (disk full, lock held elsewhere) is logged once; the values
// stay in memory and the whole table is rewritten from them at a later EndFrame (about once per
// second of frames) until that works, so nothing the game set is silently dropped.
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

    // False when the file could not be used and this session's writes stay in memory.
    bool IsPersistent() const { return db != nullptr; }
    const std::filesystem::path& path() const { return file; }

private:
    enum class OpenResult { Ok, Damaged, Unavailable };

    OpenResult TryOpen(std::string& problem);
    OpenResult CheckIntegrity(std::string& problem);
    void ConfigureJournal();
    OpenResult InspectSchema(std::string& problem, bool& tableMissing);
    bool CreateTable(std::string& problem);
    bool PrepareStatements(std::string& problem);
    OpenResult LoadRows(std::string& problem);
    bool MoveAside(std::string_view problem);
    void Close();

    bool Step(sqlite3_stmt* statement);
    void BeginIfNeeded();
    void WriteInt(std::string_view key, std::int32_t value);
    void WriteFloat(std::string_view key, float value);
    void WriteString(std::string_view key, std::string_view value);
    void WriteErase(std::string_view key);
    void WriteEraseAll();
    void Commit();
    bool Resync();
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
    static constexpr int kResyncRetryFrames = 60;
    int resyncDelayFrames = 0;
    PrefsTable cache;
};

}  // namespace engine
