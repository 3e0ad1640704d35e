#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/services/IAnalyticsSink.h"

namespace engine {

// The analytics event service. Events go to the installed sink; with none installed they are
// dropped. Main thread only; events are rare (level changes, menu actions), so each call may
// allocate.
class Analytics {
public:
    static void LevelStarted(int level);
    static void LevelCompleted(int level);
    static void LevelFailed(int level);
    // A named event with an integer in the level slot and optional string parameters.
    static void CustomEvent(std::string name, int level = 0,
                            std::vector<std::pair<std::string, std::string>> parameters = {});

    // Installs `sink` (not owned; nullptr drops events) and returns the one it replaces.
    static IAnalyticsSink* SetSink(IAnalyticsSink* sink);
    static IAnalyticsSink* Sink();

    // The stable name of a kind, as written to logs ("level_started", ...).
    static const char* KindName(AnalyticsEventKind kind);
};

}  // namespace engine
