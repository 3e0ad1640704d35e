#pragma once

namespace engine {
class Camera;
class Canvas;
class Scene;
class Transform;
}  // namespace engine

namespace game {
class CurrenciesHandler;
}

namespace game::scenes {

class ArmoryTabs;

// Canvas units on the 1080 x 1920 reference canvas.
constexpr float kTopBarHeight = 150;
constexpr float kBottomPanelHeight = 1070;
constexpr float kTabHeight = 130;

// The parts of the Armory frame that its pages and modals are built into.
struct ArmoryLayout {
    engine::Canvas* canvas = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* iconLayer = nullptr;  // flying currency icons, over the pages, under the modals
    engine::Transform* statsPage = nullptr;  // full-stretch content area of the STATS tab
    engine::Transform* cardsPage = nullptr;  // full-stretch content area of the CARDS tab
    engine::Transform* overlay = nullptr;    // full-screen layer on top, for modal panels
    ArmoryTabs* tabs = nullptr;
    CurrenciesHandler* ledger = nullptr;
};

// The world (camera, lights, room, training dummy) and the screen frame (top bar with the
// currency counters and the coin button, the tabbed bottom panel, the overlay), with the ledger.
ArmoryLayout BuildArmoryFrame(engine::Scene& scene);

}  // namespace game::scenes
