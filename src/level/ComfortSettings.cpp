/*
 * Keeps both switches as integers in the preferences and derives the frame rate from the saved
 * battery switch, with no copy held in memory.
 */
#include "level/ComfortSettings.h"

#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"

namespace game {

namespace {
constexpr const char* kReducedMotionKey = "reducedMotion";  // 0 or 1
constexpr const char* kBatteryModeKey = "batteryMode";      // 0 or 1
}  // namespace

bool ComfortSettings::ReducedMotion() { return engine::Prefs::GetInt(kReducedMotionKey, 0) != 0; }

void ComfortSettings::SetReducedMotion(bool on) { engine::Prefs::SetInt(kReducedMotionKey, on ? 1 : 0); }

bool ComfortSettings::BatteryMode() { return engine::Prefs::GetInt(kBatteryModeKey, 0) != 0; }

void ComfortSettings::SetBatteryMode(bool on) {
    engine::Prefs::SetInt(kBatteryModeKey, on ? 1 : 0);
    // Must follow the save: TargetFrameRate reads the stored switch back, so the reverse order
    // would apply the previous rate.
    engine::Time::SetTargetFrameRate(TargetFrameRate());
}

int ComfortSettings::TargetFrameRate() { return BatteryMode() ? kBatteryFrameRate : kFrameRate; }

}  // namespace game
