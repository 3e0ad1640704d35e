#pragma once

namespace game {

// The slots of InGameUI::characterSkillLevels (a run's skill levels, 0..5 each), by what each
// level drives. A slot is also the card's index in SkillCardPanel::skill_Cards and the number in
// the saved "skillLevel<slot>" key, so the numbers never change.
namespace SkillSlot {
inline constexpr int kGunSkillCount = 5;      // slots 0..4: GunController::skills, in that order
inline constexpr int kSpinningBlades = 5;     // the blades circling the character
inline constexpr int kSpeed = 6;              // the character's run speed
inline constexpr int kHealth = 7;             // the character's health
inline constexpr int kExtraCoinsPerKill = 8;  // coins added to every kill's reward
inline constexpr int kFireRate = 9;           // the gun's attack interval
inline constexpr int kCount = 10;

constexpr bool IsGunSkill(int slot) { return slot >= 0 && slot < kGunSkillCount; }
}  // namespace SkillSlot

}  // namespace game
