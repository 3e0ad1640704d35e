#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class CharacterBehavior;
class FillLoader;
class InGameUI;

// The character's senses, every frame: first the floor zones it stands on (start and shop
// fills) and the gems near it, then the enemies in range: it takes the one with the smallest
// world z, turns the aim pivot and the body to it, locks the body against the joystick and
// starts the gun once the body is within 1 degree of the target's bearing.
//
// Three sphere queries a frame into one buffer of 10 made at scene start. The gem-collect effect
// is copied kXpEffectCount times at scene start and the copies are replayed in turn, so a pickup
// allocates nothing and collected gems leave no objects behind.
class CharacterTrigger : public engine::Behaviour {
public:
    static constexpr int kColliderBufferSize = 10;
    static constexpr float kAimHeight = 0.5f;  // metres above the target's origin
    static constexpr float kAimTurnRate = 25;  // interpolation factor per second
    static constexpr float kBodyTurnRate = 30;
    static constexpr float kAimRestRate = 20;
    static constexpr float kAlignedBelowDegrees = 1;
    static constexpr int kXpEffectCount = kColliderBufferSize;  // one per gem a query can return

    glm::vec3 startPoint{0, 0, 0};              // authored: only for drawing the zone radius
    glm::vec3 endPoint{0, 0, 0};                // authored
    engine::LayerMask enemyLayer;               // authored
    engine::LayerMask fillLayer;                // authored: floor zones
    engine::LayerMask collectableLayer;         // authored: pickups
    float range = 0;                            // authored: enemy search radius, world units
    float radius = 0.5f;                        // zone search radius; pickups at 2 x radius
    engine::Ref<engine::GameObject> aim;        // authored: the aim pivot
    engine::Prefab xpParticle;                  // authored: copied where a gem is collected
    engine::Ref<CharacterBehavior> character;   // the hub on this object
    engine::Ref<FillLoader> currentFillLoader;  // the zone loader filling, or none
    engine::Ref<InGameUI> game_UI;
    engine::Ref<engine::Animator> currentBox;      // authored
    engine::Ref<engine::GameObject> nearestEnemy;  // the current target, kept across frames
    bool inRangeEnemy = false;                     // the gun was started for this engagement
    bool aimControl = false;                       // the body faces the current target
    // Shared result buffer of every query; entries are valid only during the query's loop
    // and are cleared after it, so no pointer outlives the frame.
    std::array<engine::Collider*, kColliderBufferSize> colliders{};

    // Zones (start/stop fills) and gem pickups. Collects nothing once the level has failed.
    void CheckRange();
    // Target choice, aim, rotation lock and the gun.
    void CheckEnemy();

    void Start() override;
    void Update() override;

private:
    void CheckZones(glm::vec3 position);
    void CollectGems(glm::vec3 position);
    void Collect(engine::Collider& gem);
    // Turns the aim pivot and the body towards the target; true once the body is aligned.
    void AimAt(engine::GameObject& target);
    void ClearBuffer(int count);
    void DropTarget();
    void MakeXpEffects();
    // Replays the next copy of the gem-collect effect at `position`.
    void PlayXpEffect(glm::vec3 position);

    std::vector<engine::Ref<engine::GameObject>> xpEffects_;
    std::size_t nextXpEffect_ = 0;
    bool warnedZoneWithoutLoader_ = false;  // an authoring fault, reported once, not every frame
};

}  // namespace game
