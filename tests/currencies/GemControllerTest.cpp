/*
 * Checks the pull that draws a gem to a character: it moves at a fixed speed in game time, stops
 * exactly on its target, follows it when it moves and stands still without one. The pull is begun
 * either by StartMovement on a component or by the static Pull, which also serves gems used again
 * and again. Movement happens only as the world steps, so each test counts frames and compares
 * positions between them.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "currencies/GemController.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using namespace engine;
using game::GemController;

namespace {

// At half speed the same 10 m take twice as many real frames, 60 and not 30.
struct PullCase {
    float timeScale;
    int framesToArrive;  // 10 m at 20 m/s of game time, in 1/60 s frames
};

class GemControllerTest : public ::testing::TestWithParam<PullCase> {};

TEST_P(GemControllerTest, PullsTheGemAtTwentyMetresPerSecondOfGameTimeAndStopsOnTheTarget) {
    const PullCase& c = GetParam();
    TestWorld world;
    Time::SetTimeScale(c.timeScale);
    Transform& character = world.scene().CreateGameObject("Character").transform();
    character.SetPosition({0, 0, 5});
    GameObject& gem = world.scene().CreateGameObject("Gem");
    gem.transform().SetPosition({10, 0, 5});
    auto& pull = gem.AddComponent<GemController>();
    pull.StartMovement(character);
    EXPECT_TRUE(pull.movement);

    world.Step();
    // At full speed one frame covers 20 / 60, about 0.33 m, so the gem is near x = 9.67.
    EXPECT_NEAR(gem.transform().position().x, 10 - 20 * c.timeScale * TestWorld::kFrameSeconds, 1e-4f);
    // One frame is already done, so this stops a single frame short of arrival: after 29 of 30,
    // about 0.33 m remain.
    world.Step(c.framesToArrive - 2);
    EXPECT_GT(gem.transform().position().x, 0.01f) << "not there a frame early";
    world.Step();
    EXPECT_NEAR(gem.transform().position().x, 0, 1e-5f);
    world.Step();  // the last float crumbs of the way
    EXPECT_EQ(gem.transform().position(), character.position()) << "lands exactly, without overshooting";

    // It follows a target that moves, and stays on it.
    character.SetPosition({0, 0, 5.1f});
    // The 0.1 m is less than one frame's way even at half speed, so the extra frames would show a
    // gem that swings past its target.
    world.Step(3);
    EXPECT_EQ(gem.transform().position(), character.position());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, GemControllerTest, ::testing::Values(PullCase{1, 30}, PullCase{0.5f, 60}));

TEST(GemController, StandsStillWithoutATargetOrWhileTheGameIsStopped) {
    TestWorld world;
    GameObject& gem = world.scene().CreateGameObject("Gem");
    gem.transform().SetPosition({1, 2, 3});
    auto& pull = gem.AddComponent<GemController>();
    // The component is there but StartMovement has not been called, so it has no target.
    world.Step(5);
    EXPECT_EQ(gem.transform().position(), glm::vec3(1, 2, 3));

    Transform& character = world.scene().CreateGameObject("Character").transform();
    pull.StartMovement(character);
    // The target is now set, so only the stopped game time can hold the gem in place.
    Time::SetTimeScale(0);
    world.Step(5);
    EXPECT_EQ(gem.transform().position(), glm::vec3(1, 2, 3));

    // Time runs again before the target goes, so the gem's rest can no longer be put down to a
    // stopped clock.
    Time::SetTimeScale(1);
    world.scene().DestroyImmediate(character.gameObject());
    world.Step(5);
    EXPECT_EQ(gem.transform().position(), glm::vec3(1, 2, 3)) << "a destroyed target leaves the gem where it is";
}

// A pooled gem keeps one controller from ride to ride: a stop leaves it in place, off, and the
// next pull switches the same one on again.
TEST(GemController, APulledGemKeepsItsControllerWhenStoppedAndPulledAgain) {
    TestWorld world;
    Transform& character = world.scene().CreateGameObject("Character").transform();
    GameObject& gem = world.scene().CreateGameObject("Gem");
    gem.transform().SetPosition({4, 0, 0});
    EXPECT_FALSE(GemController::IsPulled(gem));

    // The gem has no controller yet, so Pull adds one and returns it. The address is compared
    // further down.
    GemController& first = GemController::Pull(gem, character);
    EXPECT_TRUE(GemController::IsPulled(gem));
    world.Step();
    const glm::vec3 stoppedAt = gem.transform().position();
    EXPECT_LT(stoppedAt.x, 4.0f);

    GemController::Stop(gem);
    EXPECT_FALSE(GemController::IsPulled(gem));
    world.Step(3);
    EXPECT_EQ(gem.transform().position(), stoppedAt) << "a stopped pull moves the gem no more";

    // A second controller would move the gem twice per frame, so the pull must return the same
    // object and the gem must hold just one.
    EXPECT_EQ(&GemController::Pull(gem, character), &first);
    EXPECT_EQ(gem.GetComponents<GemController>().size(), 1u);
    world.Step();
    EXPECT_LT(gem.transform().position().x, stoppedAt.x);
}

}  // namespace
