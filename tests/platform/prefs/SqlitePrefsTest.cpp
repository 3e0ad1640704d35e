/*
 * Runs the preference store against damaged files, a competing database lock and a killed process,
 * then checks what a later store reads from the same path. The damage cases put a bad file in
 * place, open a store on it, and look at both the rows it salvages and the file it moves aside.
 * The kill cases fork a writer that reports its frame numbers through a pipe, so the parent knows
 * a lower bound for what must be on disk. A store is closed, by scope, reset or kill, before the
 * next store opens on its file, because one save serves one store at a time.
 */
#include "platform/prefs/SqlitePrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "TestTempDir.h"
#include "platform/core/Log.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Passing position 0 to rfind makes it match at the start of the name only, so this is a prefix
// test and not a search.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

// The capture is declared before the saved pointer, so it is already built when the constructor
// registers it. The destructor puts the previous capture back before this one is destroyed.
class ScopedLog {
public:
    ScopedLog() : previous(engine::Log::SetCapture(&capture)) {}
    ~ScopedLog() { engine::Log::SetCapture(previous); }
    engine::LogCapture capture;

private:
    engine::LogCapture* previous;
};

// --- damaged files ----------------------------------------------------------------------------

void WriteGarbage(const std::filesystem::path& file) {
    // The 46-byte line is appended whole, so the loop stops at 179 lines and 8234 bytes, just past
    // two 4096-byte blocks.
    std::string bytes;
    while (bytes.size() < 8192) bytes += "this is not a database, it is a shopping list\n";
    WriteFile(file, bytes);
}

// A valid SQLite file with the right table name but other columns, so opening it works and only
// its layout can give it away. A failed ASSERT here leaves this helper, not the test that called
// it.
void WriteForeignSchema(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (a INTEGER, b TEXT); INSERT INTO prefs VALUES (1, 'x');", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// With 100-byte values, 2000 rows come to at least 200,000 bytes, well above the eight blocks the
// smashing helper requires.
constexpr int kStoreRows = 2000;
std::string StoreKey(int i) { return "key" + std::to_string(i); }
const std::string kStoreValue(100, 'v');

// The store's own columns, but the key is no primary key: every write of the store would fail.
void WriteTableWithoutPrimaryKey(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The row uses key5 and 100 times 'v' so that it equals StoreKey(5) and kStoreValue; the
    // damage test counts it as salvaged and intact only because of that match.
    const std::string sql = "CREATE TABLE prefs (key TEXT NOT NULL, kind INTEGER NOT NULL, value); "
                            "INSERT INTO prefs VALUES ('key5', 2, '" +
                            std::string(100, 'v') + "');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A real store whose b-tree pages are overwritten in the middle of the file.
void WriteStoreWithSmashedPages(const std::filesystem::path& file) {
    {
        engine::SqlitePrefs store(file);
        for (int i = 0; i < kStoreRows; ++i) store.SetString(StoreKey(i), kStoreValue);
        store.Flush();
    }
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 8u * 4096u);
    // Overwrites bytes 8192 to 24575, the third to sixth 4096-byte blocks. The first two blocks,
    // with the SQLite header, and everything from the seventh on stay as written, which leaves
    // rows to salvage.
    for (std::size_t i = 2 * 4096; i < 6 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteFile(file, bytes);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> damage;
    bool rowsSurvive;  // some of the store's rows are still readable in the damaged file
};

// GoogleTest finds this overload by argument lookup and prints the case name; otherwise it would
// dump the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class SqlitePrefsDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SqlitePrefsDamageTest, DamagedFileIsMovedAsideWithAWarningAndAFreshStoreWorks) {
    TestTempDir dir;
    const auto file = dir / "prefs.db";
    GetParam().damage(file);
    // Taken before a store touches the file, as the reference for the copy that is moved aside.
    const std::string damagedBytes = ReadFile(file);

    ScopedLog log;
    {
        engine::SqlitePrefs store(file);
        EXPECT_TRUE(store.IsPersistent());
        // Rows still readable in the damaged file are salvaged with exactly the value written.
        int salvaged = 0, intact = 0;
        for (int i = 0; i < kStoreRows; ++i) {
            if (!store.HasKey(StoreKey(i))) continue;
            ++salvaged;
            intact += store.GetString(StoreKey(i), "") == kStoreValue;
        }
        // This also holds when nothing was salvaged (0 equals 0), so the next check is needed to
        // tell an empty store from a salvaged one.
        EXPECT_EQ(intact, salvaged);
        EXPECT_EQ(salvaged > 0, GetParam().rowsSurvive) << salvaged << " row(s) salvaged";
        store.SetInt("fresh", 12);
    }

    auto aside = FilesStartingWith(dir.path(), "prefs.db.damaged-");
    // A write-ahead log moved along with the database shares the prefix; it is dropped here so
    // that the count below covers database files only.
    std::erase_if(aside, [](const auto& p) { return p.string().ends_with("-wal"); });
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print both files in full.
    EXPECT_TRUE(ReadFile(aside[0]) == damagedBytes) << "the damaged file must be kept as it was";
    EXPECT_TRUE(log.capture.Contains(file.string(), engine::LogLevel::Warning));
    EXPECT_TRUE(log.capture.Contains(aside[0].string(), engine::LogLevel::Warning));
    EXPECT_EQ(log.capture.Count(engine::LogLevel::Error), 0);

    // Forgets the warnings of the first open. The reopened store must log none, which shows that
    // the repair happens once and leaves a sound file behind.
    log.capture.Clear();
    engine::SqlitePrefs reopened(file);
    EXPECT_EQ(reopened.GetInt("fresh", 0), 12);
    EXPECT_EQ(log.capture.Count(engine::LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Damage, SqlitePrefsDamageTest,
                         ::testing::Values(DamageCase{"Garbage", WriteGarbage, false},
                                           DamageCase{"ForeignSchema", WriteForeignSchema, false},
                                           DamageCase{"NoPrimaryKey", WriteTableWithoutPrimaryKey, true},
                                           DamageCase{"SmashedPages", WriteStoreWithSmashedPages, true}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// A directory where the file should be would otherwise make every session memory-only.
TEST(SqlitePrefsTest, ADirectoryInPlaceOfTheFileIsMovedAsideAndTheStoreSaves) {
    TestTempDir dir;
    const auto file = dir / "prefs.db";
    std::filesystem::create_directory(file);

    ScopedLog log;
    {
        engine::SqlitePrefs store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.SaveProblem().empty());
        store.SetInt("k", 3);
    }
    EXPECT_TRUE(log.capture.Contains("a directory is in the way", engine::LogLevel::Warning));
    auto aside = FilesStartingWith(dir.path(), "prefs.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(aside[0]));
    engine::SqlitePrefs reopened(file);
    EXPECT_EQ(reopened.GetInt("k", 0), 3);
}

TEST(SqlitePrefsTest, WritesThatFailWhileAnotherProcessHoldsTheLockAreSavedOnceItIsReleased) {
    TestTempDir dir;
    const auto file = dir / "prefs.db";
    ScopedLog log;
    auto store = std::make_unique<engine::SqlitePrefs>(file);
    store->SetInt("before", 1);
    store->EndFrame();

    // A plain SQLite connection plays the other process. BEGIN IMMEDIATE takes the write lock at
    // once without changing data, so the store's commits fail until the rollback.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("during", 2);
    store->SetString("text", "kept");
    store->EndFrame();
    store->EndFrame();  // retried at every frame end, still one line
    EXPECT_EQ(log.capture.Count(engine::LogLevel::Error), 1) << "one line for the run of failures";
    EXPECT_EQ(store->GetInt("during", 0), 2) << "the game keeps seeing its values";
    EXPECT_FALSE(store->SaveProblem().empty()) << "the player is told while saving fails";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Only "after" is new here. The flush must also carry "during" and "text", which are still
    // waiting from the failed frames.
    store->SetInt("after", 3);
    store->Flush();
    EXPECT_TRUE(log.capture.Contains("works again", engine::LogLevel::Info));
    EXPECT_TRUE(store->SaveProblem().empty());
    store.reset();  // one game per save: the next store opens once this one has closed

    engine::SqlitePrefs reopened(dir / "prefs.db");
    EXPECT_EQ(reopened.GetInt("before", 0), 1);
    EXPECT_EQ(reopened.GetInt("during", 0), 2);
    EXPECT_EQ(reopened.GetString("text", ""), "kept");
    EXPECT_EQ(reopened.GetInt("after", 0), 3);
}

// --- killed process -----------------------------------------------------------------------------

constexpr int kKeysPerFrame = 8;

// The child: frame k writes k under every key (and as text), commits, then reports k on the pipe.
[[noreturn]] void RunFrameWriter(const std::filesystem::path& file, int reportFd) {
    engine::LogCapture quiet;  // keep the child's log lines out of the test output
    engine::Log::SetCapture(&quiet);
    engine::SqlitePrefs store(file);
    // The order matters: a frame number goes into the pipe only after EndFrame has returned, so a
    // number the parent reads stands for a frame already committed.
    for (std::int32_t frame = 1; frame < 1000000; ++frame) {
        for (int i = 0; i < kKeysPerFrame; ++i) store.SetInt("frame" + std::to_string(i), frame);
        store.SetString("frameText", std::to_string(frame));
        store.EndFrame();
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(2);
    }
    // _exit skips the exit handlers and static destructors that the forked child inherited from
    // the test runner.
    _exit(0);
}

class SqlitePrefsKillTest : public ::testing::TestWithParam<int> {};

TEST_P(SqlitePrefsKillTest, SigkillMidStreamLosesNoCommittedFrameAndTearsNone) {
    const int killAfterFrames = GetParam();
    TestTempDir dir;
    const auto file = dir / "prefs.db";

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        RunFrameWriter(file, fds[1]);
    }
    // The parent must drop its own copy of the write end. Otherwise the draining loop after the
    // kill would wait forever, since the pipe would never report its end.
    close(fds[1]);

    std::int32_t lastReported = 0;
    std::int32_t frame = 0;
    while (lastReported < killAfterFrames && read(fds[0], &frame, sizeof frame) == sizeof frame) lastReported = frame;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Reports written before the kill are committed frames too.
    while (read(fds[0], &frame, sizeof frame) == sizeof frame) lastReported = frame;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own";
    ASSERT_GE(lastReported, killAfterFrames);

    ScopedLog log;
    engine::SqlitePrefs store(file);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.capture.Count(engine::LogLevel::Warning), 0) << "a killed store must not look damaged";
    const std::int32_t saved = store.GetInt("frame0", -1);
    // The child may die after a commit but before its report, so the saved frame can be ahead of
    // the last report, never behind. With 43 reported, 43 or 44 is fine and 42 is a lost frame.
    EXPECT_GE(saved, lastReported);
    // One frame writes the same number under every key, so two different numbers would mean that a
    // commit was torn.
    for (int i = 1; i < kKeysPerFrame; ++i) EXPECT_EQ(store.GetInt("frame" + std::to_string(i), -1), saved) << i;
    EXPECT_EQ(store.GetString("frameText", ""), std::to_string(saved));
}

// The smallest value kills the child around its very first commits; the larger ones let many
// commits pile up first.
INSTANTIATE_TEST_SUITE_P(KillPoints, SqlitePrefsKillTest, ::testing::Values(1, 40, 600));

}  // namespace
