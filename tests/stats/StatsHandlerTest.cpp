/*
 * Runs a stats shop against a real coin ledger and checks purchases, prices, button states, row
 * texts and what survives a reopening. ShopScene saves a balance, builds the ledger and then the
 * shop, whose rows come from UnitSpec entries. A purchase goes from the row's Buy to the handler,
 * which takes the coins, saves the level in Prefs and notifies listeners; balance changes in the
 * ledger flow back to the buttons. Tests that alter saved levels or the database call Rebuild so
 * that a new shop reads them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "currencies/CurrenciesHandler.h"
#include "level/HoldButton.h"
#include "platform/animation/Animator.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stats/StatUI.h"
#include "stats/StatsHandler.h"

using game::CurrenciesHandler;
using game::CurrencyTypes;
using Tavik::Stats::Stat;
using Tavik::Stats::StatsDB;
using Tavik::Stats::StatsHandler;
using Tavik::Stats::StatTypes;
using Tavik::Stats::StatUI;

namespace {

// Picks the button component BuildRow adds; None leaves both button pointers of the row unset.
enum class ButtonKind { Plain, Hold, None };

struct UnitSpec {
    StatTypes type = StatTypes::Attack;
    float basePrice = 100;
    // When empty, the price grows by offset per level instead.
    std::optional<float> priceStep;
    float offset = 0;
    ButtonKind button = ButtonKind::Plain;
};

// A coins ledger and a stats shop with hand-made rows: texts, a maxed-out badge, an animator
// and a button per row. Rebuild() destroys the shop and builds it again, as reopening the
// screen does, so the units re-read the store.
struct ShopScene {
    // Declared first, so it is destroyed last, after the members that point into its scene or copy
    // from it.
    engine::TestWorld world;
    CurrenciesHandler* ledger = nullptr;
    StatsHandler* handler = nullptr;
    // BuildShop copies this into each new handler, so an edit here reaches the shop only after
    // Rebuild.
    StatsDB db;
    std::vector<UnitSpec> descs;
    // Counts over the whole life of the fixture: every BuildShop adds a listener to its new
    // handler, and Rebuild does not reset the number.
    int statChanges = 0;

    explicit ShopScene(std::int64_t coins, std::vector<UnitSpec> units = {UnitSpec{}}) : descs(std::move(units)) {
        // Saved before the ledger is created, because the ledger takes its starting balance from
        // this key.
        engine::Prefs::SetString("Currency_Coins", std::to_string(coins));
        db.stats.emplace_back("Attack", "Hit harder", engine::SpriteRef("gun"), 4, 1.0f, 2.0f, StatTypes::Attack);
        db.stats.emplace_back("Defence", "Block", engine::SpriteRef("shield"), 4, 0.0f, 0.5f, StatTypes::Defence);
        db.stats.emplace_back("Income", "Earn", engine::SpriteRef("coin_plus"), 10, 0.0f, 1.0f, StatTypes::Income);
        engine::Scene& scene = world.scene();
        scene.BeginBuild();
        ledger = &scene.CreateGameObject("Currencies").AddComponent<CurrenciesHandler>();
        CurrenciesHandler::Currency coinsRecord;
        coinsRecord.type = CurrencyTypes::Coins;
        coinsRecord.name = "Coins";
        ledger->currencies.push_back(std::move(coinsRecord));
        scene.EndBuild();
        // Comes after the ledger is built, since the shop subscribes to it on its first step.
        BuildShop();
    }

    static engine::Text* AddText(engine::Transform& parent, const char* name) {
        return &parent.scene().CreateGameObject(name, &parent).AddComponent<engine::Text>();
    }

    // Builds one row and wires the view's pointers to its child objects. The index only makes the
    // object name unique; linking the view to a stat is left to BuildShop.
    StatUI& BuildRow(engine::Transform& shop, int i, ButtonKind kind) {
        engine::GameObject& row = world.scene().CreateGameObject("Row" + std::to_string(i), &shop.transform());
        auto& view = row.AddComponent<StatUI>();
        view.icon = &world.scene().CreateGameObject("Icon", &row.transform()).AddComponent<engine::Image>();
        view.nameText = AddText(row.transform(), "Name");
        view.descriptionText = AddText(row.transform(), "Description");
        view.levelText = AddText(row.transform(), "Level");
        view.priceText = AddText(row.transform(), "Price");
        view.from = AddText(row.transform(), "From");
        view.to = AddText(row.transform(), "To");
        view.levelMaxedOut = &world.scene().CreateGameObject("Maxed", &row.transform());
        view.onPurchaseAnimators.emplace_back(&row.AddComponent<engine::Animator>());
        engine::GameObject& buttonObject = world.scene().CreateGameObject("Button", &row.transform());
        buttonObject.AddComponent<engine::Image>();
        if (kind == ButtonKind::Plain) view.buyButton = &buttonObject.AddComponent<engine::Button>();
        if (kind == ButtonKind::Hold) view.holdButton = &buttonObject.AddComponent<game::HoldButton>();
        return view;
    }

    void BuildShop() {
        engine::Scene& scene = world.scene();
        scene.BeginBuild();
        engine::GameObject& shop = scene.CreateGameObject("Shop");
        handler = &shop.AddComponent<StatsHandler>();
        handler->statsDB = db;
        for (std::size_t i = 0; i < descs.size(); ++i) {
            StatsHandler::StatUnit unit;
            // The id equals the position in the list, so UpgradeStat(1) and view(1) mean the same
            // row.
            unit.id = static_cast<int>(i);
            unit.statType = descs[i].type;
            unit.basePrice = descs[i].basePrice;
            unit.priceStep = descs[i].priceStep;
            unit.offset = descs[i].offset;
            unit.statUI = &BuildRow(shop.transform(), static_cast<int>(i), descs[i].button);
            handler->stats.push_back(unit);
        }
        // The listener captures this, so the fixture must stay at one address while the shop
        // lives.
        handler->OnStatChanged.AddListener([this] { ++statChanges; });
        scene.EndBuild();
        world.Step();  // Start: texts and the ledger subscription
    }

    // References obtained from view() or unit() before this call belong to the destroyed shop;
    // fetch them again afterwards. The step runs between the destruction and the new build, and
    // handler points at the old shop until BuildShop replaces it.
    void Rebuild() {
        world.scene().Destroy(handler->gameObject());
        world.Step();
        BuildShop();
    }

    StatUI& view(int i = 0) { return *handler->stats[static_cast<std::size_t>(i)].statUI.get(); }
    StatsHandler::StatUnit& unit(int i = 0) { return handler->stats[static_cast<std::size_t>(i)]; }
    // Works for Plain rows only, because the other kinds leave buyButton unset.
    bool interactable(int i = 0) { return view(i).buyButton->interactable(); }
    std::int64_t coins() const { return ledger->GetAmount(CurrencyTypes::Coins); }
};

}  // namespace

TEST(StatsHandler, PurchaseRaisesAndSavesTheLevelPaysTheTruncatedPriceAndNotifies) {
    ShopScene shop(1000, {UnitSpec{StatTypes::Attack, 12.7f, 10.0f}});
    StatUI& row = shop.view();
    EXPECT_EQ(row.nameText->text(), "Attack");
    EXPECT_EQ(row.icon->sprite().name, "gun");
    EXPECT_EQ(row.levelText->text(), "Level 0");
    EXPECT_EQ(row.priceText->text(), "12");
    EXPECT_EQ(row.from->text(), "1.0");
    EXPECT_EQ(row.to->text(), "1.3");  // 1.25: one decimal, the half away from zero
    EXPECT_TRUE(shop.interactable());

    row.Buy();
    EXPECT_EQ(shop.coins(), 988);  // 12.7 takes 12
    EXPECT_EQ(engine::Prefs::GetString("Currency_Coins"), "988");
    EXPECT_EQ(engine::Prefs::GetInt("Stat_Attack"), 1);
    EXPECT_EQ(shop.statChanges, 1);
    // The price keeps its fraction, 12.7 + 10 = 22.7; truncation happens only when it is shown or
    // paid.
    EXPECT_FLOAT_EQ(shop.unit().price, 22.7f);
    EXPECT_FLOAT_EQ(shop.handler->GetStatValue(StatTypes::Attack), 1.25f);
    EXPECT_EQ(row.levelText->text(), "Level 1");
    EXPECT_EQ(row.priceText->text(), "22");
    EXPECT_EQ(row.from->text(), "1.3");  // 1.25 with one decimal, the half away from zero
    EXPECT_EQ(row.to->text(), "1.5");
    EXPECT_EQ(row.onPurchaseAnimators[0]->TriggerCount("purchase"), 1);
}

TEST(StatsHandler, WithoutAPriceStepThePriceRisesByTheDisplayOffset) {
    ShopScene shop(1000, {UnitSpec{StatTypes::Attack, 50.0f, std::nullopt, 1.0f}});
    EXPECT_EQ(shop.view().from->text(), "2.0");  // offset 1 + effect 1.0
    shop.view().Buy();
    // With no priceStep the offset of 1 is the step: 50 + 1 = 51. The purchase itself was still
    // charged at the old price, 1000 - 50 = 950.
    EXPECT_FLOAT_EQ(shop.unit().price, 51.0f);
    EXPECT_EQ(shop.coins(), 950);
}

TEST(StatsHandler, RowsTheBalanceCannotPayAreNotPressableAndCannotBeBought) {
    ShopScene shop(10, {UnitSpec{StatTypes::Attack, 12.7f, 10.0f}});
    EXPECT_FALSE(shop.interactable());
    shop.view().Buy();  // a purchase from code runs into no debt
    EXPECT_EQ(shop.coins(), 10);
    EXPECT_EQ(shop.unit().GetStat()->Level(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("Stat_Attack"));
    EXPECT_EQ(shop.statChanges, 0);

    // 10 + 1 = 11 coins, still one short of the truncated price of 12.
    shop.ledger->UpdateCurrency(1, CurrencyTypes::Coins, false, false);
    EXPECT_FALSE(shop.interactable());
    shop.ledger->UpdateCurrency(1, CurrencyTypes::Coins, false, false);  // 12 coins pay a price of 12.7
    EXPECT_TRUE(shop.interactable());
    shop.view().Buy();
    EXPECT_EQ(shop.coins(), 0);
}

TEST(StatsHandler, EveryBalanceChangeRefreshesEveryRowAgainstTheNewBalance) {
    // The prices are chosen around the balance left after one purchase: 350 - 100 = 250 lies below
    // Defence at 300 and above Income at 240.
    ShopScene shop(350, {UnitSpec{StatTypes::Attack, 100, 200.0f}, UnitSpec{StatTypes::Defence, 300, 10.0f},
                         UnitSpec{StatTypes::Income, 240, 10.0f}});
    EXPECT_TRUE(shop.interactable(0));
    EXPECT_TRUE(shop.interactable(1));
    EXPECT_TRUE(shop.interactable(2));
    shop.view(0).Buy();  // 250 left
    EXPECT_EQ(shop.coins(), 250);
    // 100 + 200 = 300 against 250 coins. Rows 1 and 2 are rechecked as well, although neither was
    // bought.
    EXPECT_FALSE(shop.interactable(0));  // its next level costs 300
    EXPECT_FALSE(shop.interactable(1));
    EXPECT_TRUE(shop.interactable(2));
    EXPECT_EQ(shop.view(0).priceText->text(), "300");
}

TEST(StatsHandler, NeverSoldPastMaxLevelAndReopeningKeepsTheCapAndThePrice) {
    // Levels 0 to 3 cost 100, 150, 200 and 250, and the balance covers them all, so only the level
    // cap can stop a purchase.
    ShopScene shop(100000, {UnitSpec{StatTypes::Attack, 100, 50.0f}});
    for (int i = 0; i < 2; ++i) shop.view().Buy();
    EXPECT_EQ(shop.coins(), 100000 - 100 - 150);

    shop.Rebuild();  // the price and the levels left come from the saved level
    EXPECT_EQ(shop.view().levelText->text(), "Level 2");
    // 100 + 2 * 50 = 200, the same price the row would have reached without being reopened.
    EXPECT_FLOAT_EQ(shop.unit().price, 200.0f);
    EXPECT_EQ(shop.view().priceText->text(), "200");
    EXPECT_EQ(shop.view().from->text(), "1.5");
    for (int i = 0; i < 5; ++i) shop.view().Buy();  // only two more levels are for sale
    EXPECT_EQ(engine::Prefs::GetInt("Stat_Attack"), 4);
    // Of the five calls, two pay 200 and 250; the other three take nothing.
    EXPECT_EQ(shop.coins(), 100000 - 100 - 150 - 200 - 250);
    EXPECT_FALSE(shop.unit().CanBuy());
    EXPECT_FALSE(shop.interactable());
    EXPECT_TRUE(shop.view().levelMaxedOut->activeSelf());
    EXPECT_EQ(shop.view().from->text(), shop.view().to->text());

    // Opens a shop that is already at the cap, so the badge and the disabled button must come from
    // the saved level 4 and not from a purchase made in this session.
    shop.Rebuild();
    EXPECT_FALSE(shop.unit().CanBuy());
    EXPECT_FALSE(shop.interactable());
    EXPECT_TRUE(shop.view().levelMaxedOut->activeSelf());
    EXPECT_EQ(shop.view().levelText->text(), "Level 4");
    const std::int64_t before = shop.coins();
    shop.view().Buy();
    EXPECT_EQ(shop.coins(), before);
    EXPECT_EQ(engine::Prefs::GetInt("Stat_Attack"), 4);
}

// Covers the number format without a scene, since FormatEffect needs only the unit's own fields.
// For example, 0.54 with multiplier 100 and suffix "%" gives "54.0%", and 0.01 with offset 1 and
// prefix "x" gives 1.01, shown as "x1.0".
TEST(StatsHandler, EffectNumbersFollowTheUnitsFormat) {
    struct Case {
        float multiplier;
        float offset;
        // Switches from one fixed decimal to the short unit form: 1.5 * 1000 = 1500 reads "1.5K",
        // and 42 reads "42" without a decimal.
        bool unitText;
        const char* prefix;
        const char* suffix;
        float effect;
        const char* shown;
    };
    const Case cases[] = {
        {100, 0, false, "", "%", 0.54f, "54.0%"}, {1, 1, false, "x", "", 0.01f, "x1.0"},
        {1, 0, false, "+", "", 2.26f, "+2.3"},    {1000, 0, true, "", " dmg", 1.5f, "1.5K dmg"},
        {1, 0, true, "", "", 42.0f, "42"},
    };
    for (const Case& c : cases) {
        StatsHandler::StatUnit unit;
        unit.UITextMultiplier = c.multiplier;
        unit.offset = c.offset;
        unit.isUsingUnitText = c.unitText;
        unit.prefix = c.prefix;
        unit.suffix = c.suffix;
        EXPECT_EQ(unit.FormatEffect(c.effect), c.shown) << c.effect;
    }
}

TEST(StatsHandler, AStatMissingFromTheDatabaseHidesItsRowAndTheOthersStillSell) {
    ShopScene shop(1000, {UnitSpec{StatTypes::Attack, 100, 10.0f}, UnitSpec{StatTypes::Defence, 100, 10.0f}});
    // The first build still had Defence, so these messages come from the rebuild and the calls
    // after it.
    shop.world.ExpectLog(engine::LogLevel::Error, "no stat Defence; the shop row");
    shop.world.ExpectLog(engine::LogLevel::Warning, "there is no stat row 1");
    shop.world.ExpectLog(engine::LogLevel::Warning, "no stat Defence; its value reads as 0");
    // Index 1 is Defence by the order in which the constructor fills the database.
    shop.db.stats.erase(shop.db.stats.begin() + 1);  // no Defence
    shop.Rebuild();
    EXPECT_TRUE(shop.world.log().Contains("no stat Defence", engine::LogLevel::Error));
    // The row is hidden but stays in the handler's list, so the indexes of the other rows do not
    // shift.
    EXPECT_FALSE(shop.view(1).gameObject().activeSelf());
    EXPECT_TRUE(shop.view(0).gameObject().activeSelf());
    // Tries both ways into a purchase, through the row and straight through the handler; neither
    // may save a level or take coins.
    shop.view(1).Buy();
    shop.handler->UpgradeStat(1);
    EXPECT_FALSE(engine::Prefs::HasKey("Stat_Defence"));
    EXPECT_FLOAT_EQ(shop.handler->GetStatValue(StatTypes::Defence), 0.0f);
    shop.view(0).Buy();
    EXPECT_EQ(engine::Prefs::GetInt("Stat_Attack"), 1);
    EXPECT_EQ(shop.coins(), 900);
}

TEST(StatsHandler, ARowWithoutAButtonIsReportedAndAHoldButtonIsUsedWhenThereIsNoPlainOne) {
    ShopScene shop(50, {UnitSpec{StatTypes::Attack, 100, 10.0f, 0, ButtonKind::None},
                        UnitSpec{StatTypes::Defence, 100, 10.0f, 0, ButtonKind::Hold}});
    // The error was already logged while the constructor built the shop, which is why it can be
    // looked up at once.
    shop.world.ExpectLog(engine::LogLevel::Error, "No button found.");
    EXPECT_TRUE(shop.world.log().Contains("No button found.", engine::LogLevel::Error));
    EXPECT_FALSE(shop.view(1).holdButton->interactable());
    // 50 + 100 = 150 coins now cover the price of 100, so the hold button follows the balance just
    // as a plain one does.
    shop.ledger->UpdateCurrency(100, CurrencyTypes::Coins, false, false);
    EXPECT_TRUE(shop.view(1).holdButton->interactable());
}

TEST(StatsHandler, ValuesAreReadableFromTheSavedStateBeforeTheShopEverStarts) {
    engine::TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "no stat Income");
    engine::Prefs::SetInt("Stat_Attack", 10);
    engine::GameObject& tab = world.scene().CreateGameObject("StatsTab");
    // The parent is inactive before the handler is added and no step runs, so nothing here can
    // rely on Start having loaded the levels.
    tab.SetActive(false);  // the shop tab is not open
    auto& handler = world.scene().CreateGameObject("Shop", &tab.transform()).AddComponent<StatsHandler>();
    handler.statsDB.stats.emplace_back("Attack", "", engine::SpriteRef(), 20, 1.0f, 3.0f, StatTypes::Attack);
    EXPECT_EQ(StatsHandler::GetInstance(), &handler);
    // Level 10 of 20 is halfway from 1.0 to 3.0, which gives 2.0.
    EXPECT_FLOAT_EQ(StatsHandler::GetInstance()->GetStatValue(StatTypes::Attack), 2.0f);
    EXPECT_FLOAT_EQ(handler.GetStatValue(StatTypes::Income), 0.0f);
    EXPECT_TRUE(world.log().Contains("no stat Income", engine::LogLevel::Warning));
}

// A damaged or edited save can hold any level: the shop reads it within 0..maxLevel (a level
// of 2147483647 overflowed "level + 1" at scene start, and showed "Level 1000000").
TEST(StatsHandler, SavedLevelsOutsideTheTableAreClampedWithAWarning) {
    // Covers both ends of the 32-bit range and 5, the first level past the cap. The minimum is
    // written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    const struct {
        std::int32_t saved;
        const char* levelShown;
        bool maxed;
    } cases[] = {
        {2147483647, "Level 4", true},
        {1000000, "Level 4", true},
        {5, "Level 4", true},
        {-2147483647 - 1, "Level 0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        ShopScene shop(100000);
        shop.world.ExpectLog(engine::LogLevel::Warning,
                             "Saved level " + std::to_string(c.saved) + " of stat Attack is outside 0..4");
        // Written after the constructor has built its first shop, so it is the rebuild that reads
        // the damaged level.
        engine::Prefs::SetInt("Stat_Attack", c.saved);
        // Drops messages from the first build, so the warning found below must come from the
        // rebuild.
        shop.world.log().Clear();
        shop.Rebuild();
        EXPECT_EQ(shop.view().levelText->text(), c.levelShown);
        EXPECT_EQ(shop.unit().CanBuy(), !c.maxed);
        EXPECT_EQ(shop.view().levelMaxedOut->activeSelf(), c.maxed);
        EXPECT_TRUE(shop.world.log().Contains(
            "Saved level " + std::to_string(c.saved) + " of stat Attack is outside 0..4", engine::LogLevel::Warning));
        EXPECT_TRUE(std::isfinite(shop.unit().price));
        const std::int64_t before = shop.coins();
        shop.view().Buy();
        // A level clamped to 4 has nothing left to sell and the coins stay put; one clamped to 0
        // sells normally and the balance drops.
        EXPECT_EQ(shop.coins() < before, !c.maxed);
    }
}
