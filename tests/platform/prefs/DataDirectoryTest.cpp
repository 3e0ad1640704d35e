/*
 * Checks which directory is picked from three environment variables, in a fixed order of
 * preference, and that it exists after the call. A second case makes the preferred place
 * impossible to create and expects a logged error and another directory that exists.
 */
#include "platform/prefs/DataDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "ScopedEnv.h"
#include "TestTempDir.h"
#include "platform/core/Log.h"

namespace {

TEST(DataDirectoryTest, ChoosesTheFirstUsableVariableAndCreatesTheDirectory) {
    TestTempDir temp;
    const std::string root = temp.path().string();
    struct Row {
        const char* what;
        std::optional<std::string> own, xdg, home;
        std::string expected;
    };
    // The first variable's value is used as it stands, while the other two get a subdirectory
    // appended. An empty or relative value passes the choice on to the next variable.
    const Row rows[] = {
        {"own variable wins", root + "/own", root + "/xdg", root + "/home", root + "/own"},
        {"XDG next", std::nullopt, root + "/xdg", root + "/home", root + "/xdg/shaftfire"},
        {"empty own variable is unset", std::string(), root + "/xdg", root + "/home", root + "/xdg/shaftfire"},
        {"relative XDG is ignored", std::nullopt, std::string("relative/xdg"), root + "/home",
         root + "/home/.local/share/shaftfire"},
        {"home last", std::nullopt, std::nullopt, root + "/home", root + "/home/.local/share/shaftfire"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // All three are set in each row, so the values of the machine running the test cannot
        // decide a case.
        ScopedEnv own("SHAFTFIRE_DATA_DIR", row.own);
        ScopedEnv xdg("XDG_DATA_HOME", row.xdg);
        ScopedEnv home("HOME", row.home);
        EXPECT_EQ(engine::DataDirectory(), std::filesystem::path(row.expected));
        EXPECT_TRUE(std::filesystem::is_directory(row.expected));
    }
}

TEST(DataDirectoryTest, UncreatableDirectoryLogsAnErrorAndFallsBackToAUsableOne) {
    TestTempDir temp;
    // A regular file as the parent makes creating "data" below it fail whatever permissions the
    // test runs with.
    std::ofstream(temp / "file") << "a file where a directory should go";
    ScopedEnv own("SHAFTFIRE_DATA_DIR", (temp / "file" / "data").string());

    engine::LogCapture log;
    auto* previous = engine::Log::SetCapture(&log);
    std::filesystem::path dir = engine::DataDirectory();
    // Put back before the checks, since `log` is a local that must not stay installed after the
    // test.
    engine::Log::SetCapture(previous);

    EXPECT_TRUE(log.Contains((temp / "file" / "data").string(), engine::LogLevel::Error));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_NE(dir, temp / "file" / "data");
}

}  // namespace
