// Steady-state frames allocate nothing: the Armory, idle after its entrance animations, is
// stepped with every heap allocation counted; and timed routines, which the game starts all
// through play, reuse their frames. This file is the one place of the test program that
// replaces the global operator new (through the benchmarks' counter).
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/AddressSanitizer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "scenes/armory/ArmoryScene.h"

namespace {

TEST(ArmoryAllocation, AfterWarmingUpOneHundredTwentyFramesAllocateNothing) {
    engine::SceneManager::RegisterScene(0, "Armory", game::scenes::BuildArmoryScene);
    {
        engine::TestWorld world;
        const long long start = bench::allocations.load();
        ASSERT_TRUE(world.LoadScene(0));
        ASSERT_GT(bench::allocations.load() - start, 0) << "the counter must see the scene being built";
        world.StepSeconds(3.0f);  // entrance animations, first layouts, pools filled
        const long long before = bench::allocations.load();
        world.Step(120);
        EXPECT_EQ(bench::allocations.load() - before, 0) << "heap allocations over 120 idle frames";
    }
    engine::SceneManager::UnregisterAll();
}

struct Burner : engine::Behaviour {
    int ticks = 0;
    engine::Routine Burn() {
        for (int i = 0; i < 3; ++i) {
            ++ticks;
            co_await engine::WaitForSeconds{0.05f};
        }
    }
};

#if !ENGINE_ADDRESS_SANITIZER  // the sanitizer build gives every frame its own block
TEST(RoutineAllocation, ARoutineStartedAgainReusesItsFrame) {
    engine::TestWorld world;
    auto& burner = world.scene().CreateGameObject("Burner").AddComponent<Burner>();
    world.Step();
    burner.StartCoroutine(burner.Burn());  // the first start may allocate its frame and record
    world.StepSeconds(0.5f);
    const long long before = bench::allocations.load();
    for (int i = 0; i < 20; ++i) {
        burner.StartCoroutine(burner.Burn());
        world.StepSeconds(0.2f);
    }
    EXPECT_EQ(bench::allocations.load() - before, 0) << "heap allocations over 20 routine starts";
    EXPECT_EQ(burner.ticks, 63);
}
#endif

}  // namespace
