/*
 * Moves a blade between a wall, an enemy and empty space to check that only enemy contact does
 * damage, once per contact.
 */
#include <gtest/gtest.h>

#include "GunTestRig.h"
#include "character/ShurikenController.h"

TEST(Blades, EveryEnemyTouchedTakesTenDamageWithAHitEffect) {
    GunTestRig rig;
    game::EnemyController& enemy = rig.AddEnemy({3, 0, 0}, 25);
    engine::GameObject& blade = rig.world.scene().CreateGameObject("Blade");
    blade.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
    blade.AddComponent<game::ShurikenController>().hitParticle = GunTestRig::Effect("BladeHit");
    engine::GameObject& wall = rig.world.scene().CreateGameObject("Wall");
    wall.SetTag("Wall");
    wall.AddComponent<engine::SphereCollider>();
    // The blade has no rigidbody, so its contacts rely on the kinematic one carried by the wall or
    // the enemy.
    wall.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    rig.world.Step(2);
    EXPECT_FLOAT_EQ(enemy.health, 25);  // the blade sits on the wall, not on an enemy

    blade.transform().SetPosition({3, 0, 0});
    rig.world.Step(2);
    EXPECT_FLOAT_EQ(enemy.health, 15);
    ASSERT_NE(rig.world.scene().Find("BladeHit(Clone)"), nullptr);
    // Two steps away end the contact, so coming back counts as a new one: 25, 15, then 5.
    blade.transform().SetPosition({10, 0, 0});
    rig.world.Step(2);
    blade.transform().SetPosition({3, 0, 0});
    rig.world.Step(2);
    EXPECT_FLOAT_EQ(enemy.health, 5);  // 10 again on the next contact
}
