#include <gtest/gtest.h>

#include <vector>

#include "GunTestRig.h"
#include "level/InGameUI.h"
#include "level/LevelTestScene.h"
#include "level/SaveLoadManager.h"
#include "platform/core/Time.h"

using game::BulletState;
using game::GunController;

namespace {

struct StoredGunCase {
    int stored;
    int bulletLevel;
    int gunPower;
    float damage;
};

// One damage formula on every path: a purchase never lowers the damage.
const StoredGunCase kStoredGun[] = {
    {0, 0, 0, 2},   {1, 0, 1, 2.5f},   {2, 0, 2, 3},    {3, 1, 2, 5},    {4, 1, 3, 5.5f},   {5, 1, 4, 6},
    {6, 2, 4, 8},   {7, 2, 5, 8.5f},   {8, 2, 6, 9},    {9, 3, 6, 11},   {10, 3, 7, 11.5f}, {11, 3, 8, 12},
    {12, 4, 8, 14}, {13, 4, 9, 14.5f}, {14, 4, 10, 15}, {15, 5, 10, 17},
};

}  // namespace

TEST(GunDamage, StoredGunUpgradesRebuildLevelPowerAndDamageAtSceneStart) {
    for (const StoredGunCase& c : kStoredGun) {
        SCOPED_TRACE("stored level " + std::to_string(c.stored));
        GunTestRig rig(false);
        for (int k = 0; k < c.stored; ++k) game::SaveLoadManager::IncreaseIncrementalLevel(0);
        rig.gun->gameObject().SetActive(true);
        rig.world.Step(1);
        EXPECT_EQ(rig.gun->bulletLevel, c.bulletLevel);
        EXPECT_EQ(rig.gun->gunPower, c.gunPower);
        EXPECT_FLOAT_EQ(rig.gun->damage, c.damage);
        // The model, its animator and its muzzle follow the gun level.
        engine::Transform& gunTransform = rig.gun->transform();
        for (int level = 0; level <= GunController::kMaxGunLevel; ++level)
            EXPECT_EQ(gunTransform.GetChild(level)->gameObject().activeSelf(), level == c.bulletLevel) << level;
        EXPECT_TRUE(rig.gun->firePose->transform().IsChildOf(*gunTransform.GetChild(c.bulletLevel)));
        EXPECT_EQ(rig.gun->gunAnim.get(),
                  gunTransform.GetChild(c.bulletLevel)->gameObject().GetComponent<engine::Animator>());
    }
}

TEST(GunDamage, PurchasesDuringPlayMatchTheLoadedGun) {
    GunTestRig rig;
    rig.gun->GunPowerUp();
    rig.gun->GunPowerUp();
    rig.gun->GunLevelUp();
    EXPECT_FLOAT_EQ(rig.gun->damage, 5);  // stored level 3
    rig.gun->GunPowerUp();
    EXPECT_FLOAT_EQ(rig.gun->damage, 5.5f);
    for (int i = 0; i < 6; ++i) rig.gun->GunLevelUp();
    EXPECT_EQ(rig.gun->bulletLevel, 5);  // level 5 stays 5 and recomputes
    EXPECT_FLOAT_EQ(rig.gun->damage, 0.5f * 3 + 2 * 5 + 2);
    EXPECT_TRUE(rig.gun->transform().GetChild(5)->gameObject().activeSelf());
}

TEST(GunSkills, CountedSkillIntervalShrinksByLevelFromTheConfiguredInterval) {
    struct Case {
        int index;
        std::vector<int> values;  // calls in order
        float interval;
        int level;
    };
    const Case cases[] = {
        {0, {1}, 10, 1}, {0, {3}, 8, 3}, {0, {2, 3}, 8, 3}, {0, {5, 3}, 8, 3}, {0, {12}, 2, 9}, {1, {5}, 6, 5},
    };
    for (const Case& c : cases) {
        GunTestRig rig;
        for (int v : c.values) rig.gun->UpgradeSkillLevel(c.index, v);
        const game::SkillCard& skill = rig.gun->skills[c.index];
        EXPECT_FLOAT_EQ(skill.cooldown2BaseValue, c.interval) << c.index << " level " << c.level;
        EXPECT_FLOAT_EQ(skill.cooldown2, c.interval);
        EXPECT_EQ(skill.level, c.level);
    }
    GunTestRig rig;
    const float timer = rig.gun->skills[3].cooldown;
    rig.gun->UpgradeSkillLevel(3, 4);
    EXPECT_EQ(rig.gun->skills[3].level, 4);
    EXPECT_FLOAT_EQ(rig.gun->skills[3].cooldown2BaseValue, 0);
    EXPECT_FLOAT_EQ(rig.gun->skills[3].cooldown, timer) << "a grenade keeps its own timer";
}

TEST(GunSkills, AttackRateTakesAFortiethOfASecondPerLevel) {
    GunTestRig rig;
    const float base = rig.gun->baseGunCoolDown;
    rig.gun->UpdateAttackRate(5);
    EXPECT_FLOAT_EQ(rig.gun->gunCoolDown, base - 5 / 40.0f);
    rig.gun->UpdateAttackRate(0);
    EXPECT_FLOAT_EQ(rig.gun->gunCoolDown, base);
}

namespace {
// The muzzle effects of each fire-routine tick, in order: 0 no shot, 1 a default shot, 2 a
// double shot, 3 a diagonal volley. Runs `ticks` ticks at a 0.1 s interval; a tick is seen by
// the routine's tick time changing.
std::vector<int> ShotsPerTick(GunTestRig& rig, int ticks) {
    rig.gun->gunCoolDown = 0.1f;
    std::vector<int> shots;
    int seenShots = rig.FireCount();
    float seenTick = rig.gun->lastFireTime;
    rig.gun->StartFire();
    for (int frame = 0; frame < ticks * 12 && static_cast<int>(shots.size()) < ticks; ++frame) {
        rig.world.Step(1);
        if (rig.gun->lastFireTime == seenTick) continue;
        const int now = rig.FireCount();
        shots.push_back(now - seenShots);
        seenShots = now;
        seenTick = rig.gun->lastFireTime;
    }
    return shots;
}
}  // namespace

TEST(GunSkills, DoubleShotReplacesEveryTenthShot) {
    GunTestRig rig;
    rig.gun->ActivateSkill(0);
    const std::vector<int> shots = ShotsPerTick(rig, 20);
    std::vector<int> expected(20, 1);
    expected[9] = expected[19] = 2;
    EXPECT_EQ(shots, expected);
}

TEST(GunSkills, DoubleAndDiagonalCountedFromTheSameTickFireOnTheTenthAndEleventh) {
    GunTestRig rig;
    rig.gun->ActivateSkill(0);
    rig.gun->ActivateSkill(1);
    const std::vector<int> shots = ShotsPerTick(rig, 22);
    std::vector<int> expected(22, 1);
    expected[9] = 2;   // tick 10: double; the diagonal is not counted down in that tick
    expected[10] = 3;  // tick 11: diagonal
    expected[19] = 2;  // tick 20: double
    expected[21] = 3;  // tick 22: diagonal, two ticks behind now
    EXPECT_EQ(shots, expected);
}

TEST(GunFiring, ReAimingCannotFireFasterThanTheInterval) {
    GunTestRig rig;
    const float interval = rig.gun->gunCoolDown;
    rig.gun->StartFire();
    rig.world.StepSeconds(interval + 0.02f);  // the first tick after one interval
    ASSERT_EQ(rig.FireCount(), 1);
    const float firstTick = rig.gun->lastFireTime;
    rig.gun->StopFire();
    rig.world.StepSeconds(0.1f);
    rig.gun->StartFire();
    while (rig.FireCount() == 1 && engine::Time::time() < firstTick + 2) rig.world.Step(1);
    EXPECT_GE(rig.gun->lastFireTime - firstTick, interval - 1e-4f);
    EXPECT_LT(rig.gun->lastFireTime - firstTick, interval + 2 * engine::TestWorld::kFrameSeconds);
}

TEST(GunFiring, StopFireEndsTheRoutine) {
    GunTestRig rig;
    rig.gun->StartFire();
    rig.world.StepSeconds(1.1f);
    const int fired = rig.FireCount();
    EXPECT_EQ(fired, 2);
    rig.gun->StopFire();
    rig.world.StepSeconds(2);
    EXPECT_EQ(rig.FireCount(), fired);
    EXPECT_FALSE(rig.gun->fireStart);
}

TEST(GunFiring, CountedSkillInItsTimeCooldownMakesATickWithoutAShot) {
    GunTestRig rig;
    rig.gun->skills[0].cooldown = 1000;  // never ready in this test
    rig.gun->ActivateSkill(0);
    const std::vector<int> shots = ShotsPerTick(rig, 20);
    std::vector<int> expected(20, 1);
    expected[9] = expected[19] = 0;  // the skill's turn, but not ready: neither it nor a default shot
    EXPECT_EQ(shots, expected);
}

// In the game's level scene with its gun, driven by the game's level driver: a test-mode ride
// (no enemies, so nothing to aim at) starts the fight, the character's death fails the level.
TEST(GunGrenades, ThrownOnTheirOwnTimerWhileAFightIsOnUntilTheLevelFails) {
    leveltest::LevelConfig config;
    config.parts.gun = true;
    config.testMode = true;
    leveltest::LevelTestScene level(config);
    GunController& gun = level.Find<GunController>();
    game::BulletFactory& factory = level.Find<game::BulletFactory>();
    gun.ActivateSkill(3);  // the burning grenade, on its own timer
    const float every = gun.skills[3].cooldown;
    auto grenadesInFlight = [&] {
        int n = 0;
        for (const auto& list : factory.bulletPool)
            for (const auto& copy : list)
                if (copy && copy->activeInHierarchy())
                    n += copy->GetComponent<game::BulletControl>()->currentState == BulletState::GrenadeShot;
        return n;
    };
    level.world.StepSeconds(every + 1);
    EXPECT_EQ(grenadesInFlight(), 0);  // no fight yet
    level.StartRide();
    for (int frame = 0; frame < 600 && !level.ui().onFight; ++frame) level.world.Step(1);
    ASSERT_TRUE(level.ui().onFight);
    level.world.Step(1);
    EXPECT_EQ(grenadesInFlight(), 1);  // its timer has long run out since its last use
    const float thrown = gun.skills[3].lastUsedTime;
    level.world.StepSeconds(every - 0.1f);
    EXPECT_FLOAT_EQ(gun.skills[3].lastUsedTime, thrown);
    level.world.StepSeconds(0.2f);
    EXPECT_NEAR(gun.skills[3].lastUsedTime, thrown + every, 2 * engine::TestWorld::kFrameSeconds);
    EXPECT_EQ(gun.gunAnim->TriggerCount("fire"), 0);  // grenades play no muzzle flash and need no target

    level.combat().TakeDamage(1000);
    ASSERT_TRUE(level.ui().levelFailed);
    const float last = gun.skills[3].lastUsedTime;
    level.world.StepSeconds(every + 1);
    EXPECT_FLOAT_EQ(gun.skills[3].lastUsedTime, last);
    gun.StartFire();  // a failed level starts no fire routine
    EXPECT_TRUE(gun.fireStart);
    EXPECT_FALSE(gun.shotRoutine.valid());
    EXPECT_EQ(level.Problems(), "");
}
