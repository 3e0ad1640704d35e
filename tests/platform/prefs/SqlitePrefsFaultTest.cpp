// The disk store under the faults a player's machine can throw at it: a second copy of the game,
// a damaged file with a backup beside it, a full disk, a directory it may only read.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include "TestTempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

using engine::LogLevel;
using engine::SqlitePrefs;

class ScopedLog {
public:
    ScopedLog() : previous(engine::Log::SetCapture(&capture)) {}
    ~ScopedLog() { engine::Log::SetCapture(previous); }
    engine::LogCapture capture;

private:
    engine::LogCapture* previous;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `body` in a child process and returns its exit code (0 = every check held); checks that
// change process-wide state (file size limits, the user id) stay out of the test runner.
template <typename Body>
int InChild(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        engine::LogCapture quiet;
        engine::Log::SetCapture(&quiet);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

TEST(SqlitePrefsFaults, ASecondCopyOnTheSameSaveIsRefusedAndTheFirstLosesNothing) {
    TestTempDir dir;
    const auto file = dir / "prefs.db";
    ScopedLog log;
    auto first = std::make_unique<SqlitePrefs>(file);
    first->SetInt("cards", 4);
    first->EndFrame();

    SqlitePrefs second(file);
    EXPECT_EQ(second.status(), SqlitePrefs::Status::InUse);
    EXPECT_FALSE(second.IsPersistent());
    EXPECT_FALSE(second.HasKey("cards")) << "a refused copy reads nothing it could then overwrite";
    EXPECT_TRUE(log.capture.Contains("another copy of the game is using it", LogLevel::Error));
    second.SetInt("cards", 99);  // whatever the refused copy does goes nowhere
    second.Flush();

    first->SetInt("cards", 5);  // the first copy's purchase
    first.reset();
    SqlitePrefs third(file);
    EXPECT_EQ(third.status(), SqlitePrefs::Status::Saving);
    EXPECT_EQ(third.GetInt("cards", 0), 5);
}

TEST(SqlitePrefsFaults, ADamagedStoreIsRestoredFromItsBackupWithAWarning) {
    TestTempDir dir;
    const auto file = dir / "prefs.db";
    {
        SqlitePrefs store(file);
        store.SetString("Currency_Diamond", "500");
        store.SetInt("level", 7);
        store.EndFrame();  // the first frame end makes the backup
        EXPECT_TRUE(std::filesystem::exists(store.backupPath()));
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');  // the page is gone

    ScopedLog log;
    SqlitePrefs store(file);
    EXPECT_EQ(store.status(), SqlitePrefs::Status::Saving);
    EXPECT_EQ(store.GetString("Currency_Diamond", ""), "500");
    EXPECT_EQ(store.GetInt("level", 0), 7);
    EXPECT_TRUE(log.capture.Contains("restored the last backup", LogLevel::Warning));
    EXPECT_EQ(log.capture.Count(LogLevel::Error), 0);
}

TEST(SqlitePrefsFaults, RowsStillReadableInADamagedStoreAreKeptOverTheOlderBackup) {
    TestTempDir dir;
    const auto file = dir / "prefs.db";
    {
        SqlitePrefs store(file);
        store.SetInt("early", 1);
        store.EndFrame();  // backup holds early = 1
        store.SetInt("early", 2);
        for (int i = 0; i < 3000; ++i) store.SetString("filler" + std::to_string(i), std::string(60, 'f'));
        store.Flush();
    }
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 40u * 4096u);
    // Smash the last pages: the b-tree's first leaves, where "early" sorts, stay readable.
    for (std::size_t i = bytes.size() - 8 * 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5A);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    ScopedLog log;
    SqlitePrefs store(file);
    EXPECT_EQ(store.status(), SqlitePrefs::Status::Saving);
    EXPECT_TRUE(log.capture.Contains("is damaged", LogLevel::Warning));
    EXPECT_EQ(store.GetInt("early", 0), 2) << "the newer readable row wins over the backup";
}

TEST(SqlitePrefsFaults, CommitsFailingOnAFullDiskAreRetriedEveryFrameUntilTheyLand) {
    TestTempDir dir;
    const auto file = dir / "prefs.db";
    const int result = InChild([&] {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing us
        SqlitePrefs store(file);
        store.SetInt("before", 1);
        store.Flush();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = 64 * 1024;  // the disk is "full" at 64 KiB a file
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = 0; i < 400; ++i) store.SetString("purchase" + std::to_string(i), std::string(400, 'p'));
        store.EndFrame();
        if (store.SaveProblem().empty()) return 1;  // the player must see that saving fails
        store.EndFrame();
        limit.rlim_cur = unlimited;  // space freed
        setrlimit(RLIMIT_FSIZE, &limit);
        store.EndFrame();  // the next frame end gets it all in
        if (!store.SaveProblem().empty()) return 2;
        return 0;
    });
    ASSERT_EQ(result, 0);
    SqlitePrefs reopened(file);
    EXPECT_EQ(reopened.GetInt("before", 0), 1);
    EXPECT_EQ(reopened.GetString("purchase399", "").size(), 400u);
}

TEST(SqlitePrefsFaults, TheWriteAheadLogStaysSmall) {
    TestTempDir dir;
    const auto file = dir / "prefs.db";
    SqlitePrefs store(file);
    for (int frame = 0; frame < 3000; ++frame) {
        for (int i = 0; i < 10; ++i) store.SetString("k" + std::to_string(i), std::to_string(frame));
        store.EndFrame();
    }
    std::filesystem::path wal = file;
    wal += "-wal";
    EXPECT_LT(std::filesystem::file_size(wal), 512u * 1024u);
}

// Root reads and writes anything, so the check runs as the unprivileged "nobody" when the
// tests run as root.
TEST(SqlitePrefsFaults, AReadOnlyDirectoryStillShowsTheSavedProgressAndSaysItCannotSave) {
    TestTempDir dir;
    const auto file = dir / "prefs.db";
    {
        SqlitePrefs store(file);
        store.SetString("Currency_Coins", "1234");
        store.SetInt("level", 3);
    }
    const std::string before = ReadFile(file);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) chmod(entry.path().c_str(), 0444);
    chmod(dir.path().c_str(), 0555);
    const int result = InChild([&] {
        if (geteuid() == 0 && setuid(65534) != 0) return 10;
        SqlitePrefs store(file);
        if (store.status() != SqlitePrefs::Status::ReadOnly) return 1;
        if (store.GetString("Currency_Coins", "") != "1234" || store.GetInt("level", 0) != 3) return 2;
        if (store.SaveProblem().find("cannot be saved") == std::string::npos) return 3;
        store.SetInt("level", 4);  // play goes on in memory
        store.Flush();
        if (store.GetInt("level", 0) != 4) return 4;
        return 0;
    });
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(file), before) << "a read-only store is never written";
}

// A lock file that cannot be opened used to mean "no lock", and two copies overwrote each other.
// Now the store is only read: the progress shows, the banner says why, nothing is written.
TEST(SqlitePrefsFaults, ALockFileThatCannotBeOpenedMeansReadOnlyNeverUnlocked) {
    struct Case {
        const char* what;
        void (*block)(const std::filesystem::path& lock);
        bool asNobody;  // root opens a read-only file for writing anyway
    };
    const Case cases[] = {
        {"a directory in its place", [](const std::filesystem::path& lock) { std::filesystem::create_directory(lock); },
         false},
        {"a read-only lock file of another user",
         [](const std::filesystem::path& lock) {
             std::ofstream(lock).put('x');
             chmod(lock.c_str(), 0444);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTempDir dir;
        const auto file = dir / "prefs.db";
        {
            SqlitePrefs store(file);
            store.SetString("Currency_Coins", "400");
        }
        std::filesystem::remove(dir / "prefs.db.lock");
        c.block(dir / "prefs.db.lock");
        chmod(dir.path().c_str(), 0777);  // the folder itself may be written by anyone
        chmod(file.c_str(), 0666);
        const std::string before = ReadFile(file);
        const int result = InChild([&] {
            if (c.asNobody && geteuid() == 0 && setuid(65534) != 0) return 10;
            engine::LogCapture log;
            engine::Log::SetCapture(&log);
            SqlitePrefs store(file);
            if (store.status() != SqlitePrefs::Status::ReadOnly) return 1;
            if (store.GetString("Currency_Coins", "") != "400") return 2;
            if (store.SaveProblem().find("lock file cannot be opened") == std::string::npos) return 3;
            if (!log.Contains("prefs.db.lock' cannot be opened", LogLevel::Warning)) return 4;
            store.SetString("Currency_Coins", "160");
            store.Flush();
            return 0;
        });
        chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadFile(file), before) << "a store without its lock is never written";
    }
}

// Integer rows beyond 32 bits (written by an editor or another build) were skipped at load and
// later overwritten with no copy. They read as their decimal text, which the game's readers
// convert (a 64-bit amount) or keep aside (a 32-bit level).
TEST(SqlitePrefsFaults, IntegerRowsBeyondThirtyTwoBitsReadAsTheirDecimalText) {
    TestTempDir dir;
    const auto file = dir / "prefs.db";
    { SqlitePrefs store(file); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('Currency_Coins', 0, 5000000000), ('fakeLevel', 0, -4294967299), "
                           "('characterLevel', 0, 7)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ScopedLog log;
    SqlitePrefs store(file);
    EXPECT_EQ(store.GetString("Currency_Coins", ""), "5000000000");
    EXPECT_EQ(store.GetString("fakeLevel", ""), "-4294967299");
    EXPECT_EQ(store.GetInt("characterLevel", 0), 7);
    EXPECT_EQ(log.capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.capture.Contains("2 integer row(s) beyond 32 bits", LogLevel::Warning));
}

// A disk full at start made the whole session read-only, and nothing of it was saved after space
// returned. The store now plays on in memory, says saving is failing, and writes once it can.
TEST(SqlitePrefsFaults, AStoreThatCannotBeOpenedForWritingForLackOfSpaceWritesOnceSpaceReturns) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "an existing save" : "a fresh save");
        TestTempDir dir;
        const auto file = dir / "prefs.db";
        if (existing) {
            SqlitePrefs store(file);
            store.SetString("Currency_Coins", "400");
        }
        const int result = InChild([&] {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t unlimited = limit.rlim_cur;
            limit.rlim_cur = 0;  // not one byte more may be written: the disk is full
            setrlimit(RLIMIT_FSIZE, &limit);
            SqlitePrefs store(file);
            if (store.status() != SqlitePrefs::Status::Saving || !store.IsPersistent()) return 1;
            if (store.SaveProblem().find("failing") == std::string::npos) return 2;
            if (existing && store.GetString("Currency_Coins", "") != "400") return 3;
            store.SetInt("fakeLevel", 5);
            for (int frame = 0; frame < 40; ++frame) store.EndFrame();
            limit.rlim_cur = unlimited;  // space freed
            setrlimit(RLIMIT_FSIZE, &limit);
            for (int frame = 0; frame < 40; ++frame) store.EndFrame();  // within a second of play
            if (!store.SaveProblem().empty()) return 4;
            store.SetInt("characterLevel", 2);
            store.EndFrame();
            _exit(0);  // killed, not closed: only what was committed counts
        });
        ASSERT_EQ(result, 0);
        SqlitePrefs reopened(file);
        EXPECT_EQ(reopened.GetInt("fakeLevel", 0), 5);
        EXPECT_EQ(reopened.GetInt("characterLevel", 0), 2);
        EXPECT_EQ(reopened.GetString("Currency_Coins", ""), existing ? "400" : "") << "coins only where saved before";
    }
}

// On a disk with 256 KiB free the store's own log and index filled it and the retries never
// landed. A tmpfs of that size stands for the disk (it needs root to mount; skipped otherwise).
TEST(SqlitePrefsFaults, ASessionFromAnEmptySaveFitsOnADiskWith256KiBFree) {
    TestTempDir dir;
    const auto disk = dir / "disk";
    std::filesystem::create_directory(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "cannot mount a small tmpfs";
    const auto file = disk / "prefs.db";
    ScopedLog log;
    {
        SqlitePrefs store(file);
        // A long session: every frame saves the balance, now and then a level and the card list.
        const std::string cards = "{\"list\":[" + std::string(600, ' ') + "]}";
        for (int frame = 1; frame <= 3000; ++frame) {
            store.SetString("Currency_Coins", std::to_string(frame * 3));
            if (frame % 100 == 0) store.SetInt("fakeLevel", frame / 100);
            if (frame % 250 == 0) store.SetString("ArmoryCardLevels" + std::to_string(frame % 4), cards);
            store.EndFrame();
        }
        EXPECT_TRUE(store.SaveProblem().empty()) << store.SaveProblem();
    }
    {
        SqlitePrefs reopened(file);
        EXPECT_EQ(reopened.GetString("Currency_Coins", ""), "9000");
        EXPECT_EQ(reopened.GetInt("fakeLevel", 0), 30);
    }
    EXPECT_EQ(log.capture.Count(LogLevel::Error), 0);
    umount2(disk.c_str(), MNT_DETACH);
}
