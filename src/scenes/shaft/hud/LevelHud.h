#pragma once

#include <vector>

#include "character/SkillCardPanel.h"

namespace engine {
class Canvas;
class Joystick;
class RectTransform;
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
    game::InGameUI* ui = nullptr;                // the level driver, on the HUD canvas object
    engine::Joystick* joystick = nullptr;        // the floor's movement stick (CharacterMove::joystick)
    game::SkillCardPanel* skillCards = nullptr;  // the level-up card panel (on InGameUI::skillPanel)
    game::AudioManager* audio = nullptr;         // the scene's one sound player
    game::CurrenciesHandler* ledger = nullptr;   // coins and gems with their counters
    engine::Canvas* canvas = nullptr;            // the HUD's root canvas
    engine::Transform* iconLayer = nullptr;      // flying currency icons, over the panels
    // A cleared ride's banner (hidden between rides), which the level-up caption keeps under.
    engine::RectTransform* floorCleared = nullptr;
};

// What the heads-up display may be built without.
struct LevelHudParts {
    bool tutorial = true;  // the floor's guide line with its TutorialBehaviour and marker
};

// Builds the canvas object that carries InGameUI (with its canvas scaler), every panel of the
// heads-up display, the joystick, the card panel, the sound player, the currency ledger, the
// tutorial's guide line, and sets every display field of InGameUI. The world builder sets the
// world fields (elevatorAreas, cameras, GemsP, tables) afterwards.
//
// What the HUD needs of the world it finds by itself once the scene is built (in Awake, before
// any Start): the main camera for the currency flights, the driver's GemsP as the gems' parent,
// the zones tagged "StartLevel" and "ShopArea" and the CharacterBehavior for the guide line.
// Call once per level scene build.
LevelHud BuildLevelHud(engine::Scene& scene, const LevelLook& look, LevelHudParts parts = {});

// The level-up cards, one per skill slot in slot order (SkillCardPanel::skill_Cards).
std::vector<SkillCardPanel::Card> LevelSkillCards();

}  // namespace game::scenes
