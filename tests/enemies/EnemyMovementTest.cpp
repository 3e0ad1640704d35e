/*
 * Follows an enemy through its three movement modes: down the wall, across from wall to floor, and
 * over the elevator floor to the character. Each test places the enemy by hand, steps whole frames
 * and compares its position, facing and current mode. Expected distances come from the base speed
 * and the frame length, so the tests hold when those constants change. Freezing is checked in two
 * of the modes, because it stops walking without stopping everything else a mode does.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyTestScene.h"
#include "VectorExpect.h"
#include "platform/core/Time.h"

using engine::TestWorld;
using game::EnemyController;

namespace {

// Compares addresses: the enemy keeps one strategy object per key, and the current mode is a
// pointer to one of them.
bool InMode(const EnemyController& e, const char* key) { return e.enemyStrategy == e.enemyStrategies.at(key).get(); }

// An enemy put straight on the elevator floor, with a character to walk to.
struct FloorWalk {
    // Must stay the first member. The player and enemy references below are taken from this scene,
    // and members are initialised in the order they are declared.
    EnemyTestScene s{{.enemies = 2, .bosses = 0, .spawner = false}};
    engine::GameObject& player = *s.character;
    EnemyController& enemy = s.Spawn(10, false, {0, 0, 0});
    FloorWalk() { enemy.OnElevator(); }
};

TEST(WallMovement, ComesDownAtItsSpeedAndStepsOntoTheFloorBelowHalfAMetre) {
    EnemyTestScene s({.enemies = 1, .bosses = 0, .spawner = false});
    EnemyController& enemy = s.Spawn(10, false, {1, 10, 6});
    ASSERT_TRUE(InMode(enemy, "Wall"));
    // 9.5 m at the wall speed; just after it, y drops below 0.5.
    const float perFrame = EnemyTestScene::kBaseSpeed * TestWorld::kFrameSeconds;
    // One frame fewer than the division gives, so that rounding in the repeated additions cannot
    // carry the enemy below 0.5 m before the height is checked.
    const int above = static_cast<int>(9.5f / perFrame) - 1;  // frames still above 0.5 m
    s.world.Step(above);
    EXPECT_NEAR(enemy.transform().position().y, 10 - perFrame * above, 1e-3f);
    EXPECT_TRUE(InMode(enemy, "Wall"));
    int frame = above;
    // The limit makes a mode that never changes fail the checks below, where an open loop would
    // hang.
    while (InMode(enemy, "Wall") && frame < above + 6) {
        s.world.Step();
        ++frame;
    }
    EXPECT_TRUE(InMode(enemy, "Elevator"));
    EXPECT_NEAR(frame, above + 2, 1) << "the first frame below 0.5 m";
    EXPECT_EQ(enemy.transform().position(), glm::vec3(1, 0, 6)) << "set to exactly 0, x and z kept";
}

TEST(ElevatorMovement, WalksToTheCharacterAtHalfTheWallSpeedFacingIt) {
    FloorWalk w;
    w.player.transform().SetPosition({0, 0, 3});
    w.s.world.Step();
    // The floor mode moves at half the base speed, while the wall mode uses it in full.
    const float step = EnemyTestScene::kBaseSpeed * 0.5f * TestWorld::kFrameSeconds;
    test::ExpectVec3Near(w.enemy.transform().position(), {0, 0, step}, 1e-5f);
    test::ExpectVec3Near(w.enemy.transform().forward(), {0, 0, 1}, 1e-4f);
    EXPECT_FALSE(w.enemy.onAttack);
    EXPECT_TRUE(w.enemy.animator->GetBool("isRunning"));
}

TEST(ElevatorMovement, WalksAtExactlyOneMetreAndAttacksBelowIt) {
    FloorWalk w;
    // The attack condition is a distance below 1. At exactly 1 the enemy takes one more step, and
    // that step brings it within reach for the next frame.
    w.player.transform().SetPosition({1, 0, 0});
    w.s.world.Step();
    EXPECT_GT(w.enemy.transform().position().x, 0) << "a distance of exactly 1 still walks";
    EXPECT_FALSE(w.enemy.onAttack);

    w.s.world.Step();  // now nearer than 1
    const glm::vec3 stoodAt = w.enemy.transform().position();
    EXPECT_TRUE(w.enemy.onAttack);
    w.s.world.Step(10);
    EXPECT_EQ(w.enemy.transform().position(), stoodAt) << "nothing moves while attacking";
    test::ExpectVec3Near(w.enemy.transform().forward(), {1, 0, 0}, 1e-4f);

    // Moving the character out of reach has to end the attack and resume walking within a single
    // frame.
    w.player.transform().SetPosition({4, 0, 0});  // the character walks away
    w.s.world.Step();
    EXPECT_FALSE(w.enemy.onAttack);
    EXPECT_GT(w.enemy.transform().position().x, stoodAt.x);
}

TEST(ElevatorMovement, AFrozenEnemyStandsButStillTurnsAndAttacksWithinReach) {
    FloorWalk w;
    w.player.transform().SetPosition({-3, 0, 0});
    // Freezing takes away the speed, so walking covers no distance, but the floor mode still runs
    // each frame. That is why turning and attacking go on.
    w.enemy.Freeze();
    w.s.world.Step(5);
    EXPECT_EQ(w.enemy.transform().position(), glm::vec3(0, 0, 0));
    test::ExpectVec3Near(w.enemy.transform().forward(), {-1, 0, 0}, 1e-4f);

    w.player.transform().SetPosition({0, 0, 0.5f});
    w.s.world.Step();
    EXPECT_TRUE(w.enemy.onAttack);
}

TEST(WallToElevatorMovement, HeadsForItsPointAtFullSpeedThenStandsUprightOnTheFloorMode) {
    EnemyTestScene s({.enemies = 1, .bosses = 0, .spawner = false});
    EnemyController& enemy = s.Spawn(10, false, {0, 3, 0});
    EXPECT_EQ(enemy.target.get(), s.character);
    // Turned before the mode change, because the goal is computed from the pose at that moment:
    // one unit up and two ahead in the enemy's own space.
    enemy.transform().SetEulerAngles({20, 90, 0});
    enemy.ChangeMovementType();
    const glm::vec3 goal = enemy.tempPose;
    test::ExpectVec3Near(goal, enemy.transform().TransformPoint({0, 1, 2}), 1e-5f);
    ASSERT_TRUE(InMode(enemy, "Translate"));

    const glm::vec3 start = enemy.transform().position();
    s.world.Step();
    EXPECT_NEAR(glm::distance(enemy.transform().position(), start),
                EnemyTestScene::kBaseSpeed * TestWorld::kFrameSeconds, 1e-4f);
    test::ExpectVec3Near(enemy.transform().forward(), glm::normalize(goal - start), 1e-3f);

    const int frames =
        static_cast<int>((glm::distance(start, goal) - 0.25f) / EnemyTestScene::kBaseSpeed / TestWorld::kFrameSeconds);
    int taken = 1;
    while (!InMode(enemy, "Elevator") && taken < frames + 5) {
        s.world.Step();
        ++taken;
    }
    EXPECT_TRUE(InMode(enemy, "Elevator"));
    EXPECT_NEAR(taken, frames, 3) << "arrives within 0.25 of the point at full speed";
    // Checked in the frame of the hand-over, before the floor mode turns it to the character.
    EXPECT_NEAR(enemy.transform().eulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(enemy.transform().eulerAngles().z, 0, 1e-3f);
}

TEST(WallToElevatorMovement, AFrozenEnemyKeepsItsFacing) {
    EnemyTestScene s({.enemies = 1, .bosses = 0, .spawner = false});
    EnemyController& enemy = s.Spawn(10, false, {0, 3, 0});
    enemy.ChangeMovementType();
    // Set after the goal was fixed, so the enemy faces away from its goal. If this mode still
    // turned a frozen enemy, the angle would not stay at 45.
    enemy.transform().SetEulerAngles({0, 45, 0});
    enemy.Freeze();
    s.world.Step(3);
    EXPECT_NEAR(enemy.transform().eulerAngles().y, 45, 1e-3f);
    EXPECT_TRUE(InMode(enemy, "Translate"));
}

}  // namespace
