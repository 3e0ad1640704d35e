#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"

namespace engine {
class Animator;
class Camera;
class CanvasScaler;
class GameObject;
class Material;
class Scene;
class Slider;
class Transform;
}  // namespace engine

namespace game::scenes {

struct LevelLook;

// The shaft's measures, metres. The elevator floor's top is y = 0 (the enemies' movement
// relies on it) and spans x -kHalfWidth..kHalfWidth, z kNearZ..kFarZ.
struct ShaftLayout {
    static constexpr float kHalfWidth = 3.4f;
    static constexpr float kNearZ = -3.4f;
    static constexpr float kFarZ = 4.4f;
    static constexpr float kRoadHeight = 8.0f;  // where enemies come out of the walls
    static constexpr int kStoreys = 6;          // streaming storeys, each LevelAnimations::kStoreyHeight
    static constexpr glm::vec3 kCharacterStart{1.5f, 0, -2.1f};
    // Far enough from the shop pad that a straight walk between them leaves both (the zone
    // search keeps a filling zone while it still touches any zone).
    static constexpr glm::vec3 kStartZone{0, 0, 0.9f};
    static constexpr glm::vec3 kShopZone{-1.9f, 0, -2.0f};
    // A pad counts while the character's centre is within kPadRadius of the pad's centre: the
    // ring is drawn out to exactly there. The character's zone search is a sphere of
    // kZoneSearchRadius, so the pad's trigger is the rest.
    static constexpr float kPadRadius = 0.85f;
    static constexpr float kZoneSearchRadius = 0.5f;
};

// What the world builder made that the rest of the scene wires up. Raw pointers are valid
// during the build only.
struct LevelWorld {
    engine::Camera* camera = nullptr;           // the main camera (with the camera brain)
    engine::GameObject* floorCamera = nullptr;  // rig 0: between rides
    engine::GameObject* rideCamera = nullptr;   // rig 1: rides; carries the camera noise
    engine::GameObject* elevator = nullptr;     // its Animator plays the ride; ElevatorController goes here
    engine::Animator* elevatorAnimator = nullptr;
    engine::GameObject* startZone = nullptr;  // tagged "StartLevel"; the FillLoader goes here
    engine::GameObject* shopZone = nullptr;   // tagged "ShopArea"
    engine::Slider* startGauge = nullptr;
    engine::Slider* shopGauge = nullptr;
    std::array<engine::Animator*, 2> areaAnimators{};  // elevatorAreas: the zones' "open"/"close"
    engine::Transform* gems = nullptr;                 // GemsP
    std::array<engine::Transform*, 5> roads{};         // the enemies' entry points
    std::vector<engine::GameObject*> numberSigns;      // NumberSetter objects: 3 slots of digits 0-9
    // The overlay for world-pinned labels (gauges, the health bar, the level-up caption); its
    // Canvas component is added by FinishWorldOverlay once every label is made.
    engine::GameObject* overlay = nullptr;
};

// Builds the shaft of `look`: lights and fog, the elevator with its floor, zones, walls and
// stop volumes, the streaming storeys, the roads, the level-number signs, the camera rigs, the
// gem parent and the overlay for world labels. Without `scenery` the shaft's walls, lamps, beams and
// guide rails are left out: only their looks, nothing plays on them.
LevelWorld BuildLevelWorld(engine::Scene& scene, const LevelLook& look, bool scenery = true);

// A screen label under the world overlay, pinned over `target` + `worldOffset`.
engine::GameObject& PinnedLabel(engine::Scene& scene, LevelWorld& world, const char* name, engine::Transform& target,
                                glm::vec3 worldOffset, glm::vec2 size);

// A gauge slider (a rounded bar with a fill) pinned over `target`; returns the slider.
engine::Slider& PinnedGauge(engine::Scene& scene, LevelWorld& world, const char* name, engine::Transform& target,
                            glm::vec3 worldOffset, glm::vec2 size, const char* caption, engine::Color fillColor);

// Adds the overlay's Canvas last, so it lays out the anchors' positions in the same frame.
void FinishWorldOverlay(LevelWorld& world);

}  // namespace game::scenes
