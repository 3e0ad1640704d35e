#include "platform/app/Application.h"

#include <string>

#include "platform/app/SceneManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/DamageNumbers.h"
#include "platform/services/DebugLines.h"

namespace engine {

namespace {
Application* g_current = nullptr;
}

Application::Application() {
    previousApp_ = g_current;
    g_current = this;
    previousClock_ = Time::Install(&clock_);
    previousInput_ = Input::Install(&input_);
}

Application::~Application() {
    if (scene_) {
        Scene::SetActive(scene_.get());
        scene_.reset();
    }
    Prefs::Flush();
    Input::Install(previousInput_);
    Time::Install(previousClock_);
    g_current = previousApp_;
}

Application* Application::Current() { return g_current; }

Scene& Application::ReplaceWithEmptyScene(const char* name) {
    scene_.reset();
    scene_ = std::make_unique<Scene>(name, -1);
    Scene::SetActive(scene_.get());
    return *scene_;
}

bool Application::LoadSceneNow(int index) {
    const SceneManager::Entry* entry = SceneManager::Find(index);
    if (!entry) {
        Log::Error("No scene is registered under index " + std::to_string(index) + "; the current scene stays.");
        return false;
    }
    scene_.reset();  // the old scene's objects are destroyed before the new ones are built
    scene_ = std::make_unique<Scene>(entry->name, index);
    Scene::SetActive(scene_.get());
    scene_->BeginBuild();
    entry->builder(*scene_);
    scene_->EndBuild();
    Log::Info("Loaded scene " + std::to_string(index) + " '" + entry->name + "'.");
    Prefs::RequestBackup();  // a last good copy of the save from every scene start
    return true;
}

void Application::RequestSceneLoad(int index) {
    if (!SceneManager::HasScene(index)) {
        Log::Error("No scene is registered under index " + std::to_string(index) + "; the load is ignored.");
        return;
    }
    pendingScene_ = index;
}

void Application::Frame(float realSeconds) {
    clock_.BeginFrame(realSeconds);
    DebugLines::Clear();  // keeps its capacity: no allocation in steady frames
    input_.BeginFrame();
    if (inputSource_) inputSource_->Sample(input_);
    Scene* scene = scene_.get();
    if (scene) {
        Scene::SetActive(scene);
        RunFixedSteps(*scene);
        scene->RunStart();
        scene->RunUpdate();
        scene->RunDelayedCallsAndRoutines();
        scene->RunLateUpdate();
        DamageNumbers::Tick(clock_.deltaTime);  // scaled: numbers hold still while the game pauses
        if (onRender) onRender(*scene);
        scene->RunEndOfFrame();
    }
    Prefs::EndFrame();
    Audio::Update(realSeconds);  // the null device keeps clips playing for their length
    if (onFrameEnd) onFrameEnd(realSeconds);
    LoadPendingScene();
}

void Application::RunFixedSteps(Scene& scene) {
    clock_.fixedAccumulator += clock_.deltaTime;
    int steps = 0;
    // Fixed steps replay the scaled time of this frame; at time scale 0 nothing accumulates.
    while (clock_.fixedDeltaTime > 0 && clock_.fixedAccumulator >= clock_.fixedDeltaTime - 1e-7) {
        if (steps++ >= maxFixedStepsPerFrame) {
            clock_.fixedAccumulator = 0;  // drop the backlog rather than spiral
            break;
        }
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        clock_.fixedTime += clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        scene.RunFixedUpdate();
        scene.RunFixedSystems(clock_.fixedDeltaTime);
        clock_.inFixedStep = false;
    }
}

void Application::LoadPendingScene() {
    if (pendingScene_ < 0) return;
    int index = pendingScene_;
    pendingScene_ = -1;
    LoadSceneNow(index);
}

}  // namespace engine
