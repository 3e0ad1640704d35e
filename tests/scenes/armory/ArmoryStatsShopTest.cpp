/*
 * Builds the real stats shop inside a test world and checks it by what the rows show, what the
 * ledger holds and what the prefs store. ArmoryShop writes the starting coins and an optional
 * Attack level to the prefs before it creates the ledger and the shop. Purchases go in through
 * simulated presses on a row's button, and the results are read back from the row's texts, the
 * coin balance and the "Stat_" keys. Reopen rebuilds only the shop, so a level that shows again
 * afterwards has come through the prefs.
 */
#include <gtest/gtest.h>

#include <string>

#include "currencies/CurrenciesHandler.h"
#include "level/HoldButton.h"
#include "platform/animation/Animator.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/armory/ArmoryStatsShop.h"
#include "scenes/armory/StatsDatabaseData.h"
#include "scenes/kit/UiKit.h"
#include "stats/StatUI.h"
#include "stats/StatsHandler.h"

using game::CurrenciesHandler;
using game::CurrencyTypes;
using Tavik::Stats::StatsHandler;
using Tavik::Stats::StatTypes;
using Tavik::Stats::StatUI;

namespace {

// The reference canvas on the test world's 540 x 960 screen, a coins ledger, an event system,
// and the stats shop built into a 960-high content area at the bottom, as the Armory has it.
struct ArmoryShop {
    // Owns the scene that the two raw pointers below point into, so they hold only as long as this
    // world does.
    engine::TestWorld world;
    CurrenciesHandler* ledger = nullptr;
    engine::GameObject* contentArea = nullptr;

    explicit ArmoryShop(std::int64_t coins, int savedAttackLevel = 0) {
        engine::Prefs::SetString("Currency_Coins", std::to_string(coins));
        // With 0 the key stays absent rather than being stored as zero, which gives a store where
        // nothing was ever bought.
        if (savedAttackLevel > 0) engine::Prefs::SetInt("Stat_Attack", savedAttackLevel);
        engine::Scene& scene = world.scene();
        scene.BeginBuild();
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
        scaler.SetReferenceResolution({game::scenes::UiKit::kReferenceWidth, game::scenes::UiKit::kReferenceHeight});
        scaler.matchWidthOrHeight = 0.5f;
        scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        ledger = &scene.CreateGameObject("Currencies").AddComponent<CurrenciesHandler>();
        CurrenciesHandler::Currency coinsRecord;
        coinsRecord.type = CurrencyTypes::Coins;
        ledger->currencies.push_back(std::move(coinsRecord));
        contentArea = &game::scenes::UiKit::Element(canvas.transform(), "StatsContent");
        game::scenes::UiKit::Place(*contentArea, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-40, 960});
        game::scenes::BuildStatsShop(contentArea->transform());
        scene.EndBuild();
        world.Step(2);
    }

    StatsHandler& handler() { return *StatsHandler::GetInstance(); }
    StatUI& row(StatTypes type) {
        // The rows are looked up afresh on each call, so after Reopen this gives the new row and
        // not the destroyed one.
        for (auto& unit : handler().stats)
            if (unit.statType == type) return *unit.statUI.get();
        ADD_FAILURE() << "no row for " << ToString(type);
        // ADD_FAILURE records the failure but does not leave the function, so some row must still
        // be returned. This relies on the handler having at least one stat.
        return *handler().stats.front().statUI.get();
    }
    glm::vec2 ButtonCentre(StatTypes type) {
        return row(type).holdButton->GetComponent<engine::RectTransform>()->ScreenRect().center();
    }
    // The pointer stays down while the time passes, so one call can make several purchases. The
    // last two frames let the release take effect before the caller reads the result.
    void Hold(StatTypes type, float seconds) {
        world.input().Press(ButtonCentre(type));
        world.StepSeconds(seconds);
        world.input().Release();
        world.Step(2);
    }
    // The frame between Destroy and the new build lets the old handler go first, so that
    // GetInstance then finds the new one. The ledger is left alone and keeps its balance.
    // References taken from row() before this call must be fetched again.
    void Reopen() {
        world.scene().Destroy(handler().gameObject());
        world.Step();
        game::scenes::BuildStatsShop(contentArea->transform());
        world.Step(2);
    }
    std::int64_t coins() const { return ledger->GetAmount(CurrencyTypes::Coins); }
};

struct RowTexts {
    StatTypes type;
    const char* name;
    const char* icon;
    const char* level;
    const char* price;
    const char* from;
    const char* to;
};

// Uses EXPECT throughout, so one wrong text does not hide the others, and the trace puts the
// stat's name on each failure. The description only has to be non-empty, so its wording can change
// freely.
void ExpectRow(ArmoryShop& shop, const RowTexts& e) {
    StatUI& row = shop.row(e.type);
    SCOPED_TRACE(e.name);
    EXPECT_EQ(row.nameText->text(), e.name);
    EXPECT_FALSE(row.descriptionText->text().empty());
    EXPECT_EQ(row.icon->sprite().name, e.icon);
    EXPECT_EQ(row.levelText->text(), e.level);
    EXPECT_EQ(row.priceText->text(), e.price);
    EXPECT_EQ(row.from->text(), e.from);
    EXPECT_EQ(row.to->text(), e.to);
}

}  // namespace

TEST(ArmoryStatsShop, AFreshStoreShowsEveryStatAtLevelZeroWithItsPrice) {
    ArmoryShop shop(0);
    const RowTexts rows[] = {
        {StatTypes::Attack, "Attack", "gun", "Level 0", "100", "x1.0", "x1.1"},
        {StatTypes::Defence, "Defence", "shield", "Level 0", "80", "0%", "3%"},
        {StatTypes::Income, "Income", "coin_plus", "Level 0", "150", "+0%", "+5%"},
    };
    for (const RowTexts& r : rows) {
        ExpectRow(shop, r);
        EXPECT_FALSE(shop.row(r.type).holdButton->interactable());  // no coins yet
        EXPECT_FALSE(shop.row(r.type).levelMaxedOut->activeSelf());
    }
    // The value the game uses has to agree with the "x1.0" shown in the row.
    EXPECT_FLOAT_EQ(shop.handler().GetStatValue(StatTypes::Attack), 1.0f);
}

TEST(ArmoryStatsShop, RowsSitInsideTheContentAreaWithoutOverlapping) {
    ArmoryShop shop(0);
    const engine::Rect area = shop.contentArea->GetComponent<engine::RectTransform>()->ScreenRect();
    // Screen y grows upwards here, so y + height is a top edge. Starting from the area's own top
    // makes the first row pass the same check as the later ones, and the loop also fixes the order
    // of the rows.
    float previousBottom = area.y + area.height;
    for (StatTypes type : Tavik::Stats::kAllStatTypes) {
        const engine::Rect r = shop.row(type).GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, area.x);
        EXPECT_LE(r.x + r.width, area.x + area.width);
        EXPECT_LE(r.y + r.height, previousBottom);  // each row below the one before
        EXPECT_GE(r.y, area.y);
        previousBottom = r.y;
        EXPECT_TRUE(engine::Rect(r).Contains(shop.ButtonCentre(type)));
    }
}

TEST(ArmoryStatsShop, HoldingTheBuyButtonBuysRepeatedlyAndTheRowsShowIt) {
    ArmoryShop shop(1000);
    shop.Hold(StatTypes::Attack, 0.3f);  // actions at 0 and 0.25 s
    // The first level costs 100 and the second 150, which leaves 750 and a next price of 200.
    EXPECT_EQ(shop.coins(), 1000 - 100 - 150);
    EXPECT_EQ(engine::Prefs::GetInt("Stat_Attack"), 2);
    ExpectRow(shop, {StatTypes::Attack, "Attack", "gun", "Level 2", "200", "x1.2", "x1.3"});
    EXPECT_FLOAT_EQ(shop.handler().GetStatValue(StatTypes::Attack), 1.2f);
    // The animation is triggered once for each level bought, not once for each press.
    EXPECT_EQ(shop.row(StatTypes::Attack).onPurchaseAnimators[0]->TriggerCount("purchase"), 2);

    shop.Reopen();  // the shop comes back exactly as it was left
    ExpectRow(shop, {StatTypes::Attack, "Attack", "gun", "Level 2", "200", "x1.2", "x1.3"});
    ExpectRow(shop, {StatTypes::Defence, "Defence", "shield", "Level 0", "80", "0%", "3%"});
    // The 750 coins left still cover the next price of 200.
    EXPECT_TRUE(shop.row(StatTypes::Attack).holdButton->interactable());
}

TEST(ArmoryStatsShop, AHoldStopsWhenTheCoinsRunOutAndNothingIsOverspent) {
    ArmoryShop shop(300);
    shop.Hold(StatTypes::Attack, 2.0f);  // 100 + 150 paid; the next level's 200 is out of reach
    EXPECT_EQ(shop.coins(), 50);
    EXPECT_EQ(engine::Prefs::GetInt("Stat_Attack"), 2);
    // The 50 coins left are below each next price: 200 for Attack, 80 for Defence and 150 for
    // Income.
    for (StatTypes type : Tavik::Stats::kAllStatTypes)
        EXPECT_FALSE(shop.row(type).holdButton->interactable()) << ToString(type);
    shop.Hold(StatTypes::Defence, 0.5f);  // a press on a greyed-out row buys nothing
    EXPECT_EQ(shop.coins(), 50);
    // The absent key shows that the refused press wrote nothing at all, not even a level of 0.
    EXPECT_FALSE(engine::Prefs::HasKey("Stat_Defence"));
}

TEST(ArmoryStatsShop, AMaxedStatShowsMaxAndTakesNoMorePressesAfterReopening) {
    ArmoryShop shop(1000000);
    // The shop is already built at this point, so the level shows only after the Reopen below.
    engine::Prefs::SetInt("Stat_Income", 20);
    shop.Reopen();
    StatUI& income = shop.row(StatTypes::Income);
    EXPECT_TRUE(income.levelMaxedOut->activeSelf());
    EXPECT_EQ(income.levelText->text(), "Level 20");
    EXPECT_EQ(income.from->text(), "+100%");
    // Twenty levels of 5% give +100%, and with no further level both ends of the range show the
    // same value.
    EXPECT_EQ(income.to->text(), "+100%");
    shop.Hold(StatTypes::Income, 1.0f);
    // A million coins rule out a lack of money, so only the maximum level can be what stops the
    // purchase.
    EXPECT_EQ(shop.coins(), 1000000);
    EXPECT_EQ(engine::Prefs::GetInt("Stat_Income"), 20);
}

// At the top level the row says MAX and nothing more to buy: no hold hint, no arrow to a next
// level that does not exist.
TEST(ArmoryStatsShop, AMaxedRowShowsOnlyMaxAndTheCurrentEffect) {
    const Tavik::Stats::StatsDB db = game::scenes::StatsDatabaseData::Database();
    // Taking the top level from the database keeps the test valid when levels are added to the
    // table.
    ArmoryShop shop(0, db.GetStat(StatTypes::Attack)->MaxLevel());
    StatUI& row = shop.row(StatTypes::Attack);
    ASSERT_TRUE(row.levelMaxedOut->activeSelf());
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(row.hiddenWhenMaxed.empty());
    for (const auto& object : row.hiddenWhenMaxed) EXPECT_FALSE(object->activeInHierarchy());
    EXPECT_TRUE(row.from->gameObject().activeInHierarchy());
    // Defence is at level 0 with no coins either, so the hidden parts depend on the maximum level
    // and not on what the player can afford.
    StatUI& fresh = shop.row(StatTypes::Defence);
    for (const auto& object : fresh.hiddenWhenMaxed) EXPECT_TRUE(object->activeInHierarchy());
}
