/*
 * Creates the HUD's root canvas object, scaled against a 3000 by 1440 reference resolution, and a
 * separate event system object, then returns a LevelHud that carries the canvas pointer.
 */
#include "scenes/LevelHud.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace game::scenes {

LevelHud BuildLevelHud(engine::Scene& scene, const LevelLook& /*look*/) {
    LevelHud hud;
    engine::GameObject& canvasObject = scene.CreateGameObject("HUD");
    canvasObject.SetLayer(5);
    canvasObject.AddComponent<engine::RectTransform>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({3000, 1440});
    scaler.matchWidthOrHeight = 1.0f;
    // The pointer does not own the canvas; the scene holds the object it belongs to.
    hud.canvas = &canvasObject.AddComponent<engine::Canvas>();
    scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    return hud;
}

}  // namespace game::scenes
