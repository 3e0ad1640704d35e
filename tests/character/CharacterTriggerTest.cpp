#include <gtest/gtest.h>

#include <cmath>

#include "character/CharacterTestRig.h"
#include "level/FillLoader.h"

namespace {

// Bearing in degrees (0..360) from the aim pivot to the point aimed at on `enemy`.
float BearingTo(const CharacterTestRig& rig, const game::EnemyController& enemy) {
    const glm::vec3 d = enemy.transform().position() + glm::vec3(0, game::CharacterTrigger::kAimHeight, 0) -
                        rig.aimPivot->transform().position();
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    return yaw < 0 ? yaw + 360 : yaw;
}

void Kill(game::EnemyController& enemy) {
    // What a death does to the enemy that the character can see: dead, and no longer tagged.
    enemy.dead = true;
    enemy.gameObject().SetTag("Untagged");
}

TEST(CharacterTriggerTest, TheTargetIsTheEnemyWithTheSmallestZAndTiesKeepTheTarget) {
    CharacterTestRig rig;
    auto& far = rig.AddEnemy({1, 0, 5});
    auto& near = rig.AddEnemy({-1, 0, 3});
    rig.world.Step(2);
    EXPECT_EQ(rig.trigger->nearestEnemy.get(), &near.gameObject());
    EXPECT_TRUE(rig.move->rotationLocked);

    rig.AddEnemy({2, 0, 3});  // as near, later
    rig.world.Step(2);
    EXPECT_EQ(rig.trigger->nearestEnemy.get(), &near.gameObject());

    // The target walks out of range while a farther enemy stays in it: the target is kept.
    near.transform().SetPosition({-20, 0, 3});
    rig.world.Step(2);
    EXPECT_EQ(rig.trigger->nearestEnemy.get(), &near.gameObject());
    (void)far;
}

TEST(CharacterTriggerTest, TheGunStartsOnlyOnceTheBodyIsAlignedWithinOneDegree) {
    CharacterTestRig rig;
    auto& enemy = rig.AddEnemy({4, 0, 1});
    rig.world.Step(2);  // the enemy's collider is in the world; the first aiming frame
    ASSERT_EQ(rig.trigger->nearestEnemy.get(), &enemy.gameObject());
    EXPECT_FALSE(rig.trigger->aimControl);
    EXPECT_FALSE(rig.trigger->inRangeEnemy) << "no shot while the body is still turning";
    EXPECT_GT(std::abs(rig.BodyYaw() - BearingTo(rig, enemy)), 1.0f);

    int frames = 0;
    while (!rig.trigger->inRangeEnemy && frames < 60) {
        rig.world.Step(1);
        ++frames;
    }
    ASSERT_TRUE(rig.trigger->inRangeEnemy);
    EXPECT_TRUE(rig.trigger->aimControl);
    EXPECT_GT(frames, 1);
    // Snapped onto the bearing exactly once within 1 degree.
    EXPECT_NEAR(rig.BodyYaw(), BearingTo(rig, enemy), 1e-3f);
}

TEST(CharacterTriggerTest, ADeadTargetStopsFiringAndTheNextOneIsAimedAtAfresh) {
    CharacterTestRig rig;
    auto& first = rig.AddEnemy({-1, 0, 2});
    auto& second = rig.AddEnemy({4, 0, 4});
    rig.world.Step(40);
    ASSERT_EQ(rig.trigger->nearestEnemy.get(), &first.gameObject());
    ASSERT_TRUE(rig.trigger->inRangeEnemy);

    Kill(first);
    rig.world.Step(1);
    EXPECT_EQ(rig.trigger->nearestEnemy.get(), nullptr);
    EXPECT_FALSE(rig.trigger->inRangeEnemy);
    EXPECT_FALSE(rig.move->rotationLocked) << "cleared in the frame the target died";

    rig.world.Step(1);
    EXPECT_EQ(rig.trigger->nearestEnemy.get(), &second.gameObject());
    EXPECT_TRUE(rig.move->rotationLocked);
    EXPECT_FALSE(rig.trigger->inRangeEnemy) << "the body must turn to the new target first";
    rig.world.Step(40);
    EXPECT_TRUE(rig.trigger->inRangeEnemy);
}

TEST(CharacterTriggerTest, AnEmptyRangeDropsTheTargetAndTheLockInThatFrame) {
    CharacterTestRig rig;
    auto& enemy = rig.AddEnemy({0, 0, 3});
    rig.world.Step(40);
    ASSERT_TRUE(rig.trigger->inRangeEnemy);
    enemy.transform().SetPosition({0, 0, 30});
    rig.world.Step(1);
    EXPECT_EQ(rig.trigger->nearestEnemy.get(), nullptr);
    EXPECT_FALSE(rig.trigger->inRangeEnemy);
    EXPECT_FALSE(rig.trigger->aimControl);
    EXPECT_FALSE(rig.move->rotationLocked);
}

TEST(CharacterTriggerTest, AZoneStartsItsLoaderOnceAndLeavingEveryZoneDrainsIt) {
    CharacterTestRig rig;
    auto zone = [&rig](const char* tag, glm::vec3 at) -> game::FillLoader& {
        engine::GameObject& go = rig.AddVolume(tag, CharacterTestRig::kFillLayer, tag, at, 0.6f);
        auto& loader = go.AddComponent<game::FillLoader>();
        loader.fillTime = 100;  // never fires here: only the fill itself is watched
        return loader;
    };
    game::FillLoader& start = zone("StartLevel", {0, 0, 0});
    game::FillLoader& shop = zone("ShopArea", {1.2f, 0, 0});
    rig.world.Step(31);
    EXPECT_TRUE(start.isFilling && start.forStart);
    EXPECT_EQ(rig.trigger->currentFillLoader.get(), &start);
    // Started once: a restart every frame would keep the gauge at one frame's worth.
    EXPECT_NEAR(start.currentTime, 0.5f, 0.05f);

    // Onto the overlap of both zones: the start loader stays, the shop loader is not started.
    rig.character->transform().SetPosition({0.6f, 0, 0});
    rig.world.Step(5);
    EXPECT_EQ(rig.trigger->currentFillLoader.get(), &start);
    EXPECT_FALSE(shop.isFilling);

    rig.character->transform().SetPosition({0, 0, 5});
    rig.world.Step(1);
    EXPECT_EQ(rig.trigger->currentFillLoader.get(), nullptr);
    EXPECT_FALSE(start.isFilling);
    const float drained = start.currentTime;
    rig.world.Step(10);
    EXPECT_LT(start.currentTime, drained) << "the gauge drains once the character left";
    EXPECT_FALSE(shop.isFilling);
}

TEST(CharacterTriggerTest, AZoneWithoutALoaderIsReportedOnceAndStartsNothing) {
    CharacterTestRig rig;
    rig.world.ExpectLog(engine::LogLevel::Warning, "zone 'BrokenStart' has no FillLoader");
    rig.AddVolume("BrokenStart", CharacterTestRig::kFillLayer, "StartLevel", {0, 0, 0}, 0.6f);
    rig.world.Step(30);
    EXPECT_EQ(rig.trigger->currentFillLoader.get(), nullptr);
    int warnings = 0;
    for (const auto& entry : rig.world.log().entries)
        if (entry.message.find("has no FillLoader") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(rig.world.log().Contains("has no FillLoader", engine::LogLevel::Warning));
}

}  // namespace
