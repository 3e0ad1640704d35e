#include <gtest/gtest.h>

#include "EnemyTestScene.h"

using game::EnemyController;

namespace {

// Two enemies on the floor walking to a character far ahead (+z), the rear one 1.5 m behind:
// its radar (0.85 m ahead, radius 0.5) reaches the front one's box (0.9 m deep).
struct Queue {
    EnemyTestScene s{{.enemies = 2, .bosses = 0, .spawner = false}};
    engine::GameObject& player = *s.character;
    EnemyController& front = s.Spawn(10, false, {0, 0, 0});
    EnemyController& rear = s.Spawn(10, false, {0, 0, -1.5f});
    Queue() {
        player.transform().SetPosition({0, 0, 30});
        for (EnemyController* e : {&front, &rear}) e->OnElevator();
    }
};

TEST(EnemyFrontRadar, TheRearEnemyWaitsWhileTheFrontOneIsAheadAndFollowsWhenItMovesOn) {
    Queue q;
    q.s.world.Step();  // the rear takes one step before its radar's first check
    const glm::vec3 halted = q.rear.transform().position();
    q.s.world.Step(5);
    EXPECT_EQ(q.rear.transform().position(), halted);
    EXPECT_EQ(q.rear.speed, 0);
    EXPECT_FALSE(q.rear.animator->GetBool("isRunning"));
    EXPECT_GT(q.front.transform().position().z, 0) << "the front one's way is clear";

    // The front one walks at half its base speed; once its box has left the rear radar's sphere the rear walks.
    q.s.world.StepSeconds(1.0f);
    EXPECT_EQ(q.rear.speed, EnemyTestScene::kBaseSpeed);
    EXPECT_TRUE(q.rear.animator->GetBool("isRunning"));
    EXPECT_GT(q.rear.transform().position().z, halted.z);
}

TEST(EnemyFrontRadar, ADeadEnemyAheadNoLongerBlocks) {
    Queue q;
    q.s.world.Step(2);
    ASSERT_EQ(q.rear.speed, 0);
    const glm::vec3 halted = q.rear.transform().position();
    q.front.TakeHit(100);
    q.s.world.Step(2);
    EXPECT_EQ(q.rear.speed, EnemyTestScene::kBaseSpeed);
    EXPECT_GT(q.rear.transform().position().z, halted.z);
}

TEST(EnemyFrontRadar, AnEnemyStillAboveTheFloorDoesNotBlock) {
    Queue q;
    q.front.SetMovement(false);  // held at 0.3 m, within the radar's sphere but not on the floor
    q.front.transform().SetPosition({0, 0.3f, 0});
    q.s.world.Step(3);
    EXPECT_EQ(q.rear.speed, EnemyTestScene::kBaseSpeed);
    EXPECT_NEAR(q.rear.transform().position().z,
                -1.5f + 3 * 0.5f * EnemyTestScene::kBaseSpeed * engine::TestWorld::kFrameSeconds, 1e-4f)
        << "walks every frame at half its base speed";
}

TEST(EnemyFrontRadar, AClearWayDoesNotWakeAFrozenEnemy) {
    Queue q;
    q.front.Freeze();
    q.s.world.Step(3);
    EXPECT_EQ(q.front.speed, 0);
    EXPECT_EQ(q.front.transform().position(), glm::vec3(0, 0, 0));
}

}  // namespace

// An enemy that attacks looks like it attacks: its clear way ahead must not start its run pose
// again every frame while the attack holds it.
TEST(EnemyFrontRadar, AClearWayKeepsAnAttackingEnemyInItsAttackPose) {
    EnemyTestScene s{{.enemies = 1, .bosses = 0, .spawner = false}};
    s.character->transform().SetPosition({0, 0, 0.5f});
    EnemyController& e = s.Spawn(30, false, {0, 0, 0});
    e.OnElevator();
    s.world.Step();
    ASSERT_TRUE(e.onAttack);
    for (int frame = 0; frame < 30; ++frame) {
        s.world.Step();
        EXPECT_FALSE(e.animator->GetBool("isRunning")) << "frame " << frame;
    }
    // Once the character is out of reach it runs again.
    s.character->transform().SetPosition({0, 0, 10});
    s.world.Step(3);
    EXPECT_FALSE(e.onAttack);
    EXPECT_TRUE(e.animator->GetBool("isRunning"));
}
