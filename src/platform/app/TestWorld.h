#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
//
// Warnings and errors are house-ruled: when the world ends (after its scene is torn down), every
// warning or error it captured must match a declaration made with ExpectLog, and every
// declaration must have matched a line; each miss goes to the unexpected-log reporter (the test
// program installs one that fails the running test).
class TestWorld {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Receives one line per miss ("unexpected warning: ...", "expected error not logged: ...").
    using UnexpectedLogReporter = void (*)(std::string_view problem);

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
    // One fixed step of `seconds` of the scene's systems alone (a physics step and its trigger
    // callbacks), with no FixedUpdate, Update or frame around it: for tests that need exactly
    // one physics step of a known length.
    void StepPhysics(float seconds);
    // Loads a registered scene at once (the frame-end load goes through SceneManager).
    bool LoadScene(int index);

    // Declares that this test logs a line of `level` containing `fragment` (at any time in the
    // world's life, before or after this call). One declaration covers every such line.
    void ExpectLog(LogLevel level, std::string_view fragment);
    // Installs the reporter for every world and returns the previous one. Without one, misses are
    // written to stderr.
    static UnexpectedLogReporter SetUnexpectedLogReporter(UnexpectedLogReporter reporter);

private:
    struct Expectation {
        LogLevel level;
        std::string fragment;
    };
    // Keeps every warning and error, whatever the test clears from log().
    class WarningKeeper final : public LogCapture::IObserver {
    public:
        void OnLog(const LogEntry& entry) override;
        std::vector<LogEntry> kept;
    };
    void ReportLogMisses() const;

    WarningKeeper warnings_;
    std::vector<Expectation> expectedLogs_;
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
    bool previousDeveloperMode_ = false;
};

}  // namespace engine
