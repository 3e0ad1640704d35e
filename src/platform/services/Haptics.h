#pragma once

#include "platform/services/HapticPreset.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/services/IHapticsDevice.h"

namespace engine {

// Plays haptic presets. While disabled (the player switched haptics off) Play sends nothing to
// the device and the recorder notes it only as requested. Enabled by default; the game sets it from the saved
// setting. Device and recorder are optional and not owned. Main thread only.
class Haptics {
public:
    static void Play(HapticPreset preset);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Each returns the one it replaces; nullptr removes.
    static IHapticsDevice* SetDevice(IHapticsDevice* device);
    static HapticsRecorder* SetRecorder(HapticsRecorder* recorder);
};

}  // namespace engine
