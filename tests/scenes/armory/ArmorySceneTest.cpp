#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardBehaviour.h"
#include "cards/CardsHandler.h"
#include "currencies/CurrenciesHandler.h"
#include "level/SaveLoadManager.h"
#include "platform/app/SceneManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/DeveloperMode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "scenes/bots/ArmoryBot.h"
#include "scenes/armory/ArmoryScene.h"
#include "stats/StatsHandler.h"

using namespace engine;
using game::CurrenciesHandler;
using game::CurrencyTypes;
using Tavik::Cards::CardsHandler;

namespace {

// What a player sees of their progress on the Armory screen.
struct Progress {
    std::int64_t coins = 0;
    std::int64_t diamonds = 0;
    std::vector<std::string> slots;  // card name per slot, "" for empty
    std::vector<std::string> owned;  // names of unlocked cards
    int attackLevel = 0;

    bool operator==(const Progress&) const = default;
};

Progress Read() {
    Progress p;
    CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    p.coins = ledger->GetAmount(CurrencyTypes::Coins);
    p.diamonds = ledger->GetAmount(CurrencyTypes::Diamond);
    CardsHandler* cards = CardsHandler::GetInstance();
    for (const auto& card : cards->GetEquippedCards()) p.slots.push_back(card ? card->Name() : "");
    for (const auto& card : cards->cards->cards)
        if (!card->IsLocked()) p.owned.push_back(card->Name());
    p.attackLevel = Tavik::Stats::StatsHandler::GetInstance()->GetStat(Tavik::Stats::StatTypes::Attack)->level;
    return p;
}

class ArmorySceneTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::RegisterScene(0, "Armory", game::scenes::BuildArmoryScene); }
    void TearDown() override { SceneManager::UnregisterAll(); }
};

}  // namespace

TEST_F(ArmorySceneTest, FreshStoreStartsWithNothingOwnedOrEquipped) {
    TestWorld world;
    ASSERT_TRUE(world.LoadScene(0));
    world.Step(5);
    Progress p = Read();
    EXPECT_EQ(p.coins, 0);
    EXPECT_EQ(p.diamonds, 0);
    EXPECT_TRUE(p.owned.empty());
    for (const std::string& slot : p.slots) EXPECT_EQ(slot, "");
    EXPECT_EQ(p.attackLevel, 0);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

// Free coins are a developer's shortcut: a player's Armory has no +1000 button.
TEST_F(ArmorySceneTest, TheFreeCoinsButtonExistsOnlyWithDev) {
    for (bool dev : {false, true}) {
        TestWorld world;
        engine::DeveloperMode::SetEnabled(dev);
        ASSERT_TRUE(world.LoadScene(0));
        world.Step(2);
        EXPECT_EQ(world.scene().Find("AddCoins") != nullptr, dev) << (dev ? "--dev" : "a player's game");
    }
}

TEST_F(ArmorySceneTest, BotSessionThroughRealTapsAndTheSameProgressAfterReopening) {
    TestWorld world;
    ASSERT_TRUE(world.LoadScene(0));
    game::scenes::ArmoryBot bot(world.input());
    for (int frame = 0; frame < 60 * 120 && bot.Step(world.scene()); ++frame) world.Step();
    ASSERT_TRUE(bot.succeeded()) << bot.Summary();
    EXPECT_NE(bot.Summary().find("1 card(s) bought"), std::string::npos) << bot.Summary();

    // Spend coins on a stat too, so every part of the save is in play.
    CurrenciesHandler::GetInstance()->UpdateCurrency(1000, CurrencyTypes::Coins, false, false);
    Tavik::Stats::StatsHandler::GetInstance()->UpgradeStat(0);  // the Attack row
    world.StepSeconds(3);                                       // let every flight land
    const Progress before = Read();
    ASSERT_EQ(before.owned.size(), 1u);
    ASSERT_FALSE(before.slots.empty());
    EXPECT_EQ(before.slots[0], before.owned[0]);
    EXPECT_EQ(before.attackLevel, 1);

    ASSERT_TRUE(world.LoadScene(0));  // the screen is built again from the saved state
    world.Step(5);
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

// A second session on the same save finds its card equipped already: it counts that as done
// rather than waiting for an EQUIP button that an equipped card's panel does not show.
TEST_F(ArmorySceneTest, TheBotFinishesOnASaveWhoseCardsAreAllEquipped) {
    TestWorld world;
    for (int session = 0; session < 2; ++session) {
        ASSERT_TRUE(world.LoadScene(0));
        game::scenes::ArmoryBot bot(world.input());
        for (int frame = 0; frame < 60 * 120 && bot.Step(world.scene()); ++frame) world.Step();
        EXPECT_TRUE(bot.succeeded()) << "session " << session << ": " << bot.Summary();
    }
}

// A bot that cannot do its job says why and does not report success.
TEST_F(ArmorySceneTest, ABotThatCannotFinishSaysWhyAndFails) {
    TestWorld world;
    world.ExpectLog(LogLevel::Error, "Bot: no training dummy or camera to tap");
    world.scene().CreateGameObject("Nothing to play");
    game::scenes::ArmoryBot bot(world.input());
    int frames = 0;
    while (frames < 60 * 120 && bot.Step(world.scene())) {
        world.Step();
        ++frames;
    }
    EXPECT_TRUE(bot.finished());
    EXPECT_FALSE(bot.succeeded());
    EXPECT_NE(bot.failure().find("training dummy"), std::string::npos) << bot.failure();
    EXPECT_NE(bot.Summary().find("stopped: "), std::string::npos);
}

// The Armory on phone shapes from 16:9 to a tall 20:9 one, and a small one: the CARDS page's
// equip slots, packs and first row of the collection, and the tabs, stay on the screen and
// apart. On 20:9 the page was laid out wider than the screen: the last slot and the last
// column ran off its right edge and the two packs overlapped.
TEST_F(ArmorySceneTest, TheCardsPageFitsEveryPhoneShape) {
    const glm::vec2 screens[] = {{540, 960}, {360, 800}, {1080, 2400}, {432, 960}, {281, 500}};
    for (glm::vec2 screen : screens) {
        TestWorld world;
        world.app().input().screenSize = screen;
        ASSERT_TRUE(world.LoadScene(0));
        world.Step(2);
        Scene& scene = world.scene();
        GameObject* cardsTab = scene.Find("CARDSTab");
        ASSERT_NE(cardsTab, nullptr);
        world.input().Tap(cardsTab->GetComponent<RectTransform>()->ScreenRect().center());
        world.StepSeconds(1.0f);
        const std::string at = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        // Rows of parts that stand side by side: each on the screen, none over its neighbour.
        std::vector<std::vector<GameObject*>> rows = {
            {scene.Find("STATSTab"), cardsTab},
            {scene.Find("Slot0"), scene.Find("Slot1"), scene.Find("Slot2"), scene.Find("Slot3")},
            {scene.Find("Pack1"), scene.Find("Pack2")},
            {}};
        CardsHandler& cards = *CardsHandler::GetInstance();
        for (std::size_t i = 0; i < 5 && i < cards.spawnedCards.size(); ++i)
            rows.back().push_back(&cards.spawnedCards[i]->gameObject());
        for (const std::vector<GameObject*>& row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                ASSERT_NE(row[i], nullptr) << at;
                const Rect r = row[i]->GetComponent<RectTransform>()->ScreenRect();
                EXPECT_GE(r.x, -0.5f) << row[i]->name() << " off the left edge at " << at;
                EXPECT_LE(r.x + r.width, screen.x + 0.5f) << row[i]->name() << " off the right edge at " << at;
                if (i == 0) continue;
                const Rect left = row[i - 1]->GetComponent<RectTransform>()->ScreenRect();
                EXPECT_LE(left.x + left.width, r.x + 0.5f)
                    << row[i - 1]->name() << " over " << row[i]->name() << " at " << at;
            }
        }
    }
}
