/*
 * Checks the log check that TestWorld itself makes when it is destroyed. Each test swaps in a
 * reporter that collects problems instead of failing the test, lets a world live and end inside a
 * block, and then reads the collected list. ExpectLog pairs a level with a piece of text, and a
 * line is accepted if both match.
 */
#include "platform/app/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Record is a plain function and cannot carry a list of its own, so it writes through this
// pointer. Each test points it at a local vector and restores the old reporter before that vector
// goes away.
std::vector<std::string>* g_reports = nullptr;
void Record(std::string_view problem) { g_reports->emplace_back(problem); }

TEST(TestWorld, ReportsUndeclaredWarningsAndErrorsAndDeclarationsThatNeverCame) {
    std::vector<std::string> reports;
    g_reports = &reports;
    const TestWorld::UnexpectedLogReporter previous = TestWorld::SetUnexpectedLogReporter(&Record);
    {
        // The inner block ends the world before the list is read, because its destructor is what
        // makes the reports.
        TestWorld world;
        world.ExpectLog(LogLevel::Warning, "declared");
        world.ExpectLog(LogLevel::Error, "never comes");
        Log::Warning("a declared warning");
        Log::Warning("declared again: one declaration covers every such line");
        Log::Warning("a surprise");
        Log::Error("declared");  // declared as a warning, not as an error
        Log::Info("info lines need no declaration");
        world.log().Clear();  // clearing the capture hides nothing from the check
        EXPECT_TRUE(reports.empty()) << "the check runs when the world ends";
    }
    TestWorld::SetUnexpectedLogReporter(previous);
    // Unexpected lines come first, in the order they were logged, followed by declarations that
    // matched nothing. "declared" fails as an error because the one error declaration is for
    // "never comes".
    EXPECT_EQ(reports, (std::vector<std::string>{"unexpected warning: a surprise", "unexpected error: declared",
                                                 "expected error not logged: never comes"}));
}

TEST(TestWorld, AWorldThatLogsOnlyWhatItDeclaredReportsNothing) {
    std::vector<std::string> reports;
    g_reports = &reports;
    const TestWorld::UnexpectedLogReporter previous = TestWorld::SetUnexpectedLogReporter(&Record);
    {
        TestWorld world;
        Log::Error("a damaged save");
        // Matching waits until the world ends, so a declaration also covers lines logged before
        // it.
        world.ExpectLog(LogLevel::Error, "damaged save");  // after the line is fine too
    }
    TestWorld::SetUnexpectedLogReporter(previous);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace engine
