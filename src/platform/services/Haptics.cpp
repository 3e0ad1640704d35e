/*
 * Routes each pulse request through one process-wide switch to an optional recorder and an
 * optional device. Both are raw pointers, so whoever installs one must replace it before
 * destroying it.
 */
#include "platform/services/Haptics.h"

namespace engine {

namespace {
bool g_enabled = true;
IHapticsDevice* g_device = nullptr;
HapticsRecorder* g_recorder = nullptr;
}  // namespace

void Haptics::Play(HapticPreset preset) {
    // Every request is recorded; only an enabled one reaches the player's hand.
    if (g_recorder) g_recorder->requested.push_back(preset);
    // Must stay between the two recorder calls, so that a muted pulse appears in requested but
    // never reaches Record.
    if (!g_enabled) return;
    if (g_recorder) g_recorder->Record(preset);
    if (g_device) g_device->Play(preset);
}

void Haptics::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Haptics::IsEnabled() { return g_enabled; }

IHapticsDevice* Haptics::SetDevice(IHapticsDevice* device) {
    IHapticsDevice* previous = g_device;
    g_device = device;
    return previous;
}

HapticsRecorder* Haptics::SetRecorder(HapticsRecorder* recorder) {
    HapticsRecorder* previous = g_recorder;
    g_recorder = recorder;
    return previous;
}

}  // namespace engine
