#include "scenes/shaft/TitleCard.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/kit/UiKit.h"
#include "scenes/shaft/LevelLook.h"
#include "scenes/shaft/LevelScene.h"

namespace game::scenes {

void BuildTitleCard(engine::Scene& scene, int sceneIndex) {
    const bool levelScene = sceneIndex >= kFirstLevelScene && sceneIndex < kFirstLevelScene + kLevelSceneCount;
    const LevelLook& look = LevelLookFor(levelScene ? sceneIndex : kFirstLevelScene);
    scene.BeginBuild();
    engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>().clearColor = look.fog;
    engine::GameObject& canvasObject = scene.CreateGameObject("TitleCard");
    canvasObject.AddComponent<engine::RectTransform>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({810, 1440});
    scaler.matchWidthOrHeight = 1.0f;
    canvasObject.AddComponent<engine::Canvas>();
    engine::Text& title = UiKit::Label(canvasObject.transform(), "Title", look.shaftTitle, 96, look.accent);
    UiKit::Place(title.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 160});
    scene.EndBuild();
}

}  // namespace game::scenes
