#pragma once

#include <memory>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/services/HapticsRecorder.h"
#include "platform/services/MemoryAnalytics.h"

namespace engine {

class Scene;
class IPrefsBackend;
class IAnalyticsSink;
class IHapticsDevice;

// A world for tests: an application with an empty scene, a memory preference store, scripted
// input, fixed 1/60 s frames, a fixed random seed, and captured log, analytics and haptics.
// Construction installs all of these for the engine's static facades; destruction restores
// whatever was installed before, so worlds may nest.
class TestWorld {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit TestWorld(std::uint32_t seed = 12345);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    Scene& scene();
    Application& app() { return *app_; }
    ScriptedInput& input() { return input_; }
    LogCapture& log() { return log_; }
    MemoryPrefs& prefs() { return prefs_; }
    MemoryAnalytics& analytics() { return analytics_; }
    HapticsRecorder& haptics() { return haptics_; }

    void Step(int frames = 1);
    // Whole frames covering at least `seconds` of real time.
    void StepSeconds(float seconds);
    // Loads a registered scene at once (the frame-end load goes through SceneManager).
    bool LoadScene(int index);

private:
    LogCapture log_;
    MemoryPrefs prefs_;
    MemoryAnalytics analytics_;
    HapticsRecorder haptics_;
    ScriptedInput input_;
    std::unique_ptr<Application> app_;

    LogCapture* previousLog_ = nullptr;
    IPrefsBackend* previousPrefs_ = nullptr;
    IAnalyticsSink* previousAnalytics_ = nullptr;
    HapticsRecorder* previousHaptics_ = nullptr;
    IHapticsDevice* previousHapticsDevice_ = nullptr;
    bool previousHapticsEnabled_ = true;
    Random::State previousRandom_{};
};

}  // namespace engine
