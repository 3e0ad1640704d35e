#pragma once

#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Material;
class SkinnedMeshRenderer;
class Slider;
}  // namespace engine

namespace game {

class CharacterBehavior;

// The character's health. Each enemy hit costs damage - armour, and never less than 1; it
// flashes the body for 0.1 s, shows the incoming damage as a floating number and updates the
// health bar. The hit that takes health to 0 or below kills: dead look, the hub's Die (ragdoll,
// level failed), and every later hit is ignored.
class CharacterCombat : public engine::Behaviour {
public:
    static constexpr float kMinimumLoss = 1;      // health a hit costs at least
    static constexpr float kFlashSeconds = 0.1f;  // scaled
    static constexpr float kBaseMaxHealth = 10;
    static constexpr float kHealthPerLevel = 2;
    static constexpr int kNormalMaterial = 0;
    static constexpr int kHitMaterial = 1;
    static constexpr int kDeadMaterial = 2;

    float characterHealth = kBaseMaxHealth;     // authored: starting health (above 0), then current
    float characterMaxHealth = kBaseMaxHealth;  // the health bar's divisor
    std::vector<std::shared_ptr<engine::Material>> characterMaterials;  // authored: normal, hit, dead
    engine::Ref<engine::SkinnedMeshRenderer> playerMesh;                // authored: the body
    engine::Ref<engine::Slider> healthBar;                              // authored: hidden until the first hit
    engine::Color numberTemplate = engine::Color::white();              // authored: colour of the floating number
    engine::Ref<CharacterBehavior> character_Behavior;
    float armour = 0;   // authored start value; flat reduction of every hit
    bool dead = false;  // final for the scene

    // An enemy's hit of `damage` (before armour).
    void TakeDamage(float damage);
    // Health + 2k, maximum = 10 + 2k, with k = passiveLevel + the stored health incremental.
    void UpdateHealth(int passiveLevel);
    // Armour = the stored armour incremental level.
    void UpdateArmour();
    void Die();
    // Back to the normal material unless dead (the delayed end of a hit flash).
    void SetNormalMat();

    void Start() override;

private:
    void SetBodyMaterial(int index);
};

}  // namespace game
