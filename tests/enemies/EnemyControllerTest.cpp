/*
 * Checks one enemy through its whole life: the look and strength it gets from its health at spawn,
 * hits, burning, freezing, attacking, death with its rewards, and reuse from the pool. Most tests
 * build an EnemyTestScene, spawn an enemy with a chosen health, act on it and step the world's
 * clock, then compare health, flags, materials and the character's health. Timed effects are
 * sampled just before and just after the moment they should change. The reward cases run in a full
 * level scene instead, because there the skill level comes from the save.
 */
#include <gtest/gtest.h>

#include "EnemyTestScene.h"
#include "level/InGameUI.h"
#include "level/LevelTestScene.h"
#include "level/SaveLoadManager.h"
#include "platform/core/Time.h"
#include "platform/services/DamageNumbers.h"

using engine::GameObject;
using engine::TestWorld;
using game::EnemyController;
using game::ObjectPooler;

namespace {

// Gives the one active child, or null when none or several are active. A spawn that left the
// previous body showing beside the new one therefore fails the null check as surely as one that
// shows nothing.
GameObject* ActiveBody(const EnemyController& e) {
    GameObject* shown = nullptr;
    int active = 0;
    for (engine::Transform* child : e.transform().children())
        if (child->gameObject().activeSelf()) {
            shown = &child->gameObject();
            ++active;
        }
    return active == 1 ? shown : nullptr;
}

struct SpawnCase {
    int health;
    bool boss;
    // The regular rows agree with health / 8 in whole numbers, held between 1 and 9: 15 gives 1,
    // 16 gives 2, and 100 gives 12, cut to 9. Both boss rows have level 7 whatever their health.
    int level;
    // Sibling index of the shown body. The rows agree with level / 3 in whole numbers, so levels 1
    // and 2 share body 0 and level 9 has body 3 to itself.
    int body;
    // The colour cycles through three values as (level - 1) % 3: level 3 gives 2 and level 4
    // starts again at 0.
    int colour;
    // The rows agree with health / 20, but at least 1: 24 gives 1.2, while 16 would give 0.8 and
    // is raised to 1.
    float damage;
};

class EnemySpawnLook : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(EnemySpawnLook, LevelBodyColourAndDamageFollowTheHealth) {
    const SpawnCase c = GetParam();
    EnemyTestScene s;
    EnemyController& e = s.Spawn(c.health, c.boss);
    EXPECT_EQ(e.enemyLevel, c.level);
    EXPECT_FLOAT_EQ(e.damage, c.damage);
    GameObject* body = ActiveBody(e);
    ASSERT_NE(body, nullptr) << "exactly one body shown";
    EXPECT_EQ(body->transform().GetSiblingIndex(), c.body);
    EXPECT_EQ(e.enemyMesh->material(), EnemyTestScene::Colour(e, c.colour));
    EXPECT_EQ(e.enemymats[0], EnemyTestScene::Colour(e, c.colour));
    // The enemy has to use the shown body's own animator; one kept from another body would play
    // its animations on a hidden object.
    EXPECT_EQ(e.animator.get(), body->GetComponent<engine::Animator>());
    EXPECT_EQ(e.particles[0]->name(), "Burning");
    EXPECT_EQ(e.particles[1]->name(), "Freezing");
    // The effects hang under the shown body, so they change with it. Tests that look at an effect
    // after a kill take its reference beforehand.
    EXPECT_TRUE(e.particles[0]->transform().IsChildOf(body->transform()));
}

INSTANTIATE_TEST_SUITE_P(HealthTable, EnemySpawnLook,
                         ::testing::Values(SpawnCase{5, false, 1, 0, 0, 1}, SpawnCase{15, false, 1, 0, 0, 1},
                                           SpawnCase{16, false, 2, 0, 1, 1}, SpawnCase{24, false, 3, 1, 2, 1.2f},
                                           SpawnCase{32, false, 4, 1, 0, 1.6f}, SpawnCase{100, false, 9, 3, 2, 5},
                                           SpawnCase{12, true, 7, 2, 0, 1}, SpawnCase{200, true, 7, 2, 0, 10}));

TEST(EnemyController, ASpawnedEnemyIsALiveWalkerOnTheWall) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(30);
    EXPECT_EQ(e.health, 30);
    EXPECT_EQ(e.maxHealth, 30);
    EXPECT_EQ(e.speed, EnemyTestScene::kBaseSpeed);
    // Two speeds are in play: the base speed the enemy walks at after spawning, and this authored
    // one, which a thaw puts back for a moment.
    EXPECT_EQ(e.firstSpeed, EnemyTestScene::kAuthoredSpeed) << "the authored speed, taken before the first spawn";
    EXPECT_EQ(e.gameObject().tag(), "Enemy");
    EXPECT_TRUE(e.boxCollider->isTrigger());
    EXPECT_TRUE(e.rb->isKinematic());
    EXPECT_TRUE(e.movement);
    EXPECT_TRUE(e.animator->GetBool("isRunning"));
    EXPECT_EQ(e.enemyStrategy, e.enemyStrategies.at("Wall").get());
    EXPECT_FALSE(e.dead);
    EXPECT_EQ(e.target.get(), s.character);
}

TEST(EnemyController, AHitFlashesForATenthOfASecondAndShowsTheDamage) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(10);
    // The list of shown numbers is reached through a static call, so the test compares its growth
    // and does not assume that it starts empty.
    const auto numbersBefore = engine::DamageNumbers::Active().size();
    e.TakeHit(3);
    EXPECT_EQ(e.health, 7);
    EXPECT_EQ(engine::DamageNumbers::Active().size(), numbersBefore + 1);
    EXPECT_FLOAT_EQ(engine::DamageNumbers::Active().back().value, 3);
    EXPECT_EQ(e.enemyMesh->material(), EnemyTestScene::Flash(e));
    s.world.StepSeconds(0.05f);
    EXPECT_EQ(e.enemyMesh->material(), EnemyTestScene::Flash(e));
    // 0.05 s and 0.07 s add up to 0.12 s, just past the tenth of a second that the flash lasts.
    s.world.StepSeconds(0.07f);
    EXPECT_EQ(e.enemyMesh->material(), EnemyTestScene::Colour(e, 0));
}

TEST(EnemyController, AHitToExactlyZeroKillsAndPaysTheReward) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(12);  // 12 / 5 + 1 = 3 coins, 5 gems
    // Taken before the hit, because the killing hit also sends the enemy back to the pool before
    // it returns.
    const glm::vec3 at = e.transform().position();
    e.TakeHit(12);
    EXPECT_TRUE(e.dead);
    EXPECT_EQ(e.gameObject().tag(), "Untagged");
    EXPECT_EQ(e.animator->TriggerCount("die"), 1);
    EXPECT_EQ(e.enemyMesh->material(), EnemyTestScene::DeadLook(e));
    EXPECT_FALSE(e.movement);
    EXPECT_EQ(s.ledger->GetAmount(game::CurrencyTypes::Coins), 3);
    EXPECT_EQ(s.DroppedGems(), 5);
    EXPECT_FALSE(e.gameObject().activeSelf()) << "back in the pool within the same call";
    EXPECT_EQ(e.transform().parent(), s.enemies);
    EXPECT_EQ(ActiveBody(e), nullptr) << "the body is hidden";

    // The death effect is a copy of the authored one, so it is looked up by the original's name
    // with the clone suffix.
    GameObject* effect = s.world.scene().Find(e.deadParticles[0].name() + "(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), at + glm::vec3(0, 0.5f, 0));

    // A later hit lowers health and shows a number, and pays nothing more.
    e.TakeHit(4);
    EXPECT_EQ(e.health, -4);
    EXPECT_EQ(s.ledger->GetAmount(game::CurrencyTypes::Coins), 3);
}

// The regular rows agree with health / 5 + 1 + skill level in whole numbers: 12 health gives 3
// coins, or 7 with skill level 4, and 60 with level 1 gives 14. A boss of 50 health pays 27, where
// a regular enemy would pay 11, and skill level 3 adds the same 3 coins to it. Gems depend on the
// boss flag alone in these rows: 5 or 15.
struct RewardCase {
    int health;
    bool boss;
    int extraCoinsSkill;  // level of skill slot 8
    long coins;
    int gems;
};

class EnemyDeathReward : public ::testing::TestWithParam<RewardCase> {};

// In the game's level scene: the extra-coin skill reaches the enemies from the save through the
// level driver, as at every scene start.
TEST_P(EnemyDeathReward, CoinsAndGemsByHealthBossAndTheExtraCoinSkill) {
    const RewardCase c = GetParam();
    leveltest::LevelTestScene level({}, false);
    // Saved before the level opens, because the value is handed to the enemies while the scene
    // starts; a later change would miss this enemy.
    game::SaveLoadManager::SetSkillLevel(game::SkillSlot::kExtraCoinsPerKill, c.extraCoinsSkill);
    level.Open(1);
    GameObject* placed = level.Find<ObjectPooler>().GetFromPool(
        c.boss ? ObjectPooler::ObjectType::Boss : ObjectPooler::ObjectType::Enemy, {0, 8, 3}, {1, 0, 0, 0});
    ASSERT_NE(placed, nullptr);
    EnemyController& e = *placed->GetComponent<EnemyController>();
    // The pool hands out a placed object, and this call gives it its health and boss flag. Without
    // it the reward would not follow the case.
    e.SpawnEnemy(c.health, c.boss);
    // More than the health of each row, so one hit kills and the reward has to come from the
    // starting health, not from the size of the hit.
    e.TakeHit(1000);
    EXPECT_EQ(level.ledger().GetAmount(game::CurrencyTypes::Coins), c.coins);
    EXPECT_EQ(game::SaveLoadManager::GetCurrency("Coins"), c.coins) << "coins are saved";
    int gems = 0;
    for (const auto& record : level.ledger().currencies)
        if (record.type == game::CurrencyTypes::Gem)
            for (engine::Transform* gem : record.objParent->children()) gems += gem->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(gems, c.gems);
    EXPECT_EQ(level.Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(Rewards, EnemyDeathReward,
                         ::testing::Values(RewardCase{12, false, 0, 3, 5}, RewardCase{12, false, 4, 7, 5},
                                           RewardCase{9, false, 0, 2, 5}, RewardCase{60, false, 1, 14, 5},
                                           RewardCase{50, true, 0, 27, 15}, RewardCase{50, true, 3, 30, 15}));

TEST(EnemyController, ABossGoesBackToTheEnemyPoolAndTheSpawnerCountsItsDeath) {
    EnemyTestScene s;
    // Set by hand to look like an open wave with two enemies left, because the spawner ignores
    // deaths while no wave is open. Starting from 2 also keeps this death from closing the wave.
    s.spawner->spawnStarted = true;
    s.spawner->spawnMemory = 2;
    EnemyController& boss = s.Spawn(40, true);
    boss.TakeHit(40);
    EXPECT_EQ(s.spawner->spawnMemory, 1);
    // Although it was spawned as a boss, the dead enemy ends up last in the regular enemies'
    // sequence.
    EXPECT_EQ(s.Sequence(ObjectPooler::ObjectType::Enemy).back(), &boss.gameObject());
}

// ----- burning -----

TEST(EnemyController, AFullBurnDealsTenTicksOfOneOverTwoSeconds) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(100);
    e.Burn();
    EXPECT_EQ(e.health, 99) << "the first tick lands at once";
    EXPECT_TRUE(e.burn);
    EXPECT_TRUE(e.particles[0]->activeSelf());
    s.world.StepSeconds(0.1f);
    EXPECT_EQ(e.health, 99);
    s.world.StepSeconds(0.2f);  // 0.3 s: the tick of 0.2 s
    EXPECT_EQ(e.health, 98);
    // Ticks fall at 0, 0.2 and so on up to 1.8 s, which makes ten and leaves 100 - 10 = 90. The
    // burn flag stays set for the rest of the last interval and clears at 2.0 s.
    s.world.StepSeconds(1.6f);  // 1.9 s: every tick up to 1.8 s
    EXPECT_EQ(e.health, 90);
    EXPECT_TRUE(e.burn);
    s.world.StepSeconds(0.2f);  // 2.1 s: over
    EXPECT_EQ(e.health, 90);
    EXPECT_FALSE(e.burn);
    EXPECT_FALSE(e.particles[0]->activeSelf());
}

TEST(EnemyController, BurningSixHealthKillsOnTheSixthTickAtOneSecond) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(6);
    // Held from before the death, so the later check looks at the very effect that was burning and
    // not at whatever the enemy refers to afterwards.
    GameObject& burning = *e.particles[0];
    e.Burn();
    // By 0.95 s the ticks at 0, 0.2, 0.4, 0.6 and 0.8 s have taken five of the six health points.
    // The sixth falls at 1.0 s and kills.
    s.world.StepSeconds(0.95f);
    EXPECT_EQ(e.health, 1);
    EXPECT_FALSE(e.dead);
    s.world.StepSeconds(0.1f);
    EXPECT_TRUE(e.dead);
    EXPECT_FALSE(e.burn);
    EXPECT_FALSE(burning.activeSelf());
    EXPECT_FALSE(e.gameObject().activeSelf());
    s.world.StepSeconds(1.5f);
    EXPECT_EQ(e.health, 0) << "no tick after the death";
}

TEST(EnemyController, BurningAgainRestartsTheTenTicks) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(100);
    e.Burn();
    s.world.StepSeconds(0.5f);  // ticks at 0, 0.2, 0.4
    ASSERT_EQ(e.health, 97);
    e.Burn();
    EXPECT_EQ(e.health, 96);
    // The restart ticks at once and then nine more times by 1.8 s after it, so 97 falls to 87. If
    // the first loop were still running, its leftover ticks would push health below that.
    s.world.StepSeconds(1.9f);  // 2.4 s: still burning (the restart ends at 2.5 s)
    EXPECT_EQ(e.health, 87);
    EXPECT_TRUE(e.burn);
    s.world.StepSeconds(0.2f);
    EXPECT_EQ(e.health, 87) << "13 ticks in all: one running loop";
    EXPECT_FALSE(e.burn);
}

// ----- freezing -----

TEST(EnemyController, AFreezeHaltsAndStillsForTwoSecondsThenThawsAtTheAuthoredSpeed) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(100);
    s.world.Step();
    const float yBefore = e.transform().position().y;
    // A freeze works by setting the speed to 0 and switching the animator off. The front radar
    // also sets the speed as the enemy walks, so it has to leave a frozen enemy alone or the halt
    // would last one frame.
    e.Freeze();
    EXPECT_TRUE(e.freeze);
    EXPECT_EQ(e.speed, 0);
    EXPECT_FALSE(e.animator->enabled());
    EXPECT_TRUE(e.particles[1]->activeSelf());
    s.world.StepSeconds(1.9f);
    EXPECT_TRUE(e.freeze);
    EXPECT_EQ(e.transform().position().y, yBefore) << "the radar does not wake a frozen enemy";

    // Steps one frame at a time to stop in the very frame of the thaw. The authored speed is
    // visible just there, because the radar replaces it with the base speed in the next frame. The
    // limit of 30 frames keeps a freeze that never ends from hanging the test.
    int frames = 0;
    while (e.freeze && frames++ < 30) s.world.Step();
    EXPECT_FALSE(e.freeze);
    EXPECT_EQ(e.speed, EnemyTestScene::kAuthoredSpeed) << "thawing restores the speed it had before its first spawn";
    EXPECT_TRUE(e.animator->enabled());
    EXPECT_FALSE(e.particles[1]->activeSelf());
    s.world.Step();
    EXPECT_EQ(e.speed, EnemyTestScene::kBaseSpeed) << "the radar's restart gives the base speed";
}

TEST(EnemyController, FreezingAgainRestartsTheTwoSeconds) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(100);
    e.Freeze();
    s.world.StepSeconds(1.5f);
    e.Freeze();
    // That is 3.4 s after the first freeze, well past its end at 2.0 s, but 1.9 s after the
    // second. The enemy thaws at 3.5 s, which the last 0.2 s step crosses.
    s.world.StepSeconds(1.9f);
    EXPECT_TRUE(e.freeze);
    s.world.StepSeconds(0.2f);
    EXPECT_FALSE(e.freeze);
}

TEST(EnemyController, AKillingHitEndsBurningAndFreezingBeforeTheRewards) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(20);
    // Both effects are taken before the kill, so the checks below see the objects that were
    // switched on.
    GameObject& burning = *e.particles[0];
    GameObject& freezing = *e.particles[1];
    e.Burn();
    e.Freeze();
    e.TakeHit(50);
    EXPECT_FALSE(e.burn);
    EXPECT_FALSE(e.freeze);
    EXPECT_FALSE(burning.activeSelf());
    EXPECT_FALSE(freezing.activeSelf());
    EXPECT_TRUE(e.dead);
}

// ----- attacking -----

struct AttackCase {
    int gunIncrementalLevel;
    float seconds;  // watched after the first hit
    // Includes the first hit, which lands in the step before the watched time begins. At 1.6 s
    // apart, hits fall at 0, 1.6 and 3.2 s, so 3.3 s gives three. At 1.1 s apart they fall at 0,
    // 1.1, 2.2, 3.3 and 4.4 s, so 4.5 s gives five.
    int hits;
};

class EnemyAttackTiming : public ::testing::TestWithParam<AttackCase> {};

TEST_P(EnemyAttackTiming, TheFirstHitLandsAtOnceAndTheNextAtTheCooldown) {
    const AttackCase c = GetParam();
    EnemyTestScene s;
    for (int i = 0; i < c.gunIncrementalLevel; ++i) game::SaveLoadManager::IncreaseIncrementalLevel(0);
    // Half a metre away is inside the attack reach of 1 m, so the enemy attacks in the first frame
    // and does not walk.
    s.character->transform().SetPosition({0, 0, 0.5f});
    EnemyController& e = s.Spawn(30, false, {0, 0, 0});  // damage 1.5
    // A spawned enemy starts in wall mode. The attack on the character belongs to the floor mode,
    // so the test moves it there by hand.
    e.OnElevator();
    s.world.Step();
    EXPECT_TRUE(e.onAttack);
    EXPECT_FLOAT_EQ(s.combat->characterHealth, EnemyTestScene::kCharacterHealth - 1.5f);
    s.world.StepSeconds(c.seconds);
    EXPECT_FLOAT_EQ(s.combat->characterHealth, EnemyTestScene::kCharacterHealth - 1.5f * c.hits);
    EXPECT_EQ(e.animator->TriggerCount("attack"), c.hits);
}

// The game's enemies attack every 1.6 s (LevelTables::kEnemyCooldown); from gun level 11 on 0.5 s sooner.
INSTANTIATE_TEST_SUITE_P(GunLevels, EnemyAttackTiming,
                         ::testing::Values(AttackCase{0, 0.9f, 1}, AttackCase{0, 3.3f, 3}, AttackCase{10, 3.3f, 3},
                                           AttackCase{11, 0.4f, 1}, AttackCase{11, 4.5f, 5}));

TEST(EnemyController, StopThenStartAttackHitsOnceAtOnceAndKeepsOneLoop) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(10);
    // With movement on, the enemy's own mode would start and stop attacks by distance and disturb
    // the calls made here.
    e.SetMovement(false);  // driven by hand here
    e.StartAttack();
    s.world.StepSeconds(0.5f);
    e.StopAttack();
    EXPECT_TRUE(e.animator->GetBool("isRunning"));
    e.StartAttack();
    EXPECT_FALSE(e.animator->GetBool("isRunning"));
    EXPECT_FLOAT_EQ(s.combat->characterHealth, EnemyTestScene::kCharacterHealth - 2);
    // Each start hits at once for 1, which makes 2 so far. One more cooldown adds a single hit. A
    // loop left over from the first start would be half a second ahead and bring the loss to 4.
    s.world.StepSeconds(EnemyTestScene::kCooldown + 0.05f);
    EXPECT_FLOAT_EQ(s.combat->characterHealth, EnemyTestScene::kCharacterHealth - 3) << "one loop, not two";
}

TEST(EnemyController, DeathEndsTheAttack) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(10);
    e.SetMovement(false);
    e.StartAttack();
    e.TakeHit(10);
    EXPECT_FALSE(e.onAttack);
    // Longer than one cooldown, so an attack loop that outlived the enemy would show up as a
    // second hit on the character.
    s.world.StepSeconds(2.5f);
    EXPECT_FLOAT_EQ(s.combat->characterHealth, EnemyTestScene::kCharacterHealth - 1);
}

TEST(EnemyController, ARespawnedObjectShowsItsNewLookAndNothingOfTheOld) {
    // With a single enemy in the pool, the second spawn has to reuse the object that just died.
    EnemyTestScene s({.enemies = 1, .bosses = 0, .spawner = true});
    EnemyController& first = s.Spawn(100);  // level 9, body 3
    first.Burn();
    first.TakeHit(200);
    EnemyController& again = s.Spawn(16);  // level 2, body 0
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(ActiveBody(again)->transform().GetSiblingIndex(), 0);
    EXPECT_FALSE(again.dead);
    EXPECT_FALSE(again.burn);
    EXPECT_EQ(again.health, 16);
    EXPECT_EQ(again.gameObject().tag(), "Enemy");
    EXPECT_EQ(again.enemyMesh->material(), EnemyTestScene::Colour(again, 1));
    // Longer than the two seconds of a full burn, so a routine surviving from the first life would
    // have taken health from the new enemy.
    s.world.StepSeconds(2.5f);
    EXPECT_EQ(again.health, 16) << "the old burn died with the old enemy";
}

TEST(EnemyAnimatorController, TheBodysHitEventMakesTheEnemyWalkAgainUnlessDead) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(10);
    // The event receiver sits on the same object as the shown body's animator and keeps a
    // reference back to the enemy that owns the body.
    auto* events = e.animator->GetComponent<game::EnemyAnimatorController>();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->enemy.get(), &e);
    e.SetMovement(false);
    events->OnAnimationEvent("HitTrigger");
    EXPECT_TRUE(e.movement);
    e.SetMovement(false);
    // Set by hand so that the enemy stays in play. A hit event can still arrive from an animation
    // after death, and it must not set the enemy walking.
    e.dead = true;
    events->HitTrigger();
    EXPECT_FALSE(e.movement);
}

}  // namespace

namespace {

TEST(EnemyController, BurningOrFreezingAnEnemyOutOfPlayDoesNothing) {
    EnemyTestScene s;
    EnemyController& e = s.Spawn(10);
    // The object is inactive from here on. Burning and freezing both run over time, so they have
    // to turn back before they start a routine.
    e.TakeHit(10);  // dead and back in the pool
    e.Burn();
    e.Freeze();
    EXPECT_FALSE(e.burn);
    EXPECT_FALSE(e.freeze);
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error), 0) << "no routine is asked of an inactive object";
}

}  // namespace

namespace {

// Level 9 needs body 3, and this template stops at body 2. The colour is chosen all the same, (9 -
// 1) % 3 = 2, while no body becomes the current one. Level 8 then shows that the same object
// recovers: body 8 / 3 = 2 and colour 7 % 3 = 1.
TEST(EnemyType, ALevelWhoseBodyTheTemplateLacksIsAnErrorAndShowsNoBody) {
    engine::TestWorld world;
    world.ExpectLog(engine::LogLevel::Error, "Enemy 'ThreeBodies' has no body 3 for enemy level 9");
    engine::GameObject& enemy = world.scene().CreateGameObject("ThreeBodies");
    auto& type = enemy.AddComponent<game::EnemyType>();
    for (int c = 0; c < 3; ++c) type.enemyMats.push_back(std::make_shared<engine::Material>("C" + std::to_string(c)));
    for (int b = 0; b < 3; ++b) world.scene().CreateGameObject("Body", &enemy.transform()).SetActive(false);

    type.SetEnemyType(9);
    EXPECT_TRUE(world.log().Contains("has no body 3 for enemy level 9", engine::LogLevel::Error));
    EXPECT_FALSE(type.currentObj);
    for (engine::Transform* body : enemy.transform().children()) EXPECT_FALSE(body->gameObject().activeSelf());
    EXPECT_EQ(type.GetMaterialIndex(), 2);
    type.ResetEnemy();  // nothing shown, nothing to hide

    type.SetEnemyType(8);
    ASSERT_TRUE(type.currentObj);
    EXPECT_EQ(type.currentObj->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(type.GetDefaultMaterial(), type.enemyMats[1]);
    type.ResetEnemy();
    // Resetting hides the body but keeps the reference to it, so a set reference does not mean
    // that a body is showing.
    EXPECT_FALSE(type.currentObj->activeSelf());
}

}  // namespace
