#pragma once

namespace game {

// The floor shop's permanent upgrades ("incrementals"), by id: the index in InGameUI::IncrementalObj
// and, plus one, the number in the saved "incremental<n>" key, so the numbers never change.
namespace IncrementalId {
inline constexpr int kGun = 0;
inline constexpr int kArmour = 1;
inline constexpr int kHealth = 2;
inline constexpr int kCount = 3;

// Gun upgrades come in steps of three: the third of each step (levels 3, 6, 9, ... once bought)
// moves the gun up a level and shows its next model, the other two raise its power. The shop's
// icon shows the step, its stars the upgrades taken within it.
inline constexpr int kGunUpgradesPerLevel = 3;
constexpr bool RaisesGunLevel(int gunLevelAfterPurchase) { return gunLevelAfterPurchase % kGunUpgradesPerLevel == 0; }
}  // namespace IncrementalId

}  // namespace game
