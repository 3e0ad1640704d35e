/*
 * Follows a grenade from the throw to its return to the pool, using the real gun and projectile
 * code. A test places enemies, throws, steps the world until the projectile reports a hit or an
 * explosion, then checks health, the hidden body and when the copy goes inactive. Copies are
 * deactivated and reused, not destroyed, so the pointer stays usable, which the last two tests
 * depend on.
 */
#include <gtest/gtest.h>

#include "GunTestRig.h"
#include "platform/core/Time.h"

using game::BulletControl;
using game::BulletState;

namespace {

// Grenade skills 2, 3 and 4 fire templates 5 (blast), 6 (burn) and 7 (freeze).
struct GrenadeFixture : ::testing::Test {
    GunTestRig rig;

    // The skill index is the template index minus 3, so template 5 sets skill 2. The level must be
    // stored before Fire because the thrown copy's size follows it. Returns the first active
    // grenade in pool order, or null when none is in flight.
    BulletControl* Throw(int templateIndex, int level = 1) {
        rig.gun->skills[templateIndex - 3].level = level;
        rig.gun->Fire(BulletState::GrenadeShot, glm::vec3(0), templateIndex);
        for (BulletControl* b : rig.ActiveBullets())
            if (b->currentState == BulletState::GrenadeShot) return b;
        return nullptr;
    }

    static bool BodyShown(const BulletControl& grenade) {
        return grenade.transform().GetChild(0)->gameObject().activeSelf();
    }

    // Steps until `done` holds, at most `seconds`; returns whether it did.
    template <class Pred>
    bool StepUntil(Pred done, float seconds) {
        const float end = engine::Time::time() + seconds;
        while (!done() && engine::Time::time() < end) rig.world.Step(1);
        // Asked once more after the loop, so a condition met on the very last step still counts.
        return done();
    }
};

}  // namespace

TEST_F(GrenadeFixture, BlastGrenadeHitsItsFirstEnemyForTripleDamageAndScalesItsExplosion) {
    game::EnemyController& enemy = rig.AddEnemy({0, 0, 6});
    rig.world.Step(1);
    BulletControl* grenade = Throw(5, 3);
    ASSERT_NE(grenade, nullptr);
    // Level 3 gives 1.4 and level 5 in a later test gives 1.8: 1 plus 0.2 for each level above the
    // first.
    EXPECT_FLOAT_EQ(grenade->transform().localScale().x, 1.4f);
    EXPECT_FLOAT_EQ(grenade->targetVector3.z, 6);
    EXPECT_EQ(rig.FireCount(), 0);  // no muzzle flash for a grenade

    ASSERT_TRUE(StepUntil([&] { return enemy.health < 100; }, 3));
    EXPECT_FLOAT_EQ(enemy.health, 100 - 3 * rig.gun->damage);
    EXPECT_TRUE(grenade->expo);
    EXPECT_FALSE(BodyShown(*grenade));
    engine::GameObject* explosion = rig.world.scene().Find("Explosion(Clone)");
    ASSERT_NE(explosion, nullptr);
    // 1.5 times the grenade's own scale: 1.5 * 1.4 = 2.1.
    EXPECT_NEAR(explosion->transform().localScale().x, 2.1f, 1e-5f);

    // The two waits bracket the return due 0.35 s after the explosion: still active at 0.3 s,
    // inactive by 0.4 s with its hit list emptied.
    rig.world.StepSeconds(0.3f);
    EXPECT_TRUE(grenade->gameObject().activeSelf());
    rig.world.StepSeconds(0.1f);
    EXPECT_FALSE(grenade->gameObject().activeSelf());
    EXPECT_TRUE(grenade->hitObj.empty());
}

TEST_F(GrenadeFixture, FreezingGrenadeFreezesItsFirstEnemyAndNewOnesForAThirdOfASecond) {
    game::EnemyController& first = rig.AddEnemy({0, 0, 6});
    rig.world.Step(1);
    game::EnemyController& late = rig.AddEnemy({20, 0, 20});
    BulletControl* grenade = Throw(7);
    ASSERT_NE(grenade, nullptr);
    ASSERT_TRUE(StepUntil([&] { return first.freeze; }, 3));
    EXPECT_FLOAT_EQ(first.health, 100);
    EXPECT_FALSE(BodyShown(*grenade));

    // The hidden grenade still acts on whoever touches it, so the second enemy is put right on it
    // and two steps let the contact register.
    late.transform().SetPosition(grenade->transform().position());
    rig.world.Step(2);
    EXPECT_TRUE(late.freeze);
    ASSERT_EQ(grenade->hitObj.size(), 2u);
    rig.world.StepSeconds(0.35f);
    EXPECT_FALSE(grenade->gameObject().activeSelf());
}

TEST_F(GrenadeFixture, BurningGrenadePassesThroughEnemiesAndBurnsNewOnesAfterLanding) {
    game::EnemyController& target = rig.AddEnemy({0, 0, 6});
    rig.world.Step(1);
    game::EnemyController& late = rig.AddEnemy({20, 0, 20});
    BulletControl* grenade = Throw(6);
    ASSERT_NE(grenade, nullptr);
    ASSERT_TRUE(StepUntil([&] { return grenade->expo; }, 4));
    // It met the enemy at the landing point on the way in and ignored it; it lands within 0.75.
    EXPECT_FALSE(target.burn);
    EXPECT_FLOAT_EQ(target.health, 100);
    EXPECT_LE(glm::distance(grenade->transform().localPosition(), grenade->targetVector3), 0.75f);
    EXPECT_FALSE(BodyShown(*grenade));

    late.transform().SetPosition(grenade->transform().position());
    rig.world.Step(2);
    EXPECT_TRUE(late.burn);
    // Still short of the 3 s stay; the further 0.6 s goes past it.
    rig.world.StepSeconds(2.5f);
    EXPECT_TRUE(grenade->gameObject().activeSelf());  // stays 3 s after landing
    rig.world.StepSeconds(0.6f);
    EXPECT_FALSE(grenade->gameObject().activeSelf());
}

TEST_F(GrenadeFixture, WithoutEnemiesLandsOnARandomWholePointAndExplodes) {
    // Each grenade has gone inactive before the next throw, so Throw, which takes the first active
    // one, can't return the previous grenade.
    for (int throwIndex = 0; throwIndex < 5; ++throwIndex) {
        BulletControl* grenade = Throw(5);
        ASSERT_NE(grenade, nullptr);
        const glm::vec3 landing = grenade->targetVector3;
        EXPECT_EQ(landing.y, 0);
        for (float v : {landing.x, landing.z}) {
            EXPECT_EQ(v, std::floor(v));
            EXPECT_GE(v, -8);
            EXPECT_LE(v, 7);
        }
        ASSERT_TRUE(StepUntil([&] { return grenade->expo; }, 10));
        rig.world.StepSeconds(0.4f);
        EXPECT_FALSE(grenade->gameObject().activeSelf());
    }
}

TEST_F(GrenadeFixture, AProjectileReusedAfterAGrenadeShowsItsBodyAtItsTemplateScale) {
    // Template 5 is both the blast grenade and gun level 5's default projectile.
    BulletControl* grenade = Throw(5, 5);
    ASSERT_NE(grenade, nullptr);
    EXPECT_FLOAT_EQ(grenade->transform().localScale().x, 1.8f);
    grenade->ExplosionBullet();
    ASSERT_FALSE(BodyShown(*grenade));
    rig.world.StepSeconds(0.4f);
    ASSERT_FALSE(grenade->gameObject().activeSelf());

    for (int i = 0; i < 5; ++i) rig.gun->GunLevelUp();
    rig.AddEnemy(rig.MuzzlePosition() + glm::vec3(0, 0, 30));
    rig.world.Step(1);
    // The 0 passed as template doesn't choose a default shot's projectile: at gun level 5 the copy
    // from template 5 comes out.
    rig.gun->Fire(BulletState::DefaultShot, glm::vec3(0), 0);
    ASSERT_TRUE(grenade->gameObject().activeSelf());  // the same pooled copy
    EXPECT_EQ(grenade->currentState, BulletState::DefaultShot);
    EXPECT_TRUE(BodyShown(*grenade));
    EXPECT_FLOAT_EQ(grenade->transform().localScale().x, 1);
}

TEST_F(GrenadeFixture, AnEarlierGrenadeReturnDoesNotEndTheNextFlightOfTheSameCopy) {
    game::EnemyController& enemy = rig.AddEnemy({0, 0, 4});
    rig.world.Step(1);
    BulletControl* grenade = Throw(5);
    ASSERT_NE(grenade, nullptr);
    ASSERT_TRUE(StepUntil([&] { return grenade->expo; }, 3));  // return due in 0.35 s
    // The same enemy touching it again takes plain damage and the grenade is returned at once.
    grenade->HitTrigger(enemy.gameObject());
    ASSERT_FALSE(grenade->gameObject().activeSelf());

    // Moved 30 units ahead, 3 s away at speed 10, so a hit can't end the shot within the 0.5 s
    // wait.
    enemy.transform().SetPosition(rig.MuzzlePosition() + glm::vec3(0, 0, 30));
    for (int i = 0; i < 5; ++i) rig.gun->GunLevelUp();
    rig.gun->Fire(BulletState::DefaultShot, glm::vec3(0), 0);
    ASSERT_TRUE(grenade->gameObject().activeSelf());
    // Outlasts the 0.35 s return set by the explosion, which would switch the copy off in
    // mid-flight if it were still pending.
    rig.world.StepSeconds(0.5f);
    EXPECT_TRUE(grenade->gameObject().activeSelf());
}
