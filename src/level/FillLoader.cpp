#include "level/FillLoader.h"

#include <algorithm>

#include "level/InGameUI.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"

namespace game {

void FillLoader::Start() { gameUI = scene().FindObjectOfType<InGameUI>(); }

void FillLoader::RoutineStarter(engine::Routine routine) {
    if (loadFill.valid()) StopCoroutine(loadFill);
    loadFill = StartCoroutine(std::move(routine));
}

void FillLoader::StartFillingForStart() {
    currentTime = 0;
    isFilling = true;
    forStart = true;
    forShop = false;
    RoutineStarter(FillLoaderRoutine(true));
}

void FillLoader::StartFillingForShop() {
    currentTime = 0;
    isFilling = true;
    forStart = false;
    forShop = true;
    RoutineStarter(FillLoaderRoutine(true));
}

void FillLoader::StartFilling() {
    currentTime = 0;
    RoutineStarter(FillLoaderRoutine(true));
    isFilling = true;
}

void FillLoader::ExitFilling() {
    // The start zone is hidden a second into the ride, while the character still stands on it;
    // a hidden zone can run no drain, so its gauge is simply empty when the zone comes back.
    if (!isActiveAndEnabled()) {
        if (loadFill.valid()) StopCoroutine(loadFill);
        loadFill = {};
        currentTime = 0;
        ShowGauge();
        if (forShop && gameUI) gameUI->CloseIncrementals();
        isFilling = false;
        return;
    }
    if (forStart) RoutineStarter(FillLoaderRoutine(false));
    if (forShop) {
        RoutineStarter(FillLoaderRoutine(false));
        if (gameUI) gameUI->CloseIncrementals();
    }
    isFilling = false;
}

void FillLoader::ShowGauge() {
    if (slider) slider->SetValue(fillTime > 0 ? std::clamp(currentTime / fillTime, 0.f, 1.f) : 1.f);
}

float FillLoader::FrameStep() const {
    // A level-up's card choice or the pause menu holds the game: a player who stood on the start
    // zone must not be carried into a ride while choosing.
    if (gameUI && gameUI->PanelHoldsGame()) return 0;
    return engine::Time::deltaTime();
}

engine::Routine FillLoader::FillLoaderRoutine(bool load) {
    if (load) {
        while (currentTime < fillTime) {
            co_await engine::NextFrame{};
            currentTime += FrameStep();
            ShowGauge();
        }
        if (!gameUI) co_return;
        if (forStart) gameUI->StartElevator();
        if (forShop) gameUI->OpenIncrementals();
        co_return;
    }
    while (currentTime > 0) {
        co_await engine::NextFrame{};
        currentTime -= FrameStep();
        ShowGauge();
    }
}

}  // namespace game
