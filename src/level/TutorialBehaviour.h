#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
class Material;
}  // namespace engine

namespace game {

// Guides a first-time player through the first ride with a scrolling line on the floor: to the
// start zone after the tap to start, none during the ride, to the shop zone after the stop; the
// first shop visit ends the tutorial for good ("Tutorial" saved). Progress short of that is not
// saved, so a reload before the first shop visit starts the tutorial again.
// The level driver reports the four moments (TutorialState 0..3) while `Tutorial` is false.
class TutorialBehaviour : public engine::Behaviour {
public:
    // Height of the guide line above the floor, metres.
    static constexpr float kLineHeight = 0.1f;
    // Texture offset moved per frame (not per second): the pattern scrolls 1.2 lengths/s at 60 fps.
    static constexpr float kScrollPerFrame = 0.02f;

    std::vector<engine::Ref<engine::GameObject>> TutorialObjects;  // 0 the start zone, 1 the shop zone
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> Point;   // marker placed when the tutorial begins
    engine::Ref<engine::GameObject> target;  // current goal of the line
    engine::Ref<engine::LineRenderer> lR;    // the guide line, two points; authored disabled
    glm::vec3 startPose{0};
    glm::vec3 endPose{0};
    std::shared_ptr<engine::Material> linematerial;  // lR's material, taken at scene start
    int currentState = 0;                            // 0..4
    bool Tutorial = false;                           // over: finished now or in an earlier run
    bool activeLine = false;

    // Moves the tutorial on: 0 tap to start, 1 ride start, 2 ride stop, 3 shop opened. A step that
    // arrives out of order does nothing.
    void TutorialState(int State);
    void ActivateLine(bool Activate);
    void SetLinePoint(engine::GameObject* Target);
    // Line ends from the player to the target on the floor, pattern length and scroll.
    void SetPoses();

    void Start() override;
    void Update() override;

private:
    // The goal `index` of TutorialObjects, or nullptr (logged) when the scene lacks it.
    engine::GameObject* Goal(int index) const;
};

}  // namespace game
