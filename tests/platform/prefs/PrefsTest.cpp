/*
 * Runs one set of checks through the static Prefs calls against an in-memory store and a SQLite
 * file. The fixture installs the backend named by the test parameter and captures the log; a test
 * writes values, then passes its reads to a helper that runs them at once and again after a commit
 * and, for SQLite, a close and reopen. A last test, outside the fixture, covers swapping backends
 * and the store used when none is installed.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "TestTempDir.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

using engine::Prefs;

// The same behaviour must hold on every backend; for SQLite each check also runs after the
// store was closed and reopened from its file.
struct BackendCase {
    const char* name;
    bool persistent;
};

// GoogleTest finds this by its name and argument types and uses it to print the parameter;
// otherwise it would show the struct as raw bytes.
void PrintTo(const BackendCase& c, std::ostream* os) { *os << c.name; }

class PrefsBackendTest : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override {
        previousCapture = engine::Log::SetCapture(&log);
        // Remembers the backend found here, because Open() ignores what SetBackend returns. The
        // log capture is already in place by now, so messages from opening the store are caught as
        // well.
        previousBackend = Prefs::SetBackend(nullptr);
        Open();
    }
    void TearDown() override {
        // Prefs must let go of the backend before it is destroyed. The log capture goes last, so
        // messages from closing the store still reach `log`.
        Prefs::SetBackend(previousBackend);
        backend.reset();
        engine::Log::SetCapture(previousCapture);
    }

    void Open() {
        if (GetParam().persistent)
            backend = std::make_unique<engine::SqlitePrefs>(dir / "prefs.db");
        else
            backend = std::make_unique<engine::MemoryPrefs>();
        Prefs::SetBackend(backend.get());
    }

    // Commits, closes and reopens the SQLite store; the memory store just commits.
    void Reopen() {
        Prefs::EndFrame();
        if (!GetParam().persistent) return;
        // The old store is closed before Open() builds the new one. Without the reset, the
        // assignment in Open() would construct the second store first, and both would have the
        // same file open for a moment.
        Prefs::SetBackend(nullptr);
        backend.reset();
        Open();
    }

    // Runs `check` now and again after a reopen.
    void CheckNowAndAfterReopen(const std::function<void()>& check) {
        {
            // The inner block ends this trace before the reopen, so a failure carries one label
            // only. As `check` runs twice, it should read and not change the store.
            SCOPED_TRACE("same session");
            check();
        }
        Reopen();
        SCOPED_TRACE("after reopen");
        check();
    }

    // Declared before `backend`, so it is destroyed after it and the directory outlasts an open
    // database file.
    TestTempDir dir;
    engine::LogCapture log;
    engine::LogCapture* previousCapture = nullptr;
    engine::IPrefsBackend* previousBackend = nullptr;
    std::unique_ptr<engine::IPrefsBackend> backend;
};

TEST_P(PrefsBackendTest, ValuesOfEveryKindRoundTripExactly) {
    // The explicit length keeps the zero byte and the "b" after it; building from the literal
    // alone would stop at "a".
    const std::string nulInside("a\0b", 3);
    const std::string longText(20000, 'x');
    const std::int32_t ints[] = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    const float floats[] = {0.f,
                            -0.f,
                            1.5f,
                            -3.25e-30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    const std::string strings[] = {"", "plain", "Grüße ✓ 日本", nulInside, longText, "{\"list\":[4,-1,-1]}"};
    // Keys are outside input as far as the store knows: quotes and SQL must be stored verbatim.
    const std::string keyPrefixes[] = {"k", "", "it's", "x'); DROP TABLE prefs; --", "ключ"};

    for (const std::string& prefix : keyPrefixes) {
        // Prefix, kind letter and index make up the key, so prefix "k" gives "ki0" and the empty
        // prefix gives "i0".
        for (std::size_t i = 0; i < std::size(ints); ++i) Prefs::SetInt(prefix + "i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            Prefs::SetFloat(prefix + "f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            Prefs::SetString(prefix + "s" + std::to_string(i), strings[i]);
    }
    // Kept out of the table because NaN is not equal to itself, so the equality check used there
    // would fail even for a correct value.
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    CheckNowAndAfterReopen([&] {
        for (const std::string& prefix : keyPrefixes) {
            SCOPED_TRACE("key prefix '" + prefix + "'");
            // The default 42 is not among the stored numbers, so a lost key cannot pass for a
            // stored value.
            for (std::size_t i = 0; i < std::size(ints); ++i)
                EXPECT_EQ(Prefs::GetInt(prefix + "i" + std::to_string(i), 42), ints[i]);
            for (std::size_t i = 0; i < std::size(floats); ++i) {
                float got = Prefs::GetFloat(prefix + "f" + std::to_string(i), 42.f);
                EXPECT_EQ(got, floats[i]);
                // Needed for -0, which compares equal to 0 and would hide a lost sign.
                EXPECT_EQ(std::signbit(got), std::signbit(floats[i]));
            }
            for (std::size_t i = 0; i < std::size(strings); ++i)
                EXPECT_EQ(Prefs::GetString(prefix + "s" + std::to_string(i), "default"), strings[i]);
        }
        EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.f)));
    });
    EXPECT_FALSE(log.Contains("", engine::LogLevel::Error));
}

TEST_P(PrefsBackendTest, AbsentKeysAndOtherKindsReadAsTheDefault) {
    Prefs::SetInt("int", 7);
    Prefs::SetFloat("float", 2.5f);
    Prefs::SetString("string", "text");

    CheckNowAndAfterReopen([] {
        // Nothing is converted between kinds: the float 2.5 read as an int gives the default -9,
        // not 2. Without a default the result is 0, or empty text for strings.
        for (const char* key : {"absent", "float", "string"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(Prefs::GetInt(key, -9), -9);
            EXPECT_EQ(Prefs::GetInt(key), 0);
        }
        for (const char* key : {"absent", "int", "string"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(Prefs::GetFloat(key, -9.5f), -9.5f);
            EXPECT_EQ(Prefs::GetFloat(key), 0.f);
        }
        for (const char* key : {"absent", "int", "float"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(Prefs::GetString(key, "fallback"), "fallback");
            EXPECT_EQ(Prefs::GetString(key), "");
        }
        EXPECT_FALSE(Prefs::HasKey("absent"));
        // Presence does not depend on the kind, unlike the reads above.
        EXPECT_TRUE(Prefs::HasKey("int"));
        EXPECT_TRUE(Prefs::HasKey("float"));
        EXPECT_TRUE(Prefs::HasKey("string"));
    });
}

TEST_P(PrefsBackendTest, ASetReplacesTheValueAndItsKind) {
    Prefs::SetInt("k", 1);
    // Commits the int first, so "k" is replaced across a commit, while "f" is replaced twice
    // within one frame.
    Prefs::EndFrame();
    Prefs::SetString("k", "now text");
    Prefs::SetFloat("f", 1.f);
    Prefs::SetFloat("f", 2.f);

    CheckNowAndAfterReopen([] {
        EXPECT_EQ(Prefs::GetInt("k", -1), -1);
        EXPECT_EQ(Prefs::GetString("k"), "now text");
        EXPECT_EQ(Prefs::GetFloat("f"), 2.f);
    });
}

TEST_P(PrefsBackendTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEverything) {
    for (const char* key : {"a", "b", "c"}) Prefs::SetInt(key, 1);
    Prefs::EndFrame();
    Prefs::DeleteKey("b");
    // Deleting a key that was never set must leave the others as they are.
    Prefs::DeleteKey("never-there");

    CheckNowAndAfterReopen([] {
        EXPECT_TRUE(Prefs::HasKey("a"));
        EXPECT_FALSE(Prefs::HasKey("b"));
        EXPECT_EQ(Prefs::GetInt("b", 5), 5);
        EXPECT_TRUE(Prefs::HasKey("c"));
    });

    // Comes after the reopen, so for SQLite it clears values loaded from the file and not just
    // ones set in this session.
    Prefs::DeleteAll();
    Prefs::SetInt("after", 3);  // the store is usable after DeleteAll in the same frame
    CheckNowAndAfterReopen([] {
        EXPECT_FALSE(Prefs::HasKey("a"));
        EXPECT_FALSE(Prefs::HasKey("c"));
        EXPECT_EQ(Prefs::GetInt("after"), 3);
    });
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsBackendTest,
                         ::testing::Values(BackendCase{"Memory", false}, BackendCase{"Sqlite", true}),
                         [](const ::testing::TestParamInfo<BackendCase>& info) { return info.param.name; });

TEST(PrefsFacadeTest, WithoutABackendCallsUseTheProcessStoreAndSetBackendReturnsThePrevious) {
    // Keeps whatever was installed, so the last line can put it back, and leaves Prefs on the
    // process store.
    engine::IPrefsBackend* original = Prefs::SetBackend(nullptr);

    Prefs::SetInt("process-store-key", 11);
    EXPECT_EQ(Prefs::GetInt("process-store-key"), 11);

    engine::MemoryPrefs installed;
    EXPECT_EQ(Prefs::SetBackend(&installed), nullptr);
    EXPECT_FALSE(Prefs::HasKey("process-store-key"));
    Prefs::SetInt("installed-key", 1);
    // Asks the object directly, which shows that the static call wrote into the installed backend.
    EXPECT_EQ(installed.GetInt("installed-key", 0), 1);

    EXPECT_EQ(Prefs::SetBackend(nullptr), &installed);
    // The process store keeps its value while another backend is installed.
    EXPECT_EQ(Prefs::GetInt("process-store-key"), 11);
    // This store outlives the test, so the key is removed to keep it from being seen by later
    // ones.
    Prefs::DeleteKey("process-store-key");

    Prefs::SetBackend(original);
}

}  // namespace
