#pragma once

#include <cstdint>

namespace engine {

// The frame clock. The application (or a test world) owns one and installs it; the static
// Time facade reads the installed one. Times are in seconds.
struct Clock {
    double time = 0;          // scaled game time since start
    double unscaledTime = 0;  // real time since start
    float deltaTime = 0;      // scaled time of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;  // scaled time of the last fixed step
    double fixedAccumulator = 0;
    bool inFixedStep = false;  // deltaTime reads the fixed step while FixedUpdate runs
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the platform allows

    // Starts a frame of `realSeconds`; returns the scaled delta.
    float BeginFrame(float realSeconds);
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float timeScale();
    // Negative scales are refused (logged) and read as 0.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Installs `clock` and returns the previous one (never null afterwards: a process clock
    // stands in when nothing is installed).
    static Clock* Install(Clock* clock);
    static Clock& Current();
};

}  // namespace engine
