/*
 * Turns each analytics event into one JSON line and appends it to a file that stays open between
 * events. Send opens the stream through EnsureOpen, builds the text with ToLine, then writes and
 * flushes. The first failure sets a flag that is not cleared again, so EnsureOpen refuses from
 * then on.
 */
#include "platform/services/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/services/Analytics.h"

namespace engine {

namespace {

// UTC, ISO 8601 with milliseconds.
std::string Timestamp() {
    auto now = std::chrono::system_clock::now();
    // The remainder keeps only the part below one second: 1700000000250 ms gives 250, printed as
    // .250.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[40];
    // The date and time take 19 characters for a four-digit year; the fraction is written straight
    // after them, over the terminator.
    std::size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buffer + n, sizeof buffer - n, ".%03dZ", static_cast<int>(ms));
    return buffer;
}

std::string ToLine(const AnalyticsEvent& event) {
    // The ordered type keeps insertion order, so time and event come first in each line.
    nlohmann::ordered_json j;
    j["time"] = Timestamp();
    j["event"] = Analytics::KindName(event.kind);
    if (event.kind == AnalyticsEventKind::Custom) j["name"] = event.name;
    j["level"] = event.level;
    if (!event.parameters.empty()) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [key, value] : event.parameters) params[key] = value;
        j["params"] = std::move(params);
    }
    // Event names come from code but may carry user text; never throw on bad UTF-8.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file_) : file(std::move(file_)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (stream) std::fclose(stream);
}

std::filesystem::path JsonLinesAnalytics::DefaultPath() { return DataDirectory() / "analytics.jsonl"; }

void JsonLinesAnalytics::Fail(const char* what) {
    if (!failed)
        Log::Error(std::string("Analytics: cannot ") + what + " '" + file.string() + "': " + std::strerror(errno) +
                   "; analytics events are dropped from now on");
    failed = true;
}

bool JsonLinesAnalytics::EnsureOpen() {
    if (stream) return true;
    if (failed) return false;
    // Append mode keeps the lines of earlier runs.
    stream = std::fopen(file.c_str(), "a");
    if (!stream) Fail("open");
    return stream != nullptr;
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
    if (!EnsureOpen()) return;
    std::string line = ToLine(event);
    line.push_back('\n');
    // A short write and a failed flush count alike, since buffered data may only hit an error when
    // flushed.
    if (std::fwrite(line.data(), 1, line.size(), stream) != line.size() || std::fflush(stream) != 0) {
        // Reported before closing, because fclose may overwrite the errno that the message prints.
        Fail("write to");
        std::fclose(stream);
        stream = nullptr;
    }
}

}  // namespace engine
