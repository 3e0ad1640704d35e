/*
 * Advances a clock by one frame and gives static access to whichever clock is installed. During a
 * fixed step, deltaTime and the scaled time readings switch to the fixed values, while the
 * unscaled readings stay on frame time.
 */
#include "platform/core/Time.h"

#include "platform/core/Log.h"

namespace engine {

namespace {
Clock g_processClock;
Clock* g_clock = &g_processClock;
}  // namespace

float Clock::BeginFrame(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    unscaledDeltaTime = realSeconds;
    // A 0.02 s frame at scale 0.5 adds 0.01 to time but 0.02 to unscaledTime.
    deltaTime = realSeconds * timeScale;
    unscaledTime += realSeconds;
    time += deltaTime;
    ++frameCount;
    return deltaTime;
}

float Time::deltaTime() {
    const Clock& c = Current();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Current().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Current().inFixedStep ? Current().fixedTime : Current().time); }
double Time::timeAsDouble() { return Current().inFixedStep ? Current().fixedTime : Current().time; }
float Time::unscaledTime() { return static_cast<float>(Current().unscaledTime); }
double Time::unscaledTimeAsDouble() { return Current().unscaledTime; }
float Time::timeScale() { return Current().timeScale; }

void Time::SetTimeScale(float scale) {
    // The negated test also catches NaN, which scale < 0 would let through.
    if (!(scale >= 0)) {
        Log::Error("Time scale must be 0 or more; using 0.");
        scale = 0;
    }
    Current().timeScale = scale;
}

float Time::fixedDeltaTime() { return Current().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { Current().fixedDeltaTime = seconds < 0 ? 0 : seconds; }
std::int64_t Time::frameCount() { return Current().frameCount; }
int Time::targetFrameRate() { return Current().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Current().targetFrameRate = fps; }

Clock* Time::Install(Clock* clock) {
    Clock* previous = g_clock;
    // The clock is not owned and must outlive its installation; null selects the process clock, so
    // Current() can dereference unchecked.
    g_clock = clock ? clock : &g_processClock;
    return previous;
}

Clock& Time::Current() { return *g_clock; }

}  // namespace engine
