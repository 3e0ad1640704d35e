#pragma once

#include <vector>

#include "platform/services/HapticPreset.h"

namespace engine {

// The presets that Haptics actually played (only while enabled), in order; tests read it.
class HapticsRecorder {
public:
    std::vector<HapticPreset> played;

    void Record(HapticPreset preset) { played.push_back(preset); }
    void Clear() { played.clear(); }
};

}  // namespace engine
