/*
 * Tests particle emission, the life of an effect and its stop actions by stepping a small test
 * world through simulated time. Emission and life are separate: a system may have stopped emitting
 * and still be playing until its last particle dies, and only then does the stop action run. The
 * times are chosen to land clearly before or after the duration and lifetime limits.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/app/TestWorld.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

using namespace engine;

namespace {

// A one-shot effect: a burst of 12, no steady emission, 0.5 s lives, destroyed when done.
Prefab OneShot(ParticleSystem::StopAction action) {
    // The action is captured by value because the prefab keeps this builder and runs it after
    // OneShot has returned.
    return Prefab("hit", [action](GameObject& root) {
        auto& ps = root.AddComponent<ParticleSystem>();
        ps.loop = false;
        ps.duration = 0.2f;
        ps.rateOverTime = 0;
        ps.bursts.push_back({0.0f, 12, 1, 0.01f});
        ps.startLifetime = 0.5f;
        ps.stopAction = action;
    });
}

}  // namespace

TEST(ParticleSystem, BurstEmitsItsCountAndStopActionDestroysWhenTheLastDies) {
    TestWorld world;
    GameObject* copy = Instantiate(OneShot(ParticleSystem::StopAction::Destroy), {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // The raw pointers dangle once the effect destroys itself, so the last check reads only this
    // Ref, which turns false.
    Ref<GameObject> ref(copy);
    ParticleSystem* ps = copy->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());  // played on awake
    world.Step();
    EXPECT_EQ(ps->particleCount(), 12);
    // Just over 0.3 s have now passed: beyond the 0.2 s duration, but short of the 0.5 s lifetime.
    // The next 0.3 s take it past 0.5 s.
    world.StepSeconds(0.3f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // stopped emitting, particles still alive
    EXPECT_EQ(ps->particleCount(), 12);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(ref);  // all dead: the copy is gone
}

TEST(ParticleSystem, DisableActionLetsAPoolReplayOnActivation) {
    TestWorld world;
    GameObject* copy = Instantiate(OneShot(ParticleSystem::StopAction::Disable), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ParticleSystem* ps = copy->GetComponent<ParticleSystem>();
    // One second outlasts both the duration and the particles. The object is only switched off, so
    // both pointers stay usable and activation plays the burst again.
    world.StepSeconds(1);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(ps->isStopped());
    copy->SetActive(true);
    world.Step();
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST(ParticleSystem, RateGravityLoopAndStop) {
    TestWorld world;
    GameObject& go = world.scene().CreateGameObject("smoke");
    go.transform().SetPosition({0, 5, 0});
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = 30;
    ps.duration = 0.5f;
    // Lives of 10 s outlast the whole test, so no particle dies and the counts show emission
    // alone.
    ps.startLifetime = 10;
    ps.startSpeed = 0;
    ps.gravityModifier = 1;
    ps.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.shape = ParticleSystem::Shape::Point;
    ps.maxParticles = 100;
    world.StepSeconds(1.0f);  // loops past its 0.5 s duration and keeps going
    // 30 per second for one second gives 30, with one either way for how the steps fall.
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    EXPECT_TRUE(ps.isEmitting());
    // The oldest particle fell for about a second from y = 5.
    float lowest = 5;
    for (const auto& p : ps.particles()) lowest = std::min(lowest, p.position.y);
    // 5 - 4.905 is about 0.1; the tolerance covers the fixed steps and the moment of the first
    // emission.
    EXPECT_NEAR(lowest, 5 - 0.5f * 9.81f * 1.0f, 0.4f);
    ps.Stop();
    const int count = ps.particleCount();
    // Stop ends emission only, so the living particles stay. Clear then removes them, and the
    // system counts as stopped after the next step.
    world.StepSeconds(0.5f);
    EXPECT_EQ(ps.particleCount(), count);
    ps.Clear();
    world.Step();
    EXPECT_TRUE(ps.isStopped());
}

TEST(ParticleSystem, EmissionNeverExceedsMaxParticles) {
    TestWorld world;
    auto& ps = world.scene().CreateGameObject("sparks").AddComponent<ParticleSystem>();
    ps.maxParticles = 5;
    ps.Play();
    // Only 5 of the 50 fit. The burst added below keeps pushing against the same limit.
    ps.Emit(50);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.bursts.push_back({0.0f, 20, 3, 0.05f});
    world.StepSeconds(0.3f);
    EXPECT_EQ(ps.particleCount(), 5);
}
