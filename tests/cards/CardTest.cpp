/*
 * Checks the rules of a card without the cards screen: values per level, levelling, locking,
 * saving, copying and lookup by index. Cards are plain shared objects, but the copies a level
 * needs come from the table of the registered CardsHandler. The levelling tests therefore build a
 * TableWorld first, and one test shows what happens with no handler at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cards/Card.h"
#include "cards/CardDB.h"
#include "cards/CardsHandler.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"

using Tavik::Cards::Card;
using Tavik::Cards::CardDB;
using Tavik::Cards::CardPtr;
using Tavik::Cards::CardRarity;
using Tavik::Cards::CardsHandler;
using Tavik::Cards::CardStatType;

namespace {

// The list holds the damage at level 0, 1 and so on. The other two value lists stay empty, which
// is why Defence reads 0.
CardPtr MakeCard(std::vector<float> damage, CardRarity rarity = CardRarity::Common) {
    return std::make_shared<Card>("Pistol", "bang", rarity, CardStatType::damage, std::move(damage),
                                  std::vector<float>{}, std::vector<float>{}, 2.0f, 0.5f, engine::SpriteRef("gun"));
}

// A registered handler whose copies table is the given rows (no Start: only its tables are used).
struct TableWorld {
    engine::TestWorld world;
    // Not owned here: the component lives in the scene of `world`.
    CardsHandler* handler;
    explicit TableWorld(std::vector<std::vector<int>> rows = {}) {
        handler = &world.scene().CreateGameObject("Cards").AddComponent<CardsHandler>();
        // Without rows the handler keeps the table it came with.
        if (rows.empty()) return;
        handler->neededCardCountsPerRarity.clear();
        for (auto& r : rows) {
            Tavik::Helpers::SerializedArray<int> row;
            row.array = r;
            handler->neededCardCountsPerRarity.push_back(row);
        }
    }
};

}  // namespace

TEST(Card, ValuePerLevelHoldsTheLastPastTheEndAndZeroWhenEmpty) {
    CardPtr card = MakeCard({10, 12, 15});
    CardPtr empty = MakeCard({});
    const struct {
        int level;
        float damage;
    } cases[] = {{0, 10}, {1, 12}, {2, 15}, {3, 15}, {9, 15}};
    // Levels 0 to 2 pick the three values in turn; 3 and 9 lie past the end and hold the last one,
    // 15.
    for (const auto& c : cases) {
        card->Load(Card::SaveUnit{0, 1, c.level});
        empty->Load(Card::SaveUnit{0, 1, c.level});
        EXPECT_FLOAT_EQ(card->Damage(), c.damage) << "level " << c.level;
        EXPECT_FLOAT_EQ(empty->Damage(), 0) << "level " << c.level;
        EXPECT_FLOAT_EQ(card->Defence(), 0);
    }
}

TEST(Card, LevelUpSpendsTheNeedOneLevelAtATimeAndStopsAtTheCap) {
    TableWorld t({{2, 2, 2}});
    CardPtr card = MakeCard({1, 2, 3, 4});
    // Each level costs 2 copies: 5 - 2 = 3, then 3 - 2 = 1, and the third call finds too few.
    card->AddCard(5);
    card->LevelUp();
    EXPECT_EQ(card->Level(), 1);
    EXPECT_EQ(card->CardCount(), 3);
    card->LevelUp();
    EXPECT_EQ(card->Level(), 2);
    EXPECT_EQ(card->CardCount(), 1);
    card->LevelUp();  // 1 copy, need 2
    EXPECT_EQ(card->Level(), 2);

    // 1 + 9 = 10 copies, less 2, leaves 8 at level 3. The row has three needs, so level 3 is the
    // cap.
    card->AddCard(9);
    card->LevelUp();
    EXPECT_EQ(card->Level(), 3);
    EXPECT_TRUE(t.handler->IsCardMaxedOut(*card));
    card->LevelUp();  // capped: the copies stay
    EXPECT_EQ(card->Level(), 3);
    EXPECT_EQ(card->CardCount(), 8);
}

TEST(Card, ReadyToUpgradeNeedsTheFullNeedAndANonZeroNeed) {
    // Rows go by rarity: Common needs 4 copies, and the second row needs 0.
    TableWorld t({{4}, {0}});
    CardPtr common = MakeCard({1});
    common->AddCard(3);
    EXPECT_FALSE(common->IsReadyToUpgrade());
    common->AddCard(1);
    EXPECT_TRUE(common->IsReadyToUpgrade());
    // A rarity past the table takes the last row, which needs 0: never ready, never levels.
    CardPtr legendary = MakeCard({1}, CardRarity::Legendary);
    legendary->AddCard(50);
    EXPECT_FALSE(legendary->IsReadyToUpgrade());
    legendary->LevelUp();
    EXPECT_EQ(legendary->Level(), 0);
}

TEST(Card, WithoutAHandlerNothingIsReadyAndNothingLevels) {
    engine::TestWorld world;
    CardPtr card = MakeCard({1});
    // No handler means no table to read a need from, so even 100 copies change nothing.
    card->AddCard(100);
    EXPECT_FALSE(card->IsReadyToUpgrade());
    card->LevelUp();
    EXPECT_EQ(card->Level(), 0);
}

TEST(Card, LoadTakesProgressAndNoValueLocks) {
    CardPtr card = MakeCard({1});
    EXPECT_TRUE(card->IsLocked());
    card->Load(Card::SaveUnit{77, 3, 2});  // the saved id is not looked at
    EXPECT_EQ(card->ID(), 0);
    EXPECT_EQ(card->CardCount(), 3);
    EXPECT_EQ(card->Level(), 2);
    EXPECT_FALSE(card->IsLocked());
    // The card saves under its own id 0, not under the 77 it was loaded with.
    EXPECT_EQ(card->GetSaveUnit(), (Card::SaveUnit{0, 3, 2}));
    card->Load(std::nullopt);
    EXPECT_TRUE(card->IsLocked());
    // Owned at level 0 with its copies spent is still owned.
    card->Load(Card::SaveUnit{0, 0, 1});
    EXPECT_FALSE(card->IsLocked());
}

TEST(Card, CopiesShareValuesButNotTheEquipFlagAndCompareById) {
    CardPtr card = MakeCard({10, 20});
    card->IsEquipped = true;
    card->Load(Card::SaveUnit{0, 4, 1});
    CardPtr clone = card->Clone();
    EXPECT_FALSE(clone->IsEquipped);
    EXPECT_EQ(clone->Level(), 1);
    // Level 1 reads the second value, so 20 shows that both the list and the level were copied.
    EXPECT_FLOAT_EQ(clone->Damage(), 20);
    EXPECT_TRUE(*clone == *card);

    // Takes the progress of `card` but its own values: level 1 of {100, 200} is 200, while the
    // source still reads 20.
    Card stronger(*card, {100, 200}, {}, {}, 9, 1);
    EXPECT_EQ(stronger.CardCount(), 4);
    EXPECT_FLOAT_EQ(stronger.Damage(), 200);
    EXPECT_FLOAT_EQ(card->Damage(), 20);
    EXPECT_FLOAT_EQ(stronger.Duration(), 9);

    CardPtr other = MakeCard({10});
    // New cards have id 0, so without this the two would compare as the same card.
    other->SetID(3);
    EXPECT_FALSE(Card::Same(card.get(), other.get()));
    EXPECT_TRUE(Card::Same(nullptr, nullptr));
    EXPECT_FALSE(Card::Same(card.get(), nullptr));
}

TEST(CardDB, GivesCardsByIndexAndNothingOutsideIt) {
    CardDB db("Test");
    db.Add(MakeCard({1}));
    db.Add(MakeCard({2}));
    EXPECT_EQ(db.CardCount(), 2);
    // Add numbers the cards by position, so the second one gets id 1.
    EXPECT_EQ(db.GetCard(1)->ID(), 1);
    EXPECT_EQ(db.GetCard(-1), nullptr);
    EXPECT_EQ(db.GetCard(2), nullptr);
    db.SetCard(5, MakeCard({9}));  // out of range: ignored
    EXPECT_EQ(db.CardCount(), 2);
    db.SetCard(0, MakeCard({9}));
    EXPECT_FLOAT_EQ(db.GetCard(0)->Damage(), 9);
    EXPECT_EQ(db.GetCard(0)->ID(), 0);
}
