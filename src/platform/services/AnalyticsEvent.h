#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AnalyticsEventKind { LevelStarted, LevelCompleted, LevelFailed, Custom };

// One analytics event as the sinks receive it. `name` is empty for level events; `level` is the
// level number (for custom events, the integer the caller passes in the level slot).
struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::Custom;
    std::string name;
    int level = 0;
    std::vector<std::pair<std::string, std::string>> parameters;
};

}  // namespace engine
