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

using namespace engine;
using game::CurrenciesHandler;
using game::CurrencyTypes;
using game::InGameUI;
using game::SaveLoadManager;
using game::scenes::LevelBot;

namespace {

class LevelBotTest : public ::testing::Test {
protected:
    void SetUp() override { game::scenes::RegisterLevelScenes(); }
    void TearDown() override { SceneManager::UnregisterAll(); }

    // Runs the bot until it ends or `frames` pass.
    static void Play(TestWorld& world, LevelBot& bot, int frames) {
        for (int frame = 0; frame < frames && bot.Step(world.scene()); ++frame) world.Step();
    }
};

// What a player sees of their progress when the game opens.
struct Progress {
    int levelNumber = 0;
    std::string levelText;
    std::int64_t coins = 0;
    int gunLevel = 0;
    bool operator==(const Progress&) const = default;
};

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
        world.ExpectLog(LogLevel::Error, std::string("Level bot: ") + c.reason);
        if (c.alsoWarned) world.ExpectLog(LogLevel::Warning, c.alsoWarned);
        ASSERT_TRUE(world.LoadScene(1));
        world.Step(2);
        GameObject* doomed = world.scene().Find(c.removed);
        ASSERT_NE(doomed, nullptr) << c.what;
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
    EXPECT_NE(bot.Summary().find("(stopped: the frame limit came first, at '"), std::string::npos) << bot.Summary();
}

TEST_F(LevelBotTest, TheSameSeedPlaysTheSameSession) {
    std::string summaries[2];
    for (std::string& summary : summaries) {
        TestWorld world(77);
        ASSERT_TRUE(world.LoadScene(1));
        LevelBot bot(world.input(), LevelBot::Goal::RidesOnly, 1);
        Play(world, bot, 60 * 120);
        summary = bot.Summary();
    }
    EXPECT_EQ(summaries[0], summaries[1]);
}
