#pragma once

#include "platform/services/HapticPreset.h"

namespace engine {

// Hardware that plays haptic pulses. Implementations never throw and return at once.
class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace engine
