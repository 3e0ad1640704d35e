/*
 * Drives an elevator controller by command text and reads the outcome from its animator: which
 * triggers fired, how often, and which float parameters were set. Most tests build the same small
 * scene, an elevator root with the animator on a child, and then send commands through ChangeState
 * or call the animation methods directly. The commands act through the controller's current state
 * object, so the tests also cover swapping that state and sending commands before one exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "enemies/ElevatorController.h"
#include "enemies/ElevatorState.h"
#include "platform/animation/Animator.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"

using engine::Animator;

namespace {

// An elevator whose animator sits on a child, as the authored platform's does.
struct Elevator {
    engine::TestWorld world;
    game::ElevatorController* controller = nullptr;
    Animator* animator = nullptr;
    Elevator() {
        engine::Scene& scene = world.scene();
        // The tests read the controller's animator and state right after this constructor, so the
        // controller's start must have run by the time EndBuild returns.
        scene.BeginBuild();
        engine::GameObject& root = scene.CreateGameObject("Elevator");
        animator = &scene.CreateGameObject("Platform", &root.transform()).AddComponent<Animator>();
        controller = &root.AddComponent<game::ElevatorController>();
        scene.EndBuild();
    }
};

TEST(ElevatorController, SceneStartTakesTheAnimatorAndFiresNothing) {
    Elevator e;
    EXPECT_EQ(e.controller->animator.get(), e.animator);
    ASSERT_NE(e.controller->currentState, nullptr);
    EXPECT_TRUE(e.animator->firedTriggers().empty());
}

TEST(ElevatorController, ARideStartAndStopAsTheLevelDriverSendsThem) {
    Elevator e;
    e.controller->ChangeState("Start", 1);
    e.controller->ChangeState("Speed", 1);
    EXPECT_EQ(e.animator->TriggerCount("Start"), 1);
    EXPECT_FLOAT_EQ(e.animator->GetFloat("ElevatorSpeed"), 1);

    e.controller->ChangeState("Stop", 1);
    EXPECT_EQ(e.animator->TriggerCount("End"), 1) << "Stop fires End; there is no trigger named Stop";
    EXPECT_EQ(e.animator->TriggerCount("Stop"), 0);
    EXPECT_FLOAT_EQ(e.animator->GetFloat("ElevatorSpeed"), 1) << "Stop leaves the speed alone";
    e.controller->ChangeState("Speed", 4);
    EXPECT_FLOAT_EQ(e.animator->GetFloat("ElevatorSpeed"), 4);

    e.controller->ChangeState("Start", 1);
    e.controller->ChangeState("Start", 1);
    EXPECT_EQ(e.animator->TriggerCount("Start"), 3) << "no flag of a running ride";
}

TEST(ElevatorController, OtherCommandsDoNothing) {
    Elevator e;
    // Matching is exact: a lower-case letter, all capitals or one trailing space is enough to make
    // a command unknown.
    for (const char* command : {"start", "", "STOP", "Speed "}) e.controller->ChangeState(command, 7);
    EXPECT_TRUE(e.animator->firedTriggers().empty());
    EXPECT_FALSE(e.animator->HasParameter("ElevatorSpeed"));
}

TEST(ElevatorController, ANewStateEndsTheOldOneAndIsNotEntered) {
    Elevator e;
    // The controller takes ownership of the new state. Replacing the old one fires End, while
    // Start waits for the next command.
    e.controller->ChangeState(std::make_unique<game::ElevatorState>(e.controller));
    EXPECT_EQ(e.animator->TriggerCount("End"), 1);
    EXPECT_EQ(e.animator->TriggerCount("Start"), 0);
    e.controller->ChangeState("Start", 1);
    EXPECT_EQ(e.animator->TriggerCount("Start"), 1);
}

TEST(ElevatorController, CommandsBeforeSceneStartDoNothing) {
    engine::TestWorld world;
    engine::GameObject& root = world.scene().CreateGameObject("Elevator");
    // An inactive object keeps the controller from starting, so there is neither a state nor an
    // animator when the two calls arrive.
    root.SetActive(false);
    auto& controller = root.AddComponent<game::ElevatorController>();
    controller.ChangeState("Start", 1);
    controller.SetAnimator("Start");
    EXPECT_EQ(controller.currentState, nullptr);
}

TEST(ElevatorController, DirectAnimationCalls) {
    Elevator e;
    e.controller->SetAnimator("Wobble");
    e.controller->SetAnimationSpeed("Sway", 0.25f);
    EXPECT_EQ(e.animator->TriggerCount("Wobble"), 1);
    EXPECT_FLOAT_EQ(e.animator->GetFloat("Sway"), 0.25f);
}

}  // namespace
