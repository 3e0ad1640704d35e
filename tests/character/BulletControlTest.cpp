/*
 * Follows bullets from the factory's pool through Gun fire and flight to their end. A test builds
 * a GunTestRig, calls Fire with a shot kind and a bullet index, then picks the bullets out of the
 * rig's active list and steps the world. The target is already chosen when Fire returns, so
 * enemies are added, and the world stepped once, before the shot. A finished bullet is switched
 * off but stays in the pool, which is why the tests can go on reading its flags and position.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GunTestRig.h"
#include "VectorExpect.h"
#include "platform/core/QuaternionMath.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"

using game::BulletControl;
using game::BulletState;

namespace {

engine::GameObject* FindActive(engine::Scene& scene, const std::string& name) { return scene.Find(name); }

// Uses EXPECT because a fatal ASSERT returns without a value and so can't stand in a function that
// has a result. An empty list gives null, which the caller has to check before using the bullet.
BulletControl* Only(const std::vector<BulletControl*>& bullets) {
    EXPECT_EQ(bullets.size(), 1u);
    return bullets.empty() ? nullptr : bullets.front();
}

}  // namespace

TEST(BulletPool, HandsOutInactiveCopiesAndGrowsOnlyWhenAllAreInFlight) {
    GunTestRig rig;
    ASSERT_EQ(rig.factory->bulletPool.size(), static_cast<std::size_t>(GunTestRig::kTemplates));
    for (const auto& list : rig.factory->bulletPool) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(GunTestRig::kPoolSize));
        for (const auto& copy : list) EXPECT_FALSE(copy->activeSelf());
    }
    std::vector<engine::GameObject*> taken;
    // The first kPoolSize calls use up the waiting copies, beginning with the front of the list.
    // The one extra call finds none idle and makes the list grow by one.
    for (int i = 0; i < GunTestRig::kPoolSize + 1; ++i) taken.push_back(rig.factory->GetBullet(2));
    EXPECT_EQ(taken.front(), rig.factory->bulletPool[2].front().get());
    EXPECT_EQ(rig.factory->bulletPool[2].size(), static_cast<std::size_t>(GunTestRig::kPoolSize + 1));
    for (engine::GameObject* t : taken) EXPECT_TRUE(t->activeSelf());
    // With every other copy in flight, the returned one is the only idle bullet, so the next
    // request must give exactly that object.
    rig.factory->ReturnBullet(*taken[1]);
    EXPECT_EQ(rig.factory->GetBullet(2), taken[1]);
}

TEST(BulletPool, InvalidIndexLogsAndGivesNothing) {
    GunTestRig rig;
    rig.world.ExpectLog(engine::LogLevel::Error, "Invalid bullet type!");
    EXPECT_EQ(rig.factory->GetBullet(-1), nullptr);
    // Valid indices run from 0 to kTemplates - 1, so this is the first one past the end.
    EXPECT_EQ(rig.factory->GetBullet(GunTestRig::kTemplates), nullptr);
    EXPECT_TRUE(rig.world.log().Contains("Invalid bullet type!"));
    // The gun then fires nothing, but its muzzle flash has played.
    rig.gun->Fire(BulletState::DefaultShot, glm::vec3(0), GunTestRig::kTemplates);
    EXPECT_TRUE(rig.ActiveBullets().empty());
    EXPECT_EQ(rig.FireCount(), 1);
}

TEST(BulletPool, SecondFactoryRemovesItself) {
    GunTestRig rig;
    engine::GameObject& other = rig.world.scene().CreateGameObject("More bullets");
    other.AddComponent<game::BulletFactory>();
    // One step is enough for the second factory's object to be gone, while Instance still refers
    // to the first.
    rig.world.Step(1);
    EXPECT_EQ(game::BulletFactory::Instance.get(), rig.factory);
    EXPECT_EQ(rig.world.scene().Find("More bullets"), nullptr);
}

TEST(DefaultShot, WithoutAnEnemyExplodesAtTheMuzzleOnItsFirstFrame) {
    GunTestRig rig;
    rig.gun->Fire(BulletState::DefaultShot, glm::vec3(0), 0);
    BulletControl* bullet = Only(rig.ActiveBullets());
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->gameObject().name(), "Bullet0(Clone)");  // gun level 0's projectile
    EXPECT_EQ(bullet->targetEnemy.get(), nullptr);
    rig.world.Step(1);
    EXPECT_TRUE(rig.ActiveBullets().empty());
    EXPECT_TRUE(bullet->expo);
    engine::GameObject* explosion = FindActive(rig.world.scene(), "Explosion(Clone)");
    ASSERT_NE(explosion, nullptr);
    test::ExpectVec3Near(explosion->transform().position(), rig.MuzzlePosition(), 1e-4f);
}

TEST(DefaultShot, HomesOnTheNearestEnemyFirstInOrderOnATieAndHitsIt) {
    GunTestRig rig;
    const glm::vec3 muzzle = rig.MuzzlePosition();
    // Both enemies are the square root of 5, about 2.24 units, from the muzzle, and the third is 5
    // away. The tie goes to the one added first.
    game::EnemyController& first = rig.AddEnemy(muzzle + glm::vec3(2, -1, 0));
    game::EnemyController& second = rig.AddEnemy(muzzle + glm::vec3(-2, -1, 0));
    rig.AddEnemy(muzzle + glm::vec3(0, 0, 5));
    rig.world.Step(1);
    rig.gun->Fire(BulletState::DefaultShot, glm::vec3(0), 0);
    BulletControl* bullet = Only(rig.ActiveBullets());
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->targetEnemy.get(), &first.gameObject());
    rig.world.StepSeconds(1);
    EXPECT_TRUE(rig.ActiveBullets().empty());
    EXPECT_FLOAT_EQ(first.health, 100 - rig.gun->damage);  // one hit, however many contacts
    EXPECT_FLOAT_EQ(second.health, 100);
}

TEST(DefaultShot, KeepsFlyingThroughWallsWhileDiagonalsStopAtThem) {
    GunTestRig rig;
    engine::GameObject& wall = rig.world.scene().CreateGameObject("Wall");
    wall.SetTag("Wall");
    wall.transform().SetPosition(rig.MuzzlePosition() + glm::vec3(0, 0, 3));
    // At 0.5 thick the wall covers 2.75 to 3.25 units ahead of the muzzle. It is wide enough for a
    // diagonal too, which drifts only about 1.4 units sideways over 3 units of depth at 25
    // degrees.
    wall.AddComponent<engine::BoxCollider>().SetSize({40, 40, 0.5f});
    rig.AddEnemy(rig.MuzzlePosition() + glm::vec3(0, 0, 6));
    rig.world.Step(1);

    rig.gun->Fire(BulletState::DefaultShot, glm::vec3(0), 0);
    BulletControl* homing = Only(rig.ActiveBullets());
    rig.world.StepSeconds(0.4f);  // 4 units: past the wall
    EXPECT_TRUE(homing->gameObject().activeSelf());

    rig.gun->Fire(BulletState::DiagonalL, glm::vec3(0), 0);
    // The homing bullet is still in flight here, so the new one is found by its state and not by
    // its place in the list.
    auto bullets = rig.ActiveBullets();
    auto diagonal = std::find_if(bullets.begin(), bullets.end(),
                                 [](BulletControl* b) { return b->currentState == BulletState::DiagonalL; });
    ASSERT_NE(diagonal, bullets.end());
    BulletControl* straight = *diagonal;
    // Half a second is 5 units of flight, more than the roughly 3 units a 25-degree path needs to
    // reach the wall.
    rig.world.StepSeconds(0.5f);
    EXPECT_FALSE(straight->gameObject().activeSelf());
    EXPECT_FALSE(straight->expo);  // returned by the wall, not exploded by its flight
}

TEST(DoubleShot, TwoBulletsPointFourApartOnTheSameEnemy) {
    GunTestRig rig;
    game::EnemyController& enemy = rig.AddEnemy(rig.MuzzlePosition() + glm::vec3(0, 0, 8));
    rig.world.Step(1);
    rig.gun->Fire(BulletState::DoubleShot, glm::vec3(0), 0);
    auto bullets = rig.ActiveBullets();
    ASSERT_EQ(bullets.size(), 2u);
    EXPECT_EQ(rig.FireCount(), 2);
    // Sorted by x so that index 0 is the left bullet, whatever order the active list has.
    std::sort(bullets.begin(), bullets.end(), [](BulletControl* a, BulletControl* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    const glm::vec3 muzzle = rig.MuzzlePosition();
    EXPECT_NEAR(bullets[0]->transform().position().x, muzzle.x - 0.2f, 1e-4f);
    EXPECT_NEAR(bullets[1]->transform().position().x, muzzle.x + 0.2f, 1e-4f);
    for (BulletControl* b : bullets) EXPECT_EQ(b->targetEnemy.get(), &enemy.gameObject());
    // 15 units of flight at 10 a second, well beyond the enemy at 8, so both bullets have landed
    // when the health is read.
    rig.world.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(enemy.health, 100 - 2 * rig.gun->damage);
}

TEST(DiagonalVolley, HomingCentreAndTwoStraightBulletsAt25DegreesThatEndPastZ35) {
    GunTestRig rig;
    rig.gun->transform().SetRotation(engine::QuaternionMath::Euler(0, 10, 0));
    rig.AddEnemy(rig.MuzzlePosition() + glm::vec3(0, 0, -3));  // behind: out of the straight paths
    rig.world.Step(1);
    rig.gun->Fire(BulletState::Diagonal, glm::vec3(0), 0);
    EXPECT_EQ(rig.FireCount(), 3);
    auto bullets = rig.ActiveBullets();
    ASSERT_EQ(bullets.size(), 3u);
    BulletControl* left = nullptr;
    BulletControl* right = nullptr;
    for (BulletControl* b : bullets) {
        // The volley is fired as Diagonal, but its side bullets carry states of their own, which
        // tell them from the homing centre.
        if (b->currentState == BulletState::DiagonalL) left = b;
        if (b->currentState == BulletState::DiagonalR) right = b;
    }
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The gun's 10-degree turn is the base: 10 - 25 = -15, read back as 345, and 10 + 25 = 35.
    EXPECT_NEAR(left->transform().eulerAngles().y, 360 - 15, 1e-3f);
    EXPECT_NEAR(right->transform().eulerAngles().y, 35, 1e-3f);
    rig.world.StepSeconds(0.5f);
    EXPECT_TRUE(left->gameObject().activeSelf());
    // 35 units of z at 10 units per second along a 15-degree heading: about 3.6 s.
    rig.world.StepSeconds(4);
    // The right bullet is the slower one along z: at 35 degrees it gains about 8.2 units a second
    // and needs about 4.3 s for 35 units. The 4.5 s stepped in all cover that as well.
    EXPECT_FALSE(left->gameObject().activeSelf());
    EXPECT_FALSE(right->gameObject().activeSelf());
    // Ending a bullet leaves its transform where it stopped, so the final position can still be
    // checked.
    EXPECT_GT(left->transform().position().z, 35);
    EXPECT_LT(left->transform().position().x, rig.MuzzlePosition().x);
    EXPECT_GT(right->transform().position().x, rig.MuzzlePosition().x);
}

TEST(BulletPool, EffectCopiesAreLentAgainOnceTheirSecondIsUp) {
    GunTestRig rig;
    const engine::Prefab flash = GunTestRig::Effect("Flash");
    engine::GameObject* first = rig.factory->SpawnEffect(flash, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    engine::GameObject* second = rig.factory->SpawnEffect(flash, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);                        // the first is still showing
    first->transform().SetLocalScale(glm::vec3(3));  // a grenade's explosion is scaled up
    // The extra 0.05 s carries the clock past the end of the lending time instead of stopping
    // right on it.
    rig.world.StepSeconds(game::BulletFactory::kEffectSeconds + 0.05f);
    engine::GameObject* again = rig.factory->SpawnEffect(flash, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again, first);
    test::ExpectVec3Near(again->transform().position(), {5, 0, 0}, 1e-5f);
    // The scale of 3 from the previous use must not carry over: a copy is lent again with its
    // position and scale set afresh.
    test::ExpectVec3Near(again->transform().localScale(), glm::vec3(1), 1e-6f);
    EXPECT_TRUE(again->activeSelf());
}
