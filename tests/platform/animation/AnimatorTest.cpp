/*
 * Covers the animator's parameters and its state machine, using states that have no curves to
 * play. Without a controller the animator accepts any name and simply remembers the values; with
 * one, names and types are checked against the declared parameters, and a mismatch is refused with
 * a warning. Transitions are evaluated while the world steps, so each check of a state follows a
 * Step or StepSeconds call, except after Rebind, which resets the state at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"

using namespace engine;

TEST(Animator, RecordsTriggersAndValuesAndRebindRestoresDefaults) {
    TestWorld world;
    Animator& anim = world.scene().CreateGameObject("enemy").AddComponent<Animator>();
    anim.SetTrigger("die");
    anim.SetTrigger("fire");
    // A trigger is either set or not, but the record of fired triggers keeps each call in order,
    // so firing twice gives a count of 2.
    anim.SetTrigger("fire");
    anim.SetBool("isRunning", true);
    anim.SetInteger("wave", 3);
    anim.SetFloat("speed", 1.5f);
    EXPECT_EQ(anim.firedTriggers(), (std::vector<std::string>{"die", "fire", "fire"}));
    EXPECT_EQ(anim.TriggerCount("fire"), 2);
    EXPECT_TRUE(anim.IsTriggerSet("die"));
    EXPECT_TRUE(anim.GetBool("isRunning"));
    EXPECT_EQ(anim.GetInteger("wave"), 3);
    EXPECT_FLOAT_EQ(anim.GetFloat("speed"), 1.5f);
    // ResetTrigger clears the pending trigger and leaves the record alone, which is why three
    // entries are still there after the rebind.
    anim.ResetTrigger("die");
    EXPECT_FALSE(anim.IsTriggerSet("die"));

    anim.Rebind();
    EXPECT_FALSE(anim.GetBool("isRunning"));
    EXPECT_EQ(anim.GetInteger("wave"), 0);
    EXPECT_FALSE(anim.IsTriggerSet("fire"));
    EXPECT_EQ(anim.firedTriggers().size(), 3u);  // the record survives a rebind
    EXPECT_FALSE(anim.GetBool("never set"));     // unknown without a controller: default, quietly
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
}

TEST(Animator, TypeMismatchAndUnknownNamesOnAControllerAreRefusedWithWarnings) {
    TestWorld world;
    // Both warnings are declared before they are provoked, because a TestWorld reports any warning
    // that no declaration covers.
    world.ExpectLog(engine::LogLevel::Warning, "'on' is a bool");
    world.ExpectLog(engine::LogLevel::Warning, "'typo' does not exist");
    auto controller = std::make_shared<AnimatorController>();
    // A parameter's default is given as a number, and for a bool 1 reads back as true.
    controller->AddParameter("on", AnimatorParameterType::Bool, 1).AddParameter("pop", AnimatorParameterType::Trigger);
    Animator& anim = world.scene().CreateGameObject("areas").AddComponent<Animator>(controller);
    EXPECT_TRUE(anim.GetBool("on"));  // the controller's default
    anim.SetFloat("on", 2);
    EXPECT_TRUE(world.log().Contains("'on' is a bool", LogLevel::Warning));
    anim.SetTrigger("typo");
    EXPECT_TRUE(world.log().Contains("'typo' does not exist", LogLevel::Warning));
    // A refused call leaves no trace: the trigger is not recorded, and the unknown name is not
    // added as a parameter.
    EXPECT_TRUE(anim.firedTriggers().empty());
    EXPECT_FALSE(anim.HasParameter("typo"));
}

TEST(Animator, StateMachineFollowsTriggersBoolsAndExitTimesAtItsSpeed) {
    TestWorld world;
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("isRunning", AnimatorParameterType::Bool).AddParameter("die", AnimatorParameterType::Trigger);
    const int idle = c->AddState("Idle");
    const int run = c->AddState("Run");
    const int hit = c->AddState("Hit", 0.5f, false);
    const int dead = c->AddState("Dead", 1.0f, false);
    c->AddTransition(idle, run).conditions.push_back({AnimatorConditionMode::If, "isRunning"});
    c->AddTransition(run, idle).conditions.push_back({AnimatorConditionMode::IfNot, "isRunning"});
    // This transition has no condition and depends on exit time alone, so Hit is left once its
    // clip has played through.
    c->AddTransition(hit, idle).hasExitTime = true;
    // With kAnyState as its source, the transition can be taken from whichever state is current,
    // so "die" needs no separate link from Idle, Run and Hit.
    c->AddTransition(AnimatorTransition::kAnyState, dead).conditions.push_back({AnimatorConditionMode::If, "die"});
    Animator& anim = world.scene().CreateGameObject("body").AddComponent<Animator>(c);
    world.Step();
    EXPECT_TRUE(anim.IsInState("Idle"));
    anim.SetBool("isRunning", true);
    world.Step();
    EXPECT_TRUE(anim.IsInState("Run"));

    // Play enters Hit directly; no transition in this controller leads there.
    anim.Play("Hit");
    anim.speed = 0.5f;  // half speed: the 0.5 s clip takes 1 s
    world.StepSeconds(0.9f);
    EXPECT_TRUE(anim.IsInState("Hit"));
    // 0.9 s at half speed is 0.45 s of the 0.5 s clip, so Hit still held above. With 0.2 s more
    // the clip reaches 0.55 s and the exit transition is taken.
    world.StepSeconds(0.2f);
    EXPECT_FALSE(anim.IsInState("Hit"));  // back to Idle, then on to Run (isRunning still set)

    anim.SetEnabled(false);  // frozen: triggers wait
    anim.SetTrigger("die");
    world.Step(5);
    EXPECT_FALSE(anim.IsInState("Dead"));
    anim.SetEnabled(true);
    world.Step();
    EXPECT_TRUE(anim.IsInState("Dead"));
    EXPECT_FALSE(anim.IsTriggerSet("die"));  // used up by the transition
    world.Step(3);
    EXPECT_TRUE(anim.IsInState("Dead"));  // any-state does not restart it

    anim.Rebind();
    // Rebind goes back to the first state added, without a step. Its values are cleared too, so
    // the bool that led to Run is false again.
    EXPECT_TRUE(anim.IsInState("Idle"));
    EXPECT_FALSE(anim.GetBool("isRunning"));
    (void)dead;
}
