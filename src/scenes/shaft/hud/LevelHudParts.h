#pragma once

// Internal to the level HUD builder: the panels' builders, one file each, sharing one context.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {
class InGameUI;
}

namespace game::scenes {

struct LevelHud;
struct LevelLook;

struct HudContext {
    engine::Scene& scene;
    InGameUI& ui;
    const LevelLook& look;
    engine::Transform& root;  // the HUD canvas
    LevelHud& hud;
};

// LevelHudTopBar.cpp: pause button, coin counter, level row with the meter, experience row
// with the gem counter; the currency ledger.
void BuildHudTopBar(HudContext& c);
// LevelHudTopBar.cpp: the floating joystick over the lower screen.
void BuildHudJoystick(HudContext& c);
// LevelHudPanels.cpp: tap to start, the floor's ARMORY button, pause menu, level complete with
// confetti, level failed, the info panel, the transition circle.
void BuildHudTapToStart(HudContext& c);
void BuildHudArmoryButton(HudContext& c);
void BuildHudPauseMenu(HudContext& c);
void BuildHudEndPanels(HudContext& c);
void BuildHudInfoPanel(HudContext& c);
void BuildHudTransition(HudContext& c);
// LevelHudShop.cpp: the incremental shop.
void BuildHudShop(HudContext& c);
// LevelHudCards.cpp: the level-up card panel and its card view template.
void BuildHudSkillPanel(HudContext& c);
// LevelHud.cpp: the sound player with the level's sounds.
void BuildHudAudio(HudContext& c);

}  // namespace game::scenes
