/*
 * Packs each call into an AnalyticsEvent and passes it straight to one process-wide sink pointer.
 * Nothing is queued, so an event sent before SetSink is lost rather than delivered later.
 */
#include "platform/services/Analytics.h"

namespace engine {

namespace {
IAnalyticsSink* g_sink = nullptr;

void Send(AnalyticsEvent event) {
    if (g_sink) g_sink->Send(event);
}
}  // namespace

void Analytics::LevelStarted(int level) { Send({AnalyticsEventKind::LevelStarted, {}, level, {}}); }
void Analytics::LevelCompleted(int level) { Send({AnalyticsEventKind::LevelCompleted, {}, level, {}}); }
void Analytics::LevelFailed(int level) { Send({AnalyticsEventKind::LevelFailed, {}, level, {}}); }

void Analytics::CustomEvent(std::string name, int level, std::vector<std::pair<std::string, std::string>> parameters) {
    Send({AnalyticsEventKind::Custom, std::move(name), level, std::move(parameters)});
}

// The returned pointer lets a caller put the earlier sink back. A sink must be replaced here
// before it is destroyed, or the next Send would use a dangling pointer.
IAnalyticsSink* Analytics::SetSink(IAnalyticsSink* sink) {
    IAnalyticsSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

IAnalyticsSink* Analytics::Sink() { return g_sink; }

const char* Analytics::KindName(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::LevelStarted: return "level_started";
        case AnalyticsEventKind::LevelCompleted: return "level_completed";
        case AnalyticsEventKind::LevelFailed: return "level_failed";
        case AnalyticsEventKind::Custom: return "custom";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

}  // namespace engine
