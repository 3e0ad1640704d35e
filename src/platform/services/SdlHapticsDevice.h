#pragma once

#include "platform/services/IHapticsDevice.h"

struct _SDL_Haptic;

namespace engine {

// Rumble through SDL: opens the first haptic device that supports simple rumble. When the SDL
// haptic subsystem cannot start or no such device exists (desktops, CI), logs one info line and
// plays nothing.
class SdlHapticsDevice final : public IHapticsDevice {
public:
    SdlHapticsDevice();
    ~SdlHapticsDevice() override;
    SdlHapticsDevice(const SdlHapticsDevice&) = delete;
    SdlHapticsDevice& operator=(const SdlHapticsDevice&) = delete;

    void Play(HapticPreset preset) override;
    bool HasDevice() const { return haptic != nullptr; }

private:
    void OpenFirstRumble();

    _SDL_Haptic* haptic = nullptr;
    bool subsystemStarted = false;
};

}  // namespace engine
