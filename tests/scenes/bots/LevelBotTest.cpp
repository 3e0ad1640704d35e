/*
 * Lets LevelBot play the level scene through simulated input and checks how its sessions end, what
 * they save and what they buy. Each frame the bot acts first and the world steps after it, until
 * the bot returns false or the frame budget runs out. Tests that need a certain starting point
 * write it through SaveLoadManager after the TestWorld is made and before LoadScene. Results are
 * read from the bot's summary, the log and the saved progress.
 */
#include <gtest/gtest.h>

#include <string>

#include "currencies/CurrenciesHandler.h"
#include "level/InGameUI.h"
#include "level/SaveLoadManager.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "scenes/bots/LevelBot.h"
#include "scenes/shaft/LevelScene.h"
#include "scenes/shaft/LevelTables.h"

using namespace engine;
using game::CurrenciesHandler;
using game::CurrencyTypes;
using game::InGameUI;
using game::SaveLoadManager;
using game::scenes::LevelBot;

namespace {

// Registers the level scenes for each test, since LoadScene(1) depends on them, and removes them
// afterwards so that no registration carries over into the next test.
class LevelBotTest : public ::testing::Test {
protected:
    void SetUp() override { game::scenes::RegisterLevelScenes(); }
    void TearDown() override { SceneManager::UnregisterAll(); }

    // Runs the bot until it ends or `frames` pass.
    static void Play(TestWorld& world, LevelBot& bot, int frames) {
        // The world does not step again once the bot has returned false. If the budget runs out
        // first, the bot is simply left unfinished, so callers have to check finished() or the
        // summary.
        for (int frame = 0; frame < frames && bot.Step(world.scene()); ++frame) world.Step();
    }
};

// What a player sees of their progress when the game opens.
struct Progress {
    int levelNumber = 0;
    // Kept beside the saved number so that a stale label on the screen is noticed too. It stays
    // empty when the scene has no InGameUI or no level text.
    std::string levelText;
    std::int64_t coins = 0;
    int gunLevel = 0;
    // Compares each field, so one added later joins the check after reopening by itself.
    bool operator==(const Progress&) const = default;
};

// Mixes saved values with what the live scene shows, so it must be given the scene that is loaded
// now. After a reload the old reference is no use.
Progress Read(Scene& scene) {
    Progress p;
    p.levelNumber = SaveLoadManager::GetFakeLevel();
    if (InGameUI* ui = scene.FindObjectOfType<InGameUI>()) p.levelText = ui->levelText ? ui->levelText->text() : "";
    p.coins = CurrenciesHandler::GetInstance()->GetAmount(CurrencyTypes::Coins);
    p.gunLevel = SaveLoadManager::GetIncrementalLevel(0);
    return p;
}

}  // namespace

TEST_F(LevelBotTest, OneRideThroughTheRealInputRaisesTheLevelAndTheProgressSurvivesReopening) {
    TestWorld world;
    ASSERT_TRUE(world.LoadScene(1));
    LevelBot bot(world.input(), LevelBot::Goal::RidesOnly, 1);
    Play(world, bot, 60 * 120);
    ASSERT_TRUE(bot.finished()) << bot.Summary();
    EXPECT_EQ(bot.ridesCleared(), 1);
    // The ride's end fill raises the level number a few seconds after the stop.
    for (int frame = 0; frame < 60 * 20 && SaveLoadManager::GetFakeLevel() < 2; ++frame) world.Step();
    world.StepSeconds(3);  // the coins' flights land
    // Taken only after the waits above, because a balance that was still growing would not match
    // the one read after reopening.
    const Progress before = Read(world.scene());
    EXPECT_EQ(before.levelNumber, 2);
    EXPECT_EQ(before.levelText, "2");
    EXPECT_GT(before.coins, 0) << "the ride's kills pay coins";

    ASSERT_TRUE(world.LoadScene(1));  // the game opened again, from the saved state
    world.Step(5);
    EXPECT_EQ(Read(world.scene()), before);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

TEST_F(LevelBotTest, ABotThatCannotFinishStopsWithItsReason) {
    struct Case {
        const char* what;
        const char* removed;     // object taken out of the scene before play
        const char* reason;      // in the summary
        const char* alsoWarned;  // what else the removal leaves without its object, or nullptr
    };
    for (const Case& c : {Case{"no level driver", "HUD", "no level driver", nullptr},
                          Case{"no start zone", "StartZone", "no start zone on the floor",
                               "TutorialBehaviour: TutorialObjects has no goal 0"}}) {
        TestWorld world;
        // The error is announced before the bot runs, since it is an expected part of this test.
        world.ExpectLog(LogLevel::Error, std::string("Level bot: ") + c.reason);
        if (c.alsoWarned) world.ExpectLog(LogLevel::Warning, c.alsoWarned);
        ASSERT_TRUE(world.LoadScene(1));
        // The scene runs intact for two frames first, so the object is lost from a running scene
        // rather than missing from the start.
        world.Step(2);
        GameObject* doomed = world.scene().Find(c.removed);
        ASSERT_NE(doomed, nullptr) << c.what;
        // Removes the object at once, so that the bot cannot find it even on its first step.
        world.scene().DestroyImmediate(*doomed);
        LevelBot bot(world.input());
        Play(world, bot, 60 * 60);
        EXPECT_FALSE(bot.finished()) << c.what;
        EXPECT_NE(bot.Summary().find(std::string("(stopped: ") + c.reason), std::string::npos) << bot.Summary();
        EXPECT_TRUE(world.log().Contains(std::string("Level bot: ") + c.reason, LogLevel::Error)) << c.what;
    }
}

TEST_F(LevelBotTest, ASessionCutShortSaysWhere) {
    TestWorld world;
    ASSERT_TRUE(world.LoadScene(1));
    LevelBot bot(world.input());
    Play(world, bot, 200);  // into the first ride, far from the session's end
    EXPECT_FALSE(bot.finished());
    // Here the caller stopped stepping and the bot did not give up by itself, so the summary has
    // to name the frame limit as the cause.
    EXPECT_NE(bot.Summary().find("(stopped: the frame limit came first, at '"), std::string::npos) << bot.Summary();
}

TEST_F(LevelBotTest, TheSameSeedPlaysTheSameSession) {
    std::string summaries[2];
    for (std::string& summary : summaries) {
        // Each pass gets its own world, and the first is gone before the second is made, so the
        // two sessions share only the seed and the starting state.
        TestWorld world(77);
        ASSERT_TRUE(world.LoadScene(1));
        LevelBot bot(world.input(), LevelBot::Goal::RidesOnly, 1);
        Play(world, bot, 60 * 120);
        summary = bot.Summary();
    }
    EXPECT_EQ(summaries[0], summaries[1]);
}

TEST_F(LevelBotTest, AFloorVisitBuysTheCheapestUpgradesUntilNothingUsefulIsAffordable) {
    TestWorld world;
    SaveLoadManager::SetCurrency("Coins", 300);
    // The gun starts at its maximum, armour at 4 and health at 6. The bot therefore has to pass
    // over the gun and bring armour up before health becomes the cheaper choice.
    for (int i = 0; i < SaveLoadManager::kMaxIncrementalLevel; ++i) SaveLoadManager::IncreaseIncrementalLevel(0);
    for (int i = 0; i < 4; ++i) SaveLoadManager::IncreaseIncrementalLevel(1);
    for (int i = 0; i < 6; ++i) SaveLoadManager::IncreaseIncrementalLevel(2);
    ASSERT_TRUE(world.LoadScene(1));
    LevelBot bot(world.input(), LevelBot::Goal::RidesOnly, 1);
    // Stops as soon as the first ride is counted, so that coins earned by kills do not blur the
    // sum of what was spent.
    for (int frame = 0; frame < 60 * 60 && bot.rides() == 0 && bot.Step(world.scene()); ++frame) world.Step();
    ASSERT_EQ(bot.rides(), 1) << "the bot goes on to the ride once it has shopped: " << bot.Summary();

    const std::vector<int> prices = game::scenes::LevelTables::IncrementalPrices();
    const int armour = SaveLoadManager::GetIncrementalLevel(1);
    const int health = SaveLoadManager::GetIncrementalLevel(2);
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(0), SaveLoadManager::kMaxIncrementalLevel);
    // What the purchases cost at the levels they were made at: nothing was paid for the MAX gun.
    std::int64_t paid = 0;
    // The price at index n is paid to go from level n to n + 1. Armour that ends at 6, for
    // example, has cost prices[4] + prices[5].
    for (int level = 4; level < armour; ++level) paid += prices[static_cast<std::size_t>(level)];
    for (int level = 6; level < health; ++level) paid += prices[static_cast<std::size_t>(level)];
    const std::int64_t coins = CurrenciesHandler::GetInstance()->GetAmount(CurrencyTypes::Coins);
    EXPECT_GT(paid, 0);
    // Each missing coin must be explained by an armour or health level, so a payment for anything
    // else would show up here.
    EXPECT_EQ(coins, 300 - paid);
    // Cheapest first keeps the two within a level of each other; what is left buys neither.
    EXPECT_LE(std::abs(armour - health), 1);
    // The lower of the two levels has the cheaper next step, so if that one is out of reach the
    // other is as well.
    EXPECT_LT(coins, prices[static_cast<std::size_t>(std::min(armour, health))]);
}

TEST_F(LevelBotTest, ARideWithoutKillsIsCutOffLaterForMoreEnemyHealthAndSoonerForAStrongerGun) {
    struct Case {
        int level;
        int gunLevel;
    };
    // Plays one ride without enemies from the given level and gun level, and returns the number of
    // frames until the bot gave up. Each call makes its own world, so the three results can be
    // compared.
    auto cutOffFrame = [](Case c) {
        TestWorld world;
        world.ExpectLog(LogLevel::Error, "Level bot: the ride of level");
        // Counting starts at 1 because a new save is already on level 1, so level 2 takes one
        // increase.
        for (int l = 1; l < c.level; ++l) SaveLoadManager::IncreaseFakeLevel();
        for (int i = 0; i < c.gunLevel; ++i) SaveLoadManager::IncreaseIncrementalLevel(0);
        // An ASSERT would need a function that returns void, and this lambda returns the frame
        // count, so the checks here are EXPECTs.
        EXPECT_TRUE(world.LoadScene(1));
        world.scene().FindObjectOfType<InGameUI>()->testMode = true;  // rides bring no enemy
        LevelBot bot(world.input(), LevelBot::Goal::RidesOnly, 1);
        int frame = 0;
        // The limit of 36000 frames is only a backstop. Reaching it would fail the check for
        // "brought no kill in time" below.
        for (; frame < 60 * 60 * 10 && bot.Step(world.scene()); ++frame) world.Step();
        EXPECT_FALSE(bot.finished());
        EXPECT_NE(bot.Summary().find("brought no kill in time"), std::string::npos) << bot.Summary();
        EXPECT_EQ(bot.rideLines().size(), 1u);
        // The size check above does not stop the test, so an empty list must not be indexed here.
        const std::string line = bot.rideLines().empty() ? std::string() : bot.rideLines()[0];
        EXPECT_NE(line.find(", cut off in wave 1"), std::string::npos) << line;
        return frame;
    };
    const int weakLevel = cutOffFrame({1, 0});
    const int strongLevel = cutOffFrame({2, 0});
    // Each comparison below changes one thing only: first the level with the same gun, then the
    // gun on the same level.
    const int strongLevelBigGun = cutOffFrame({2, 9});
    EXPECT_GT(strongLevel, weakLevel) << "level 2 holds more enemy health than level 1";
    EXPECT_LT(strongLevelBigGun, strongLevel) << "a stronger gun needs less time for the same health";
}
