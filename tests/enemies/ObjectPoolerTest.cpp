/*
 * Exercises the pooler's handing out, taking back and refusal of objects, and the factory that
 * places enemies through it. Each case but the duplicate-entry one builds an EnemyTestScene with
 * small pools and no spawner, so the test's own calls decide which copies are in use. The copies
 * exist once the scene build ends; a case then takes and returns them and compares pointers with
 * the lists from Sequence. The active flag ties it together: a copy is free while inactive,
 * whichever pool lists it. Warnings a case provokes are declared with ExpectLog before the call
 * that logs them.
 */
#include <gtest/gtest.h>

#include "EnemyTestScene.h"
#include "enemies/EnemyFactory.h"

using engine::GameObject;
using engine::LogLevel;
using game::ObjectPooler;
using Type = ObjectPooler::ObjectType;

namespace {

TEST(ObjectPooler, MakesEveryCopyInactiveUnderTheParentAtSceneStart) {
    EnemyTestScene s({.enemies = 3, .bosses = 2, .spawner = false});
    EXPECT_EQ(ObjectPooler::Instance.get(), s.pooler);
    const auto enemies = s.Sequence(Type::Enemy);
    const auto bosses = s.Sequence(Type::Boss);
    ASSERT_EQ(enemies.size(), 3u);
    ASSERT_EQ(bosses.size(), 2u);
    for (GameObject* o : enemies) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->transform().parent(), s.enemies);
    }
    // 3 enemies + 2 bosses = 5 children. This also covers the parent of the bosses, which the loop
    // above does not look at.
    EXPECT_EQ(s.enemies->childCount(), 5);
    // Sequence gives an empty list for a type that has no entry in the dictionary.
    EXPECT_TRUE(s.Sequence(Type::OtherType2).empty());
}

TEST(ObjectPooler, HandsOutTheEarliestMadeInactiveCopyAndNeverGrows) {
    EnemyTestScene s({.enemies = 3, .bosses = 1, .spawner = false});
    s.world.ExpectLog(LogLevel::Warning, "No inactive object found in the pool for object type Enemy");
    // Taken before any request, this list of pointers keeps the order of making, so later results
    // can be compared with it whatever the pool does.
    const auto made = s.Sequence(Type::Enemy);
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

    GameObject* first = s.pooler->GetFromPool(Type::Enemy, {1, 2, 3}, turned);
    GameObject* second = s.pooler->GetFromPool(Type::Enemy, {0, 0, 0}, {1, 0, 0, 0});
    GameObject* third = s.pooler->GetFromPool(Type::Enemy, {0, 0, 0}, {1, 0, 0, 0});
    EXPECT_EQ(first, made[0]);
    EXPECT_EQ(second, made[1]);
    EXPECT_EQ(third, made[2]);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), glm::vec3(1, 2, 3));
    // The dot product of two unit quaternions is 1 when they are equal. The test is strict about
    // sign: -q is the same rotation as q but would give -1 and fail.
    EXPECT_NEAR(glm::dot(first->transform().rotation(), turned), 1.0f, 1e-5f);

    // All three copies are active by now, so the fourth request gets null and a warning, and the
    // pool still holds 3 afterwards.
    EXPECT_EQ(s.pooler->GetFromPool(Type::Enemy, {0, 0, 0}, {1, 0, 0, 0}), nullptr);
    EXPECT_TRUE(
        s.world.log().Contains("No inactive object found in the pool for object type Enemy", LogLevel::Warning));
    EXPECT_EQ(s.Sequence(Type::Enemy).size(), 3u);

    // The third and then the second come back: the second, made earlier, goes out first.
    s.pooler->ReturnToPool(Type::Enemy, third);
    s.pooler->ReturnToPool(Type::Enemy, second);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(s.pooler->GetFromPool(Type::Enemy, {0, 0, 0}, {1, 0, 0, 0}), second);
    EXPECT_EQ(s.pooler->GetFromPool(Type::Enemy, {0, 0, 0}, {1, 0, 0, 0}), third);
}

TEST(ObjectPooler, AReturnedObjectIsHeldOnceAndGoesBackUnderTheParent) {
    EnemyTestScene s({.enemies = 2, .bosses = 1, .spawner = false});
    GameObject* enemy = s.pooler->GetFromPool(Type::Enemy, {0, 0, 0}, {1, 0, 0, 0});
    GameObject& elsewhere = s.world.scene().CreateGameObject("Elsewhere");
    // Moved away from the pool's parent first, so that the parent check below proves the return
    // puts it back.
    enemy->transform().SetParent(&elsewhere.transform());
    s.pooler->ReturnToPool(Type::Enemy, enemy);
    // The second return of the same object must add no second entry; otherwise the size would be 3
    // and one object could be listed twice.
    s.pooler->ReturnToPool(Type::Enemy, enemy);
    EXPECT_EQ(enemy->transform().parent(), s.enemies);
    EXPECT_EQ(s.Sequence(Type::Enemy).size(), 2u);
}

// After the return the boss is listed in both pools, and its single active flag decides whether
// either may hand it out.
TEST(ObjectPooler, ABossReturnedAsAnEnemyServesAsOneOnlyWhenEveryEnemyCopyIsInUse) {
    EnemyTestScene s({.enemies = 2, .bosses = 1, .spawner = false});
    s.world.ExpectLog(LogLevel::Warning, "No inactive object found in the pool for object type Boss");
    GameObject* boss = s.pooler->GetFromPool(Type::Boss, {0, 0, 0}, {1, 0, 0, 0});
    s.pooler->ReturnToPool(Type::Enemy, boss);  // the spawner returns every dead enemy so
    ASSERT_EQ(s.Sequence(Type::Enemy).size(), 3u);
    EXPECT_EQ(s.Sequence(Type::Enemy).back(), boss);

    // The list is now the two enemy copies followed by the boss, so the boss is reached only on
    // the third request.
    const auto made = s.Sequence(Type::Enemy);
    EXPECT_EQ(s.pooler->GetFromPool(Type::Enemy, {0, 0, 0}, {1, 0, 0, 0}), made[0]);
    EXPECT_EQ(s.pooler->GetFromPool(Type::Enemy, {0, 0, 0}, {1, 0, 0, 0}), made[1]);
    EXPECT_EQ(s.pooler->GetFromPool(Type::Enemy, {0, 0, 0}, {1, 0, 0, 0}), boss);
    EXPECT_EQ(s.pooler->GetFromPool(Type::Boss, {0, 0, 0}, {1, 0, 0, 0}), nullptr) << "the boss is in use as an enemy";
    EXPECT_TRUE(s.world.log().Contains("No inactive object found in the pool for object type Boss", LogLevel::Warning));
    // Returning it as an Enemy is enough to free it for the Boss pool too, because it never left
    // that pool's list.
    s.pooler->ReturnToPool(Type::Enemy, boss);
    EXPECT_EQ(s.pooler->GetFromPool(Type::Boss, {0, 0, 0}, {1, 0, 0, 0}), boss) << "and a boss again once free";
}

TEST(ObjectPooler, ATypeWithoutAPoolIsWarnedAboutAndLeftAlone) {
    EnemyTestScene s({.enemies = 1, .bosses = 1, .spawner = false});
    s.world.ExpectLog(LogLevel::Warning, "Pool for object type OtherType2 doesn't exist.");
    EXPECT_EQ(s.pooler->GetFromPool(Type::OtherType2, {0, 0, 0}, {1, 0, 0, 0}), nullptr);
    EXPECT_TRUE(s.world.log().Contains("Pool for object type OtherType2 doesn't exist.", LogLevel::Warning));

    GameObject& loose = s.world.scene().CreateGameObject("Loose");
    // The request above logged the same text. Without clearing, the next check would pass on that
    // old entry even if ReturnToPool logged nothing.
    s.world.log().Clear();
    s.pooler->ReturnToPool(Type::OtherType2, &loose);
    EXPECT_TRUE(s.world.log().Contains("Pool for object type OtherType2 doesn't exist.", LogLevel::Warning));
    EXPECT_TRUE(loose.activeSelf());
    EXPECT_EQ(loose.transform().parent(), nullptr);
}

TEST(ObjectPooler, ATypeListedTwiceIsAnErrorNamingItAndTheFirstEntryServes) {
    // Builds its own world because EnemyTestScene ends its scene build in the constructor, too
    // late to add a second entry for a type. The entries here are pushed before EndBuild, when the
    // copies get made.
    engine::TestWorld world;
    world.ExpectLog(LogLevel::Error, "Pool for object type Boss is listed more than once");
    engine::Scene& scene = world.scene();
    scene.BeginBuild();
    engine::Transform& parent = scene.CreateGameObject("Enemies").transform();
    auto& pooler = scene.CreateGameObject("Pooler").AddComponent<ObjectPooler>();
    pooler.parentTransform = &parent;
    // Each copy carries its prefab's name, which tells later which entry it came from. The inner
    // lambda keeps only the pointer, so the name must outlive the prefab, as a string literal
    // does.
    auto named = [](const char* name) {
        return engine::Prefab(name, [name](GameObject& root) { root.SetName(name); });
    };
    // The sizes differ so that the count shows which entries served: 2 for the first alone, 5 for
    // the second alone, 7 for both.
    pooler.pools.push_back({Type::Boss, named("FirstBoss"), 2});
    pooler.pools.push_back({Type::Boss, named("SecondBoss"), 5});
    scene.EndBuild();

    EXPECT_TRUE(world.log().Contains("Boss", LogLevel::Error));
    EXPECT_TRUE(world.log().Contains("more than once", LogLevel::Error));
    const auto& bosses = pooler.poolDictionary.at(Type::Boss);
    ASSERT_EQ(bosses.size(), 2u);
    EXPECT_EQ(bosses[0]->name(), "FirstBoss");
    EXPECT_EQ(parent.childCount(), 2) << "no copies are made for the duplicate";
}

TEST(EnemyFactory, PlacesAtTheTargetWithItsRotationAndSetsTheEnemyUp) {
    EnemyTestScene s({.enemies = 1, .bosses = 1, .spawner = false});
    s.world.ExpectLog(LogLevel::Warning, "No inactive object found in the pool for object type Enemy");
    GameObject& road = s.world.scene().CreateGameObject("Road");
    road.transform().SetPosition({2, 10, 6});
    road.transform().SetEulerAngles({0, 180, 0});
    game::EnemyFactory factory;

    GameObject* placed = factory.CreateObject(Type::Enemy, road, 0, 24, false);
    // The 24 arrives as the enemy's health, and the level of 3 checked below follows from this
    // call's set-up.
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().position(), glm::vec3(2, 10, 6));
    EXPECT_NEAR(placed->transform().eulerAngles().y, 180, 1e-3f);
    auto* enemy = placed->GetComponent<game::EnemyController>();
    EXPECT_EQ(enemy->health, 24);
    EXPECT_EQ(enemy->enemyLevel, 3);
    EXPECT_EQ(placed->tag(), "Enemy");

    // The pool's only copy is still in play, so the factory passes on the pooler's null instead of
    // making a new object.
    EXPECT_EQ(factory.CreateObject(Type::Enemy, road, 0, 24, false), nullptr) << "never outside the pool";
    EXPECT_TRUE(
        s.world.log().Contains("No inactive object found in the pool for object type Enemy", LogLevel::Warning));

    factory.ReturnObject(Type::Enemy, *placed);
    EXPECT_FALSE(placed->activeSelf());
}

}  // namespace
