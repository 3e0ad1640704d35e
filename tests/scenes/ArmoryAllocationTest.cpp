// Steady-state frames allocate nothing: the Armory, idle after its entrance animations, is
// stepped with every heap allocation counted. This file is the one place of the test program
// that replaces the global operator new (through the benchmarks' counter).
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "scenes/ArmoryScene.h"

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

}  // namespace
