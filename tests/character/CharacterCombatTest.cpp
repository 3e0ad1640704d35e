#include <gtest/gtest.h>

#include <algorithm>
#include "character/CharacterTestRig.h"
#include "level/SaveLoadManager.h"
#include "platform/services/DamageNumbers.h"

namespace {

using game::CharacterCombat;

long Impacts(CharacterTestRig& rig) {
    const auto& asked = rig.world.haptics().requested;
    return std::count(asked.begin(), asked.end(), engine::HapticPreset::RigidImpact);
}

struct HitCase {
    float damage;
    float armour;
    float loss;
};

// Flat armour with a floor of 1: a hit never costs less than one point, however strong the armour.
TEST(CharacterCombatTest, EveryHitCostsDamageLessArmourButAtLeastOne) {
    const HitCase cases[] = {
        {0, 0, 1}, {2, 2, 1}, {3, 2, 1}, {3, 3, 1}, {5, 2, 3}, {4, 0, 4}, {2.5f, 2, 1}, {1, 5, 1},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE("damage " + std::to_string(c.damage) + " armour " + std::to_string(c.armour));
        CharacterTestRig rig(20);
        rig.combat->armour = c.armour;
        rig.combat->TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(rig.combat->characterHealth, 20 - c.loss);
        EXPECT_FALSE(rig.combat->dead);
        // The player sees what the enemy dealt, not what armour let through.
        auto numbers = engine::DamageNumbers::Active();
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_FLOAT_EQ(numbers[0].value, c.damage);
        EXPECT_EQ(Impacts(rig), 1);
        // The bar appears on the first hit and shows health over the maximum.
        EXPECT_TRUE(rig.healthBar->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(rig.healthBar->value(), (20 - c.loss) / 20);
    }
}

TEST(CharacterCombatTest, AHitFlashesTheBodyForATenthOfASecondEachTime) {
    CharacterTestRig rig;
    rig.combat->TakeDamage(1);
    EXPECT_EQ(rig.BodyMaterial(), rig.materials[1].get());
    rig.world.StepSeconds(0.05f);
    rig.combat->TakeDamage(1);  // a second hit 0.05 s later
    EXPECT_EQ(rig.BodyMaterial(), rig.materials[1].get());
    // The first hit's restore comes 0.1 s after it, cutting the second flash short.
    rig.world.StepSeconds(0.06f);
    EXPECT_EQ(rig.BodyMaterial(), rig.materials[0].get());
    rig.world.StepSeconds(0.1f);
    EXPECT_EQ(rig.BodyMaterial(), rig.materials[0].get());
}

TEST(CharacterCombatTest, TheHitThatReachesExactlyZeroKillsAndLaterHitsDoNothing) {
    CharacterTestRig rig(2);
    rig.combat->TakeDamage(1);
    EXPECT_FALSE(rig.combat->dead) << "1 health left is still alive";
    rig.combat->TakeDamage(1);
    EXPECT_FLOAT_EQ(rig.combat->characterHealth, 0);
    EXPECT_TRUE(rig.combat->dead);
    EXPECT_EQ(rig.BodyMaterial(), rig.materials[2].get());
    // Through the hub, the level driver's failure sequence has begun.
    EXPECT_TRUE(rig.ui->levelFailed);

    const int haptics = Impacts(rig);
    const auto numbers = engine::DamageNumbers::Active().size();
    rig.combat->TakeDamage(5);
    EXPECT_FLOAT_EQ(rig.combat->characterHealth, 0);
    EXPECT_EQ(Impacts(rig), haptics);
    EXPECT_EQ(engine::DamageNumbers::Active().size(), numbers);
    // The pending restore of an earlier hit leaves the dead look in place.
    rig.world.StepSeconds(0.2f);
    EXPECT_EQ(rig.BodyMaterial(), rig.materials[2].get());
}

TEST(CharacterCombatTest, HealthGrowsByTwicePassiveAndStoredLevelsOnEveryCall) {
    CharacterTestRig rig;       // starting health 10
    rig.combat->TakeDamage(4);  // shows the bar; health 6
    rig.combat->UpdateHealth(0);
    EXPECT_FLOAT_EQ(rig.combat->characterHealth, 6);
    EXPECT_FLOAT_EQ(rig.combat->characterMaxHealth, 10);
    EXPECT_FALSE(rig.healthBar->gameObject().activeSelf()) << "hidden until the next hit";

    game::SaveLoadManager::IncreaseIncrementalLevel(2);
    game::SaveLoadManager::IncreaseIncrementalLevel(2);
    rig.combat->UpdateHealth(1);  // k = 3
    EXPECT_FLOAT_EQ(rig.combat->characterHealth, 12);
    EXPECT_FLOAT_EQ(rig.combat->characterMaxHealth, 16);
    rig.combat->UpdateHealth(1);  // an addition, not a reset
    EXPECT_FLOAT_EQ(rig.combat->characterHealth, 18);
    EXPECT_FLOAT_EQ(rig.combat->characterMaxHealth, 16);
}

TEST(CharacterCombatTest, ArmourIsTheStoredArmourLevel) {
    CharacterTestRig rig;
    rig.combat->armour = 7;  // an authored value is replaced, also by "nothing stored"
    rig.hub->UpdateArmour();
    EXPECT_FLOAT_EQ(rig.combat->armour, 0);
    for (int i = 0; i < 3; ++i) game::SaveLoadManager::IncreaseIncrementalLevel(1);
    rig.hub->UpdateArmour();
    EXPECT_FLOAT_EQ(rig.combat->armour, 3);
}

}  // namespace
