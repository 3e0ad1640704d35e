#pragma once

#include <vector>

#include "platform/services/IAnalyticsSink.h"

namespace engine {

// Keeps every event it receives, in order, for tests to read.
class MemoryAnalytics final : public IAnalyticsSink {
public:
    std::vector<AnalyticsEvent> events;

    void Send(const AnalyticsEvent& event) override { events.push_back(event); }
    void Clear() { events.clear(); }
};

}  // namespace engine
