#pragma once

#include <functional>
#include <memory>

#include "platform/core/Time.h"
#include "platform/input/InputState.h"

namespace engine {

class Scene;

// Runs frames of the loaded scene, each in this order:
// input, fixed steps (FixedUpdate, physics, triggers), Start, Update, delayed calls and
// routines, LateUpdate, render, end of frame (destroys, saved-state commit, scene load).
// One application is current at a time; it installs its clock and input for the facades.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    // Builds the registered scene `index` now, replacing the loaded one. False (logged) when
    // no such scene is registered.
    bool LoadSceneNow(int index);
    void RequestSceneLoad(int index);
    Scene* scene() const { return scene_.get(); }
    // A scene made in code instead of a registered builder (tests).
    Scene& ReplaceWithEmptyScene(const char* name = "Scene");

    // One frame of `realSeconds`.
    void Frame(float realSeconds);

    void SetInputSource(IInputSource* source) { inputSource_ = source; }
    InputState& input() { return input_; }
    Clock& clock() { return clock_; }

    // Drawing and devices plug in here; both are optional.
    std::function<void(Scene&)> onRender;
    std::function<void(float realSeconds)> onFrameEnd;
    // Most fixed steps per frame, so a long frame cannot spiral.
    int maxFixedStepsPerFrame = 8;

private:
    void RunFixedSteps(Scene& scene);
    void LoadPendingScene();

    std::unique_ptr<Scene> scene_;
    Clock clock_;
    InputState input_;
    IInputSource* inputSource_ = nullptr;
    int pendingScene_ = -1;
    Application* previousApp_ = nullptr;
    Clock* previousClock_ = nullptr;
    InputState* previousInput_ = nullptr;
};

}  // namespace engine
