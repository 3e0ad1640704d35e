#pragma once

#include "platform/services/AnalyticsEvent.h"

namespace engine {

// Where analytics events go. Implementations never throw.
class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
};

}  // namespace engine
