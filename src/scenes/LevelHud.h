#pragma once

namespace engine {
class Canvas;
class Camera;
class Joystick;
class Scene;
class Transform;
}  // namespace engine

namespace game {
class AudioManager;
class CurrenciesHandler;
class InGameUI;
class SkillCardPanel;
}  // namespace game

namespace game::scenes {

struct LevelLook;

// What the level scene's heads-up display hands to the world builder. Pointers are valid while
// the scene is being built; hold them across frames only through Ref<T>.
struct LevelHud {
    game::InGameUI* ui = nullptr;                // the level driver, on the canvas object
    engine::Joystick* joystick = nullptr;        // the floor's movement stick
    game::SkillCardPanel* skillCards = nullptr;  // the level-up card panel (on InGameUI::skillPanel)
    game::AudioManager* audio = nullptr;         // the scene's one sound player
    game::CurrenciesHandler* ledger = nullptr;   // coins and gems with their counters
    engine::Canvas* canvas = nullptr;            // the HUD's root canvas
    engine::Transform* iconLayer = nullptr;      // flying currency icons, over everything
    engine::Transform* worldLabels = nullptr;    // anchors for labels that follow world objects
};

// Builds the canvas object that carries InGameUI (with its canvas scaler), every panel of the
// heads-up display, the joystick, the card panel, the sound player and the currency ledger,
// and sets every display field of InGameUI. The world builder sets the world fields
// (elevatorAreas, cameras, GemsP, tables) afterwards. Call once per level scene build.
LevelHud BuildLevelHud(engine::Scene& scene, const LevelLook& look);

}  // namespace game::scenes
