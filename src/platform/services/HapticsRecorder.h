#pragma once

#include <vector>

#include "platform/services/HapticPreset.h"

namespace engine {

// What Haptics was asked to play (`requested`, always) and what it played (`played`, only while
// enabled), in order; tests read both.
class HapticsRecorder {
public:
    std::vector<HapticPreset> played;
    std::vector<HapticPreset> requested;

    void Record(HapticPreset preset) { played.push_back(preset); }
    void Clear() {
        played.clear();
        requested.clear();
    }
};

}  // namespace engine
