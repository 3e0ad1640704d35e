/*
 * Builds a minimal scene of one camera and one text label, coloured from a shaft's look, then
 * passes the same title and colours to the browser page. The background is simply the camera's
 * clear colour, so the card needs no image.
 */
#include "scenes/shaft/TitleCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/BrowserFrame.h"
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

namespace {

std::string CssColour(const engine::Color& c) {
    // Clamping comes first so that a channel outside 0..1 still gives a valid byte: 0.5 becomes
    // 128, and 1.7 becomes 255.
    const auto byte = [](float f) { return std::to_string(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return "rgb(" + byte(c.r) + "," + byte(c.g) + "," + byte(c.b) + ")";
}

}  // namespace

// Both the camera and the canvas are created between BeginBuild and EndBuild, and the look is
// chosen before either, since fog, title and accent all come from it.
void BuildTitleCard(engine::Scene& scene, int sceneIndex) {
    // The upper bound is exclusive: the first index past the level scenes already falls back to
    // the first shaft's look.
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
    // The page paints the same card before the game has even downloaded, next time.
    engine::BrowserFrame::RememberTitleCard(look.shaftTitle, CssColour(look.fog).c_str(),
                                            CssColour(look.accent).c_str());
}

}  // namespace game::scenes
