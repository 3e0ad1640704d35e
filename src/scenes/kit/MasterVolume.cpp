/*
 * Holds the master volume in two places, the engine's listener and the preferences. Set writes
 * both, while ApplySaved only copies the saved value to the listener. Cycle steps from the
 * listener's volume, so it continues from the saved level only once ApplySaved has run.
 */
#include "scenes/kit/MasterVolume.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

namespace game::scenes {

float MasterVolume::Saved() {
    if (!engine::Prefs::HasKey(kPrefsKey)) return 1.0f;
    const float saved = engine::Prefs::GetFloat(kPrefsKey, 1.0f);
    if (!std::isfinite(saved)) {
        engine::Log::Warning("Saved master volume is not a number; playing at full volume.");
        return 1.0f;
    }
    if (saved < 0.0f || saved > 1.0f) {
        const float clamped = std::clamp(saved, 0.0f, 1.0f);
        engine::Log::Warning("Saved master volume " + std::to_string(saved) + " is outside 0..1; using " +
                             std::to_string(clamped) + ".");
        return clamped;
    }
    return saved;
}

void MasterVolume::ApplySaved() { engine::AudioListener::SetVolume(Saved()); }

void MasterVolume::Set(float volume) {
    // The finite test comes first because std::clamp hands a NaN straight back.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    engine::AudioListener::SetVolume(v);
    engine::Prefs::SetFloat(kPrefsKey, v);
}

float MasterVolume::Current() { return engine::AudioListener::volume(); }

float MasterVolume::Cycle() {
    // The first step below the current volume; from off (or below every step) back to full.
    const float now = Current();
    // The 0.001 margin keeps a step from choosing itself: 0.5 goes to 0, 0.7 goes to 0.5, and 0
    // finds nothing lower and keeps 1.
    float next = kSteps[0];
    for (float step : kSteps)
        if (step < now - 0.001f) {
            next = step;
            break;
        }
    Set(next);
    return next;
}

}  // namespace game::scenes
