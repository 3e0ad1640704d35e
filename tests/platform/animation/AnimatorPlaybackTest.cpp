/*
 * Runs an animator with real clips inside a stepped world and watches what the clips do to the
 * objects. Setting a trigger only records a request; the next world step takes the transition, and
 * later steps advance the clip, write its curves to the child found by name and send its events to
 * a listener. The shared rig therefore sets a trigger, steps once, and then measures over a span
 * of seconds. A separate case gives a clip a target that does not exist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

using namespace engine;

namespace {

// An elevator-like rig: "Idle" until "Start", then "Ride" lifts the child "Cabin" 10 units
// over 2 s (looping), with its pace multiplied by the float "RideSpeed"; "End" stops it.
std::shared_ptr<AnimatorController> RideController() {
    auto ride = std::make_shared<AnimationClip>("Ride");
    // The three curves are x, y and z, and only y has keys: it rises 5 units per second of clip
    // time. The name "Cabin" must match the child that MakeRig creates, or the track finds no
    // target.
    ride->AddTrack("Cabin", TransformProperty::LocalPosition, AnimationCurve(), AnimationCurve::Linear(0, 0, 2, 10),
                   AnimationCurve());
    ride->AddEvent(0.5f, "Halfway");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Start", AnimatorParameterType::Trigger)
        .AddParameter("End", AnimatorParameterType::Trigger)
        .AddParameter("RideSpeed", AnimatorParameterType::Float, 1.0f);
    const int idle = controller->AddState("Idle");
    const int rideState = controller->AddState("Ride", ride, true);
    // AddState returns an index into states, so the speed parameter is attached through it after
    // the state has been added.
    controller->states[static_cast<std::size_t>(rideState)].speedParameter = "RideSpeed";
    controller->AddTransition(idle, rideState).conditions.push_back({AnimatorConditionMode::If, "Start", 0});
    controller->AddTransition(rideState, idle).conditions.push_back({AnimatorConditionMode::If, "End", 0});
    return controller;
}

class EventListener : public Behaviour, public IAnimationEventReceiver {
public:
    std::vector<std::string> heard;
    // The event name arrives as a view, so it is copied into a string that can still be compared
    // after the call has returned.
    void OnAnimationEvent(std::string_view eventName) override { heard.emplace_back(eventName); }
};

// Bare pointers to objects owned by the world's scene, so a Rig must not be used after its
// TestWorld is gone.
struct Rig {
    Animator* animator;
    Transform* cabin;
    EventListener* listener;
};

Rig MakeRig(TestWorld& world) {
    Scene& scene = world.scene();
    scene.BeginBuild();
    auto& root = scene.CreateGameObject("Elevator");
    auto& cabin = scene.CreateGameObject("Cabin", &root.transform());
    auto& animator = root.AddComponent<Animator>(RideController());
    // The listener sits on the same object as the animator, and the clip's events reach it there.
    auto& listener = root.AddComponent<EventListener>();
    scene.EndBuild();
    return {&animator, &cabin.transform(), &listener};
}

}  // namespace

TEST(AnimatorPlayback, TriggerStartsTheClipWhichMovesTheChildAndEndStopsIt) {
    TestWorld world;
    Rig rig = MakeRig(world);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rig.cabin->localPosition().y, 0);  // idle: nothing moves
    rig.animator->SetTrigger("Start");
    world.Step();
    EXPECT_EQ(rig.animator->currentStateName(), "Ride");
    world.StepSeconds(1.0f);
    // One second of a two second clip that lifts 10 units gives 5. The 0.2 allowed is 0.04 s of
    // travel, which covers time advanced by the extra step above.
    EXPECT_NEAR(rig.cabin->localPosition().y, 5, 0.2f);
    rig.animator->SetTrigger("End");
    world.Step();
    // Read after the step that takes the transition, since the cabin may still move until then.
    // Idle has no clip, so the height must stay the same from here on.
    const float stoppedAt = rig.cabin->localPosition().y;
    world.StepSeconds(0.5f);
    EXPECT_EQ(rig.animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(rig.cabin->localPosition().y, stoppedAt);
}

TEST(AnimatorPlayback, SpeedParameterMultipliesThePaceAndEventsFireOncePerCycle) {
    TestWorld world;
    Rig rig = MakeRig(world);
    rig.animator->SetFloat("RideSpeed", 2.0f);
    rig.animator->SetTrigger("Start");
    world.Step();
    world.StepSeconds(0.5f);  // twice as fast: halfway up after 0.5 s
    EXPECT_NEAR(rig.cabin->localPosition().y, 5, 0.3f);
    EXPECT_EQ(rig.listener->heard, std::vector<std::string>{"Halfway"});
    // At double speed 2.1 s is 4.2 s of clip time, a little more than two loops of 2 s. The event
    // is therefore heard twice more, which makes three with the first.
    world.StepSeconds(2.1f);  // two more cycles at double speed, passing 1.5 and 2.5
    EXPECT_EQ(rig.listener->heard.size(), 3u);
}

TEST(AnimatorPlayback, MissingTrackTargetIsReportedAndSkipped) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "animates 'Nope'");
    auto clip = std::make_shared<AnimationClip>("Pop");
    clip->AddTrack("Nope", TransformProperty::LocalScale, AnimationCurve::Linear(0, 1, 1, 2), AnimationCurve(),
                   AnimationCurve());
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Pop", clip, false);
    auto& go = world.scene().CreateGameObject("Counter");
    go.AddComponent<Animator>(controller);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(world.log().Contains("'Nope', which is not there", LogLevel::Warning));
    // Half a second into the clip x would be 1.5 if the track fell back to the animator's own
    // object. A scale of 1 shows that the track is dropped instead.
    EXPECT_EQ(go.transform().localScale(), glm::vec3(1));
}
