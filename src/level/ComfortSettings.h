#pragma once

namespace game {

// The player's two comfort switches from the pause menu, saved with the rest of the settings and
// read by every scene: reduced motion (no camera shake, no flashing pulses: warnings and flashes
// hold steady) and battery mode (30 frames a second instead of 60).
class ComfortSettings {
public:
    static constexpr int kFrameRate = 60;         // frames a second
    static constexpr int kBatteryFrameRate = 30;  // frames a second in battery mode

    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    static bool BatteryMode();
    // Saves the switch and sets the frame rate at once.
    static void SetBatteryMode(bool on);
    // The frame rate a scene asks for: kBatteryFrameRate in battery mode, else kFrameRate.
    static int TargetFrameRate();
};

}  // namespace game
