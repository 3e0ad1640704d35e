/*
 * Sends events through the static Analytics calls and checks what the installed sink receives.
 * MemoryAnalytics keeps them in a list, while JsonLinesAnalytics appends them to a file that the
 * test reads back and parses. The sink is global state held by pointer, so the fixture takes out
 * the current one before a test and puts it back afterwards.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "TestTempDir.h"
#include "platform/core/Log.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/MemoryAnalytics.h"

namespace {

using engine::Analytics;
using engine::AnalyticsEventKind;

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Both sink tests check this exact order and these levels, so a change here has to be matched in
// their expectations.
void SendOneOfEach() {
    Analytics::LevelStarted(3);
    Analytics::LevelCompleted(3);
    Analytics::LevelFailed(4);
    Analytics::CustomEvent("speed_up", 2, {{"from", "pause menu"}});
}

class AnalyticsTest : public ::testing::Test {
protected:
    void TearDown() override { Analytics::SetSink(previous); }
    // Runs while the fixture is being constructed, so a test body starts with no sink. TearDown
    // also runs after a failed ASSERT, which replaces a pointer to a sink that was local to the
    // test.
    engine::IAnalyticsSink* previous = Analytics::SetSink(nullptr);
};

TEST_F(AnalyticsTest, MemorySinkRecordsEventsInOrderAndNoSinkDropsThem) {
    Analytics::LevelStarted(99);  // no sink installed: dropped, no crash
    engine::MemoryAnalytics recorder;
    EXPECT_EQ(Analytics::SetSink(&recorder), nullptr);
    SendOneOfEach();

    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[0].kind, AnalyticsEventKind::LevelStarted);
    EXPECT_EQ(recorder.events[0].level, 3);
    EXPECT_EQ(recorder.events[1].kind, AnalyticsEventKind::LevelCompleted);
    EXPECT_EQ(recorder.events[2].kind, AnalyticsEventKind::LevelFailed);
    EXPECT_EQ(recorder.events[2].level, 4);
    EXPECT_EQ(recorder.events[3].kind, AnalyticsEventKind::Custom);
    EXPECT_EQ(recorder.events[3].name, "speed_up");
    EXPECT_EQ(recorder.events[3].level, 2);
    ASSERT_EQ(recorder.events[3].parameters.size(), 1u);
    EXPECT_EQ(recorder.events[3].parameters[0].second, "pause menu");
}

TEST_F(AnalyticsTest, JsonLinesSinkAppendsOneCompactObjectPerEventToTheDataDirectory) {
    TestTempDir dir;
    // Has to be set before DefaultPath is called, because the path is built from it.
    ScopedEnv dataDir("SHAFTFIRE_DATA_DIR", (dir / "data").string());
    const auto file = engine::JsonLinesAnalytics::DefaultPath();
    EXPECT_EQ(file, dir / "data" / "analytics.jsonl");
    {
        engine::JsonLinesAnalytics sink(file);
        Analytics::SetSink(&sink);
        SendOneOfEach();
        // Detach before the scope ends, or Analytics would keep a pointer to a destroyed sink.
        Analytics::SetSink(nullptr);
    }
    {
        engine::JsonLinesAnalytics reopened(file);  // a later run appends
        Analytics::SetSink(&reopened);
        Analytics::LevelStarted(5);
        Analytics::SetSink(nullptr);
    }

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 5u);
    const char* events[] = {"level_started", "level_completed", "level_failed", "custom", "level_started"};
    const int levels[] = {3, 3, 4, 2, 5};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // A space after a colon would mean pretty-printed JSON. None of the values sent contains
        // that pair, so the search cannot match inside a string.
        EXPECT_EQ(lines[i].find(": "), std::string::npos);
        // With exceptions turned off, a malformed line gives a discarded value, which fails the
        // object check below.
        auto j = nlohmann::json::parse(lines[i], nullptr, false);
        ASSERT_TRUE(j.is_object());
        EXPECT_EQ(j.value("event", ""), events[i]);
        EXPECT_EQ(j.value("level", -1), levels[i]);
        // e.g. 2026-12-23T07:30:00.250Z
        const std::string time = j.value("time", "");
        // Ten characters of date, the T, twelve of time with milliseconds and the Z make 24.
        EXPECT_EQ(time.size(), 24u);
        EXPECT_EQ(time.back(), 'Z');
    }
    auto custom = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(custom["name"], "speed_up");
    EXPECT_EQ(custom["params"]["from"], "pause menu");
}

TEST_F(AnalyticsTest, JsonLinesSinkThatCannotOpenItsFileLogsOnceAndDropsEvents) {
    TestTempDir dir;
    engine::JsonLinesAnalytics sink(dir.path());  // a directory cannot be opened for appending
    Analytics::SetSink(&sink);
    // Installed after the sink is constructed, so the one error counted below comes from sending
    // the four events.
    engine::LogCapture log;
    auto* previousCapture = engine::Log::SetCapture(&log);
    SendOneOfEach();
    // Restored before the checks because the capture is a local object.
    engine::Log::SetCapture(previousCapture);

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(dir.path().string(), engine::LogLevel::Error));
}

}  // namespace
