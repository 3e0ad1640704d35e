#pragma once

#include <cstdio>
#include <filesystem>

#include "platform/services/IAnalyticsSink.h"

namespace engine {

// Appends each event as one line of compact JSON to a file (by default analytics.jsonl in the
// data directory), e.g.
//   {"time":"2026-12-23T07:30:00.250Z","event":"level_started","level":3}
//   {"time":"...","event":"custom","name":"speed_up","level":2,"params":{"k":"v"}}
// Each line is flushed at once so a killed game loses no event. The file opens on the first
// event; if it cannot be opened or written, that is logged once and later events are dropped.
class JsonLinesAnalytics final : public IAnalyticsSink {
public:
    explicit JsonLinesAnalytics(std::filesystem::path file);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void Send(const AnalyticsEvent& event) override;

    const std::filesystem::path& path() const { return file; }
    static std::filesystem::path DefaultPath();  // analytics.jsonl in the data directory

private:
    bool EnsureOpen();
    void Fail(const char* what);

    std::filesystem::path file;
    std::FILE* stream = nullptr;
    bool failed = false;
};

}  // namespace engine
