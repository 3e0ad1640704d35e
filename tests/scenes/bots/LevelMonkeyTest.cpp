#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "currencies/CurrenciesHandler.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "scenes/armory/ArmoryScene.h"
#include "scenes/bots/LevelMonkey.h"
#include "scenes/shaft/LevelScene.h"

using namespace engine;
using game::scenes::LevelMonkey;

namespace {

class LevelMonkeyTest : public ::testing::Test {
protected:
    // As in the game: the floor's ARMORY button opens scene 0, whose back button returns.
    void SetUp() override {
        game::scenes::RegisterLevelScenes();
        SceneManager::RegisterScene(0, "Armory", game::scenes::BuildArmoryScene);
    }
    void TearDown() override { SceneManager::UnregisterAll(); }

    // Plays `monkey` to its end; the scene may be reloaded under it (a restart).
    static void Play(TestWorld& world, LevelMonkey& monkey) {
        while (monkey.Step(world.scene())) world.Step();
    }
};

// SHAFTFIRE_MONKEY_ACTIONS sets a longer run (10,000 under the sanitizers) and
// SHAFTFIRE_MONKEY_SEED plays that one seed (so that long runs can share the machine's cores);
// the suite's own run is short.
int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int wanted = text ? std::atoi(text) : 0;
    return wanted > 0 ? wanted : fallback;
}
int Actions() { return FromEnvironment("SHAFTFIRE_MONKEY_ACTIONS", 80); }
std::vector<std::uint32_t> Seeds() {
    const int seed = FromEnvironment("SHAFTFIRE_MONKEY_SEED", 0);
    if (seed > 0) return {static_cast<std::uint32_t>(seed)};
    return {1u, 2u};
}

}  // namespace

TEST_F(LevelMonkeyTest, RandomPlayKeepsEveryInvariantAndLogsNoError) {
    for (std::uint32_t seed : Seeds()) {
        SCOPED_TRACE(seed);
        TestWorld world;
        ASSERT_TRUE(world.LoadScene(1));
        LevelMonkey monkey(world.input(), seed, Actions());
        Play(world, monkey);
        std::printf("seed %u: %s\n", seed, monkey.Summary().c_str());
        std::fflush(stdout);
        EXPECT_EQ(monkey.broken(), "") << monkey.Summary();
        EXPECT_EQ(monkey.actionsDone(), Actions());
        EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
    }
}

// The monkey sees a broken invariant: a balance below 0 ends its run with the reason.
TEST_F(LevelMonkeyTest, ANegativeBalanceIsReportedAsBroken) {
    TestWorld world;
    ASSERT_TRUE(world.LoadScene(1));
    world.Step(3);
    game::CurrenciesHandler::GetInstance()->UpdateCurrency(-5, game::CurrencyTypes::Coins, true, false);
    LevelMonkey monkey(world.input(), 3, 50);
    Play(world, monkey);
    EXPECT_NE(monkey.broken().find("Coins is -5"), std::string::npos) << monkey.Summary();
    EXPECT_EQ(monkey.actionsDone(), 0);
}
