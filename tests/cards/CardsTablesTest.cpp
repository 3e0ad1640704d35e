/*
 * Checks the numbers CardsHandler looks up or draws: copies needed per card level, cards needed
 * per bought-card level, and the index of a random card. The first two tests walk tables of levels
 * and expect the last entry to hold from the cap on; the bought-card one goes through the saved
 * counter and Load. The last test sets position, range and curve by hand and checks which indexes
 * come out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cards/CardDB.h"
#include "cards/CardsHandler.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"

using Tavik::Cards::Card;
using Tavik::Cards::CardDB;
using Tavik::Cards::CardRarity;
using Tavik::Cards::CardsHandler;
using Tavik::Cards::CardStatType;

namespace {

// The scene inside world owns the handler, so the raw pointer is good only while this struct
// lives. With the default 100 cards, a position of 0.25 corresponds to index 25.
struct HandlerWorld {
    engine::TestWorld world;
    CardsHandler* handler;
    explicit HandlerWorld(int cards = 100) {
        handler = &world.scene().CreateGameObject("Cards").AddComponent<CardsHandler>();
        handler->cards = std::make_shared<CardDB>("T");
        for (int i = 0; i < cards; ++i)
            handler->cards->Add(std::make_shared<Card>("c", "", CardRarity::Common, CardStatType::damage,
                                                       std::vector<float>{1}, std::vector<float>{},
                                                       std::vector<float>{}, 0, 0, engine::SpriteRef()));
    }
};

}  // namespace

// Level 13 needs 1000 copies and is not maxed; level 14 is maxed but still reports 1000.
TEST(CardsTables, DefaultCopiesPerLevelAreTheSameForEveryRarityUpToTheCap) {
    HandlerWorld w;
    const struct {
        int level;
        int needed;
        bool maxed;
    } cases[] = {{0, 2, false}, {1, 4, false}, {4, 14, false}, {13, 1000, false}, {14, 1000, true}};
    for (int rarity = 0; rarity < 5; ++rarity) {
        Card card("c", "", static_cast<CardRarity>(rarity), CardStatType::damage, {}, {}, {}, 0, 0, {});
        for (const auto& c : cases) {
            card.Load(Card::SaveUnit{0, 0, c.level});
            EXPECT_EQ(w.handler->GetNeededCard(card), c.needed) << "rarity " << rarity << " level " << c.level;
            EXPECT_EQ(w.handler->IsCardMaxedOut(card), c.maxed) << "rarity " << rarity << " level " << c.level;
        }
    }
}

// The position grows linearly as maxBoughtCardPosition * level / 11: level 5 gives 0.75 * 5 / 11,
// about 0.341. From level 11 on it stays at 0.75.
TEST(CardsTables, BoughtCardLevelNeedsAndPositionFollowTheTable) {
    HandlerWorld w;
    const struct {
        int level;
        int needed;
        bool maxed;
        float position;
    } cases[] = {
        {0, 50, false, 0},
        {1, 100, false, 0.75f / 11},
        {5, 1300, false, 0.75f * 5 / 11},
        {10, 10000, false, 0.75f * 10 / 11},
        {11, 10000, true, 0.75f},
        {20, 10000, true, 0.75f},
    };
    for (const auto& c : cases) {
        engine::TestWorld fresh;  // each case loads its own saved counter
        // Level 11 is still an accepted saved value, so only the level 20 case expects the
        // warning.
        if (c.level > 11) fresh.ExpectLog(engine::LogLevel::Warning, "the saved bought-card counter");
        CardsHandler& h = fresh.scene().CreateGameObject("Cards").AddComponent<CardsHandler>();
        h.cards = w.handler->cards;
        h.maxBoughtCardPosition = 0.75f;
        game::SaveLoadManager::SetCardCounter("TBoughtCards", 3, c.level);
        h.Load();
        EXPECT_EQ(h.GetNeededCardCount(), c.needed) << "level " << c.level;
        EXPECT_EQ(h.IsBoughtCardLevelMaxedOut(), c.maxed) << "level " << c.level;
        EXPECT_NEAR(h.boughtCardPosition, c.position, 1e-6) << "level " << c.level;
        EXPECT_EQ(h.boughtCardCounter, 3);
    }
}

TEST(CardsTables, RandomDrawsStayInTheWindowAroundThePosition) {
    HandlerWorld w(100);
    // This curve returns its input unchanged, so the draws cover 0.25 - 0.1 to 0.25 + 0.1, which
    // is indexes 15 to 35.
    w.handler->randomCurve = engine::AnimationCurve::Linear(-1, -1, 1, 1);
    w.handler->randomRange = 0.1f;
    w.handler->boughtCardPosition = 0.25f;
    int lowest = 100, highest = -1;
    for (int i = 0; i < 2000; ++i) {
        const int index = w.handler->GetRandomCardIndex();
        lowest = std::min(lowest, index);
        highest = std::max(highest, index);
    }
    EXPECT_GE(lowest, 15);
    EXPECT_LE(highest, 35);
    EXPECT_LE(lowest, 17);  // the draws do spread over the window
    EXPECT_GE(highest, 33);

    w.handler->randomRange = 0;
    EXPECT_EQ(w.handler->GetRandomCardIndex(), 25);
    // Beyond either end: the first or the last card.
    w.handler->randomRange = 0.5f;
    // A flat curve at -1 takes the chance out of the draw: 0.1 - 0.5 is -0.4, before the first
    // card.
    w.handler->randomCurve = engine::AnimationCurve::Linear(-1, -1, 1, -1);
    w.handler->boughtCardPosition = 0.1f;
    EXPECT_EQ(w.handler->GetRandomCardIndex(), 0);
    // Flat at 1 with the range still 0.5: 0.9 + 0.5 is 1.4, past the last card.
    w.handler->randomCurve = engine::AnimationCurve::Linear(-1, 1, 1, 1);
    w.handler->boughtCardPosition = 0.9f;
    EXPECT_EQ(w.handler->GetRandomCardIndex(), 99);
}
