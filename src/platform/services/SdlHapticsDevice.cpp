/*
 * Plays presets as simple SDL rumble pulses. The constructor starts the haptic subsystem and looks
 * for a usable device; if either step fails, the handle stays null and Play returns early.
 */
#include "platform/services/SdlHapticsDevice.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {

struct Pulse {
    float strength;  // 0..1
    Uint32 milliseconds;
};

// Short enough to feel like a tap, not a buzz.
Pulse PulseFor(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return {0.25f, 12};
        case HapticPreset::RigidImpact: return {0.8f, 40};
    }
    // Reached only by a value outside the cases above, which gets zero strength and zero length.
    return {0.f, 0};
}

}  // namespace

SdlHapticsDevice::SdlHapticsDevice() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("Haptics: SDL haptics unavailable (") + SDL_GetError() + "); pulses are not played");
        return;
    }
    subsystemStarted = true;
    OpenFirstRumble();
    if (!haptic) Log::Info("Haptics: no rumble device found; pulses are not played");
}

SdlHapticsDevice::~SdlHapticsDevice() {
    // The device is closed before the subsystem that owns it shuts down, and the quit is paired
    // with a successful init only.
    if (haptic) SDL_HapticClose(haptic);
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticsDevice::OpenFirstRumble() {
    for (int i = 0; i < SDL_NumHaptics() && !haptic; ++i) {
        SDL_Haptic* candidate = SDL_HapticOpen(i);
        if (!candidate) continue;
        // SDL needs rumble initialised before a pulse can play, so a device that fails here is
        // closed and the search goes on.
        if (SDL_HapticRumbleSupported(candidate) == SDL_TRUE && SDL_HapticRumbleInit(candidate) == 0) {
            haptic = candidate;
            Log::Info(std::string("Haptics: using '") + (SDL_HapticName(i) ? SDL_HapticName(i) : "unnamed") + "'");
        } else {
            SDL_HapticClose(candidate);
        }
    }
}

void SdlHapticsDevice::Play(HapticPreset preset) {
    if (!haptic) return;
    Pulse pulse = PulseFor(preset);
    // A failed pulse is not worth a log line per tap; the player just feels nothing.
    SDL_HapticRumblePlay(haptic, pulse.strength, pulse.milliseconds);
}

}  // namespace engine
