/*
 * Builds the level's animation state machines in code, from parameters, clips made of keyed
 * tracks, states and the transitions between them. Each public method keeps its controller in a
 * function-local static, so the first call builds it and later calls return the same pointer.
 * Parameters set on an animator drive the transitions, and one-shot states other than Die move on
 * to a resting state once their clip has played. Track paths are child names below the animated
 * object, with an empty path for the object itself, so renaming such a child breaks its clip.
 */
#include "scenes/shaft/LevelAnimations.h"

#include <string>

#include "enemies/EnemyAnimatorController.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/services/AimingSystem.h"

namespace game::scenes {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::AnimatorTransition;
using engine::TransformProperty;

using Controller = std::shared_ptr<const AnimatorController>;

AnimationCurve Keys(std::vector<engine::Keyframe> keys) { return AnimationCurve(std::move(keys)); }
// A single key gives the same value at any time, so a track made of it is a fixed pose.
AnimationCurve Hold(float value) { return Keys({{0, value}}); }

// A uniform scale over the same keys on x, y and z.
void AddScale(AnimationClip& clip, const std::string& path, const AnimationCurve& s) {
    clip.AddTrack(path, TransformProperty::LocalScale, s, s, s);
}

// Each call appends one condition, so a transition can carry several; the threshold matters to
// Less and Greater, while If and IfNot look at the parameter's truth.
void When(AnimatorTransition& t, AnimatorConditionMode mode, const char* parameter, float threshold = 0) {
    t.conditions.push_back({mode, parameter, threshold});
}

AnimatorTransition& AfterPlay(AnimatorController& c, int from, int to) {
    AnimatorTransition& t = c.AddTransition(from, to);
    t.hasExitTime = true;
    // Exit time counts in clip lengths: 1.0 leaves after one full play, with no parameter
    // involved.
    t.exitTime = 1.0f;
    return t;
}

}  // namespace

Controller LevelAnimations::Elevator() {
    static const Controller shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Start", AnimatorParameterType::Trigger);
        c->AddParameter("End", AnimatorParameterType::Trigger);
        c->AddParameter("ElevatorSpeed", AnimatorParameterType::Float, 1.0f);

        // One storey down per cycle; a looping linear scroll has no seam because every storey
        // looks the same.
        auto ride = std::make_shared<AnimationClip>("Ride");
        ride->AddTrack("Shaft", TransformProperty::LocalPosition, AnimationCurve(),
                       AnimationCurve::Linear(0, 0, kRideCycleSeconds, -kStoreyHeight), AnimationCurve());
        // Braking: the last storey at falling speed (the slope at the start matches the ride's
        // 4 m/s so the stop reads as one motion), then the floor settles with a small bounce.
        auto arrive = std::make_shared<AnimationClip>("Arrive");
        // -8 / 2 = -4 m/s, taken from the constants so that the brake still meets the ride if
        // either of them changes.
        const float rideSlope = -kStoreyHeight / kRideCycleSeconds;
        // Keys here are time, value, incoming slope and outgoing slope. The shaft covers its last
        // 8 m in 3.2 s, an average of 2.5 m/s, and the final slope of 0 brings it to rest there.
        arrive->AddTrack("Shaft", TransformProperty::LocalPosition, AnimationCurve(),
                         Keys({{0, 0, rideSlope, rideSlope}, {3.2f, -kStoreyHeight, 0, 0}}), AnimationCurve());
        // The floor is still until 3.0 s, sinks 8 cm just as the shaft stops at 3.2 s and is level
        // again at 3.5 s, so this track runs longer than the shaft's.
        arrive->AddTrack("Floor", TransformProperty::LocalPosition, AnimationCurve(),
                         Keys({{0, 0}, {3.0f, 0}, {3.2f, -0.08f}, {3.5f, 0}}), AnimationCurve());

        const int parked = c->AddState("Parked");
        const int riding = c->AddState("Ride", ride, true);
        // Scales the ride alone: at 1.5 the shaft streams at 6 m/s, while Arrive keeps its own
        // timing.
        c->states[static_cast<std::size_t>(riding)].speedParameter = "ElevatorSpeed";
        const int arriving = c->AddState("Arrive", arrive, false);
        c->defaultState = parked;
        When(c->AddTransition(parked, riding), AnimatorConditionMode::If, "Start");
        // A new ride may begin while the floor is still settling, without passing through Parked.
        When(c->AddTransition(arriving, riding), AnimatorConditionMode::If, "Start");
        When(c->AddTransition(riding, arriving), AnimatorConditionMode::If, "End");
        AfterPlay(*c, arriving, parked);
        return c;
    }();
    return shared;
}

Controller LevelAnimations::FloorArea() {
    static const Controller shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("open", AnimatorParameterType::Trigger);
        c->AddParameter("close", AnimatorParameterType::Trigger);
        auto openClip = std::make_shared<AnimationClip>("Opened");
        // A looped constant scale holds the area at 1 here, and at 0 in the Closed clip, for as
        // long as the state lasts.
        AddScale(*openClip, "", Hold(1));
        auto closing = std::make_shared<AnimationClip>("Closing");
        // Swells to 1.08 for a moment before it shrinks to nothing at 0.45 s; Opening answers this
        // by overshooting to 1.12 and settling at 1.
        AddScale(*closing, "", Keys({{0, 1}, {0.12f, 1.08f}, {0.45f, 0.0f}}));
        auto closedClip = std::make_shared<AnimationClip>("Closed");
        AddScale(*closedClip, "", Hold(0));
        auto opening = std::make_shared<AnimationClip>("Opening");
        AddScale(*opening, "", Keys({{0, 0}, {0.35f, 1.12f}, {0.55f, 1.0f}}));

        const int opened = c->AddState("Open", openClip, true);
        const int closingState = c->AddState("Closing", closing, false);
        const int closed = c->AddState("Closed", closedClip, true);
        const int openingState = c->AddState("Opening", opening, false);
        c->defaultState = opened;
        // Taken from any state, so a close can cut an opening short, and the other way round.
        When(c->AddTransition(AnimatorTransition::kAnyState, closingState), AnimatorConditionMode::If, "close");
        When(c->AddTransition(AnimatorTransition::kAnyState, openingState), AnimatorConditionMode::If, "open");
        AfterPlay(*c, closingState, closed);
        AfterPlay(*c, openingState, opened);
        return c;
    }();
    return shared;
}

Controller LevelAnimations::EnemyBody() {
    static const Controller shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("isRunning", AnimatorParameterType::Bool);
        c->AddParameter("attack", AnimatorParameterType::Trigger);
        c->AddParameter("die", AnimatorParameterType::Trigger);

        // Tracks move the body's "Model" child so the body object itself stays where the
        // movement strategies put it.
        auto idle = std::make_shared<AnimationClip>("Idle");
        // Idle breathing: 3% larger at 0.6 s and back at 1.2 s, so the loop joins without a jump.
        AddScale(*idle, "Model", Keys({{0, 1}, {0.6f, 1.03f}, {1.2f, 1}}));
        auto run = std::make_shared<AnimationClip>("Run");
        // A 12 cm hop every 0.3 s; the roll below swings from -6 to 6 degrees and back in the same
        // time, so each hop goes with one sway.
        run->AddTrack("Model", TransformProperty::LocalPosition, AnimationCurve(),
                      Keys({{0, 0}, {0.15f, 0.12f}, {0.3f, 0}}), AnimationCurve());
        run->AddTrack("Model", TransformProperty::LocalEulerAngles, AnimationCurve(), AnimationCurve(),
                      Keys({{0, -6}, {0.15f, 6}, {0.3f, -6}}));
        auto attack = std::make_shared<AnimationClip>("Attack");
        // Leans back 18 degrees, then throws the body 24 degrees forward at 0.3 s, the moment the
        // z track below reaches its 0.35 m lunge.
        attack->AddTrack("Model", TransformProperty::LocalEulerAngles,
                         Keys({{0, 0}, {0.15f, -18}, {0.3f, 24}, {0.6f, 0}}), AnimationCurve(), AnimationCurve());
        attack->AddTrack("Model", TransformProperty::LocalPosition, AnimationCurve(), AnimationCurve(),
                         Keys({{0, 0}, {0.3f, 0.35f}, {0.6f, 0}}));
        // The end of the attack is the hit reaction's end: the enemy walks on (unless it is dead).
        attack->AddEvent(1.0f, "HitTrigger", [](engine::GameObject& body) {
            // The clip is shared between enemies, so the body comes in as an argument instead of
            // being captured; a body without the controller ignores the event.
            if (auto* forward = body.GetComponent<EnemyAnimatorController>()) forward->HitTrigger();
        });
        auto die = std::make_shared<AnimationClip>("Die");
        die->AddTrack("Model", TransformProperty::LocalEulerAngles, Keys({{0, 0}, {0.4f, -90}}), AnimationCurve(),
                      AnimationCurve());

        const int idleState = c->AddState("Idle", idle, true);
        const int runState = c->AddState("Run", run, true);
        const int attackState = c->AddState("Attack", attack, false);
        const int dieState = c->AddState("Die", die, false);
        c->defaultState = idleState;
        When(c->AddTransition(idleState, runState), AnimatorConditionMode::If, "isRunning");
        When(c->AddTransition(runState, idleState), AnimatorConditionMode::IfNot, "isRunning");
        // Death interrupts whatever is playing, and no transition leads out of Die, so the body
        // stays down until something outside this controller resets it.
        When(c->AddTransition(AnimatorTransition::kAnyState, dieState), AnimatorConditionMode::If, "die");
        // Attack starts from Idle and Run instead of from any state; otherwise a late trigger
        // could raise a dead enemy.
        When(c->AddTransition(idleState, attackState), AnimatorConditionMode::If, "attack");
        When(c->AddTransition(runState, attackState), AnimatorConditionMode::If, "attack");
        // Goes back through Idle, from where a still set isRunning moves on to Run.
        AfterPlay(*c, attackState, idleState);
        return c;
    }();
    return shared;
}

Controller LevelAnimations::CharacterBody() {
    static const Controller shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("isRunning", AnimatorParameterType::Bool);
        c->AddParameter("OnFight", AnimatorParameterType::Trigger);
        c->AddParameter("OnShop", AnimatorParameterType::Trigger);
        c->AddParameter("Upgrade", AnimatorParameterType::Trigger);
        c->AddParameter("GunIndex", AnimatorParameterType::Int);
        c->AddParameter("OnAir", AnimatorParameterType::Bool);
        // The names come from the poses themselves, so the parameters cannot drift away from them.
        // No clip or transition here reads them.
        for (const engine::AimPose& pose : engine::AimingSystem::DefaultPoses())
            c->AddParameter(pose.parameterName(), AnimatorParameterType::Float);

        auto idle = std::make_shared<AnimationClip>("Idle");
        idle->AddTrack("Model", TransformProperty::LocalScale, Hold(1), Keys({{0, 1}, {0.8f, 1.025f}, {1.6f, 1}}),
                       Hold(1));
        // Two running poses: light guns swing with the stride, heavy ones (gun level 2 and up)
        // are carried low and steady.
        auto runLight = std::make_shared<AnimationClip>("RunLight");
        runLight->AddTrack("Model", TransformProperty::LocalPosition, AnimationCurve(),
                           Keys({{0, 0}, {0.14f, 0.10f}, {0.28f, 0}}), AnimationCurve());
        // A steady 6 degree forward lean on x with the sway on z; the heavy run leans 12 degrees,
        // hops 6 cm instead of 10 and does not sway.
        runLight->AddTrack("Model", TransformProperty::LocalEulerAngles, Hold(6), AnimationCurve(),
                           Keys({{0, -5}, {0.14f, 5}, {0.28f, -5}}));
        auto runHeavy = std::make_shared<AnimationClip>("RunHeavy");
        runHeavy->AddTrack("Model", TransformProperty::LocalPosition, AnimationCurve(),
                           Keys({{0, 0}, {0.17f, 0.06f}, {0.34f, 0}}), AnimationCurve());
        runHeavy->AddTrack("Model", TransformProperty::LocalEulerAngles, Hold(12), AnimationCurve(), Hold(0));
        auto ready = std::make_shared<AnimationClip>("Ready");
        ready->AddTrack("Model", TransformProperty::LocalPosition, AnimationCurve(),
                        Keys({{0, 0}, {0.12f, -0.15f}, {0.35f, 0}}), AnimationCurve());
        ready->AddTrack("Model", TransformProperty::LocalEulerAngles, Keys({{0, 0}, {0.35f, 0}}), Hold(0), Hold(0));
        auto upgrade = std::make_shared<AnimationClip>("Upgrade");
        AddScale(*upgrade, "Model", Keys({{0, 1}, {0.15f, 1.18f}, {0.4f, 1}}));
        auto air = std::make_shared<AnimationClip>("Air");
        air->AddTrack("Model", TransformProperty::LocalEulerAngles, Hold(-10), Hold(0), Hold(0));

        const int idleState = c->AddState("Idle", idle, true);
        const int light = c->AddState("RunLight", runLight, true);
        const int heavy = c->AddState("RunHeavy", runHeavy, true);
        const int readyState = c->AddState("Ready", ready, false);
        const int upgradeState = c->AddState("Upgrade", upgrade, false);
        const int airState = c->AddState("Air", air, true);
        c->defaultState = idleState;
        // The light run is entered from Idle or straight from the heavy one, so a gun change in
        // mid-stride swaps the pose without a stop. Less than 1 here and greater than 0 below
        // split the whole numbers with no gap or overlap: GunIndex 0 runs light, 1 and up runs
        // heavy.
        for (int from : {idleState, heavy}) {
            auto& t = c->AddTransition(from, light);
            When(t, AnimatorConditionMode::If, "isRunning");
            When(t, AnimatorConditionMode::Less, "GunIndex", 1);
        }
        for (int from : {idleState, light}) {
            auto& t = c->AddTransition(from, heavy);
            When(t, AnimatorConditionMode::If, "isRunning");
            When(t, AnimatorConditionMode::Greater, "GunIndex", 0);
        }
        When(c->AddTransition(light, idleState), AnimatorConditionMode::IfNot, "isRunning");
        When(c->AddTransition(heavy, idleState), AnimatorConditionMode::IfNot, "isRunning");
        // These three triggers cut into any state, a run included; OnShop has no clip of its own
        // and just returns the body to Idle.
        When(c->AddTransition(AnimatorTransition::kAnyState, readyState), AnimatorConditionMode::If, "OnFight");
        When(c->AddTransition(AnimatorTransition::kAnyState, idleState), AnimatorConditionMode::If, "OnShop");
        When(c->AddTransition(AnimatorTransition::kAnyState, upgradeState), AnimatorConditionMode::If, "Upgrade");
        // Air is reached from Idle alone, so a running character has to drop isRunning first.
        When(c->AddTransition(idleState, airState), AnimatorConditionMode::If, "OnAir");
        When(c->AddTransition(airState, idleState), AnimatorConditionMode::IfNot, "OnAir");
        AfterPlay(*c, readyState, idleState);
        AfterPlay(*c, upgradeState, idleState);
        return c;
    }();
    return shared;
}

Controller LevelAnimations::Gun() {
    static const Controller shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("fire", AnimatorParameterType::Trigger);
        auto kick = std::make_shared<AnimationClip>("Fire");
        // Kicks the barrel 8 cm back in 0.04 s and lets it return more slowly, by 0.14 s. The path
        // is the child name given in BuildGunModel.
        kick->AddTrack("Barrel", TransformProperty::LocalPosition, AnimationCurve(), AnimationCurve(),
                       Keys({{0, 0}, {0.04f, -0.08f}, {0.14f, 0}}));
        const int idle = c->AddState("Idle");
        const int fire = c->AddState("Fire", kick, false);
        When(c->AddTransition(AnimatorTransition::kAnyState, fire), AnimatorConditionMode::If, "fire");
        AfterPlay(*c, fire, idle);
        return c;
    }();
    return shared;
}

Controller LevelAnimations::LevelUpCaption() {
    static const Controller shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("LevelUp", AnimatorParameterType::Trigger);
        auto hidden = std::make_shared<AnimationClip>("Hidden");
        AddScale(*hidden, "", Hold(0));
        auto show = std::make_shared<AnimationClip>("LevelUp");
        // Pops to 1.25 in 0.18 s, settles at 1 by 0.3 s, stays readable for one second and shrinks
        // away by 1.6 s.
        AddScale(*show, "", Keys({{0, 0}, {0.18f, 1.25f}, {0.3f, 1}, {1.3f, 1}, {1.6f, 0}}));
        const int hiddenState = c->AddState("Hidden", hidden, true);
        const int showState = c->AddState("LevelUp", show, false);
        c->defaultState = hiddenState;
        When(c->AddTransition(AnimatorTransition::kAnyState, showState), AnimatorConditionMode::If, "LevelUp");
        AfterPlay(*c, showState, hiddenState);
        return c;
    }();
    return shared;
}

Controller LevelAnimations::BladeSpin() {
    static const Controller shared = [] {
        auto c = std::make_shared<AnimatorController>();
        auto spin = std::make_shared<AnimationClip>("Spin");
        // A full turn in 0.8 s is 450 degrees a second; 360 is the same pose as 0 and the curve is
        // linear, so neither angle nor speed jumps when the loop restarts.
        spin->AddTrack("", TransformProperty::LocalEulerAngles, Hold(0), AnimationCurve::Linear(0, 0, 0.8f, 360),
                       Hold(0));
        c->AddState("Spin", spin, true);
        return c;
    }();
    return shared;
}

}  // namespace game::scenes
