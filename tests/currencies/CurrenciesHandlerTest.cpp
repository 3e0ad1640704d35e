/*
 * Checks the currency ledger against its text store: amounts are read from keys such as
 * Currency_Coins, changed through UpdateCurrency, shown in short form on a counter and written
 * back as decimal strings. Tests that start from a saved balance set the key before BuildLedger,
 * because the ledger has taken its amounts from the store by the time the scene is built. After a
 * change they compare the ledger's amount, the stored string, the counter or the listeners, so
 * that a value updated in one place and not in another is caught.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "currencies/CurrenciesHandler.h"
#include "platform/animation/Animator.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

using namespace engine;
using game::CurrenciesHandler;
using game::CurrencyAdder;
using game::CurrencyTypes;

namespace {

// Borrowed pointers into the scene of the TestWorld, so they are usable only while that world and
// the objects themselves live.
struct Ledger {
    CurrenciesHandler* handler;
    Text* coinsText;
    Animator* coinsAnim;
};

// A ledger with one record per currency and a counter with an animator for coins, built the
// way a scene builder does: the whole tree first, then Awake.
Ledger BuildLedger(TestWorld& world) {
    Scene& scene = world.scene();
    // The handler is added before its records are filled in. Holding Awake back until EndBuild
    // lets it wake with all four records in place rather than with an empty list.
    scene.BeginBuild();
    auto& counter = scene.CreateGameObject("CoinsCounter");
    Text& text = counter.AddComponent<Text>();
    Animator& anim = counter.AddComponent<Animator>();
    auto& handler = scene.CreateGameObject("Currencies").AddComponent<CurrenciesHandler>();
    for (CurrencyTypes t : {CurrencyTypes::Coins, CurrencyTypes::Gem, CurrencyTypes::Diamond, CurrencyTypes::Cubes}) {
        CurrenciesHandler::Currency c;
        c.type = t;
        c.name = std::string(game::ToString(t));
        // The other three records keep empty references, so changes to them also show that a
        // currency without a counter or an animator works.
        if (t == CurrencyTypes::Coins) {
            c.amountText = Ref<Text>(&text);
            c.anim = Ref<Animator>(&anim);
        }
        handler.currencies.push_back(std::move(c));
    }
    scene.EndBuild();
    return {&handler, &text, &anim};
}

}  // namespace

TEST(CurrenciesHandler, FreshStoreReadsZeroAndWritesNothingAtSceneStart) {
    TestWorld world;
    Ledger ledger = BuildLedger(world);
    for (CurrencyTypes t : {CurrencyTypes::Coins, CurrencyTypes::Gem, CurrencyTypes::Diamond, CurrencyTypes::Cubes})
        EXPECT_EQ(ledger.handler->GetAmount(t), 0);
    EXPECT_EQ(ledger.coinsText->text(), "0");
    // Reading a missing key must not create it, so a zero balance at the start leaves the store
    // untouched.
    EXPECT_FALSE(Prefs::HasKey("Currency_Coins"));
    EXPECT_EQ(CurrenciesHandler::GetInstance(), ledger.handler);
}

TEST(CurrenciesHandler, SavedChangesReachTheStoreAndStartupChangesDoNot) {
    TestWorld world;
    Prefs::SetString("Currency_Coins", "1000");
    Ledger ledger = BuildLedger(world);
    EXPECT_EQ(ledger.coinsText->text(), "1K");

    ledger.handler->UpdateCurrency(250, CurrencyTypes::Coins, false, true);
    EXPECT_EQ(ledger.handler->GetAmount(CurrencyTypes::Coins), 1250);
    EXPECT_EQ(Prefs::GetString("Currency_Coins"), "1250");
    // The counter rounds to one decimal, so 1250 is shown as 1.3K while the store keeps the exact
    // number. A whole thousand is shown without a decimal, as 1K above.
    EXPECT_EQ(ledger.coinsText->text(), "1.3K");
    EXPECT_EQ(ledger.coinsAnim->firedTriggers(), std::vector<std::string>{"pop"});

    // The third argument is true here, which marks a startup change: the amount in memory becomes
    // 5 but no key is written.
    ledger.handler->UpdateCurrency(5, CurrencyTypes::Gem, true, false);
    EXPECT_EQ(ledger.handler->GetAmount(CurrencyTypes::Gem), 5);
    EXPECT_FALSE(Prefs::HasKey("Currency_Gem"));

    ledger.handler->UpdateCurrency(-2000, CurrencyTypes::Coins, false, false);  // nothing is clamped
    EXPECT_EQ(Prefs::GetString("Currency_Coins"), "-750");
}

TEST(CurrenciesHandler, CanBuyComparesWithTheCurrentAmount) {
    TestWorld world;
    Prefs::SetString("Currency_Coins", "100");
    Ledger ledger = BuildLedger(world);
    EXPECT_TRUE(ledger.handler->CanBuy(100, CurrencyTypes::Coins));
    // The price may have a fraction and must not be cut to a whole number first: 100 does not
    // cover 100.5.
    EXPECT_FALSE(ledger.handler->CanBuy(100.5f, CurrencyTypes::Coins));
    // The balance drops to 99, so a price of 100 that passed above now fails. This shows that the
    // live amount is compared and not the one that was loaded.
    ledger.handler->UpdateCurrency(-1, CurrencyTypes::Coins, false, false);
    EXPECT_FALSE(ledger.handler->CanBuy(100, CurrencyTypes::Coins));
}

TEST(CurrenciesHandler, RecordNotificationComesFirstAndBothSeeTheNewAmount) {
    TestWorld world;
    Ledger ledger = BuildLedger(world);
    std::vector<std::string> heard;
    ledger.handler->OnCurrencyChanged.AddListener(
        [&] { heard.push_back("ledger:" + std::to_string(ledger.handler->GetAmount(CurrencyTypes::Diamond))); });
    // Registered after the ledger's own listener but expected to be heard first, so the order
    // depends on the kind of notification and not on the order of registration.
    ledger.handler->AddCurrencyOnChangedAction(CurrencyTypes::Diamond, [&] {
        heard.push_back("record:" + std::to_string(ledger.handler->GetAmount(CurrencyTypes::Diamond)));
    });
    ledger.handler->UpdateCurrency(7, CurrencyTypes::Diamond, false, false);
    EXPECT_EQ(heard, (std::vector<std::string>{"record:7", "ledger:7"}));
}

TEST(CurrenciesHandler, DamagedSavedAmountReadsZeroWithAWarning) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "not a decimal integer");
    // The text starts with valid digits on purpose: it must be refused as a whole and not read as
    // 12.
    Prefs::SetString("Currency_Diamond", "12abc");
    Ledger ledger = BuildLedger(world);
    EXPECT_EQ(ledger.handler->GetAmount(CurrencyTypes::Diamond), 0);
    EXPECT_TRUE(world.log().Contains("Currency_Diamond", LogLevel::Warning));
    EXPECT_EQ(Prefs::GetString("Currency_Diamond"), "12abc");  // kept until a real change
}

TEST(CurrenciesHandler, MissingRecordIsReportedOnceAndReadsZero) {
    TestWorld world;
    world.ExpectLog(engine::LogLevel::Warning, "no record for Cubes");
    auto& handler = world.scene().CreateGameObject("Currencies").AddComponent<CurrenciesHandler>();
    handler.UpdateCurrency(10, CurrencyTypes::Cubes, false, false);
    EXPECT_EQ(handler.GetAmount(CurrencyTypes::Cubes), 0);
    // Both UpdateCurrency and GetAmount ask for the missing record, yet only one warning may be
    // logged.
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 1);
    EXPECT_FALSE(Prefs::HasKey("Currency_Cubes"));
}

TEST(CurrenciesHandler, NewerLedgerReplacesTheOlder) {
    TestWorld world;
    Ledger first = BuildLedger(world);
    // Taken while the older ledger still exists. The Ref turns false once its object is destroyed,
    // whereas the plain pointer in first could not be tested any more.
    Ref<CurrenciesHandler> older(first.handler);
    Ledger second = BuildLedger(world);
    world.Step();
    EXPECT_FALSE(older);
    EXPECT_EQ(CurrenciesHandler::GetInstance(), second.handler);
}

TEST(CurrencyAdder, AddsAThousandAndSaves) {
    TestWorld world;
    Ledger ledger = BuildLedger(world);
    auto& adder = world.scene().CreateGameObject("Add").AddComponent<CurrencyAdder>();
    adder.currencyType = CurrencyTypes::Cubes;
    // The adder has been given a currency type but no ledger, so a ledger must already be in the
    // scene when this is called.
    adder.AddCurrency();
    EXPECT_EQ(ledger.handler->GetAmount(CurrencyTypes::Cubes), 1000);
    EXPECT_EQ(Prefs::GetString("Currency_Cubes"), "1000");
}

// A balance saved near the top of int64 wrapped to a debt on the next +1000.
TEST(CurrenciesHandler, AmountsNearTheTopOfInt64SaturateInsteadOfWrapping) {
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    // The first row would pass the top by 990 and must stop there, while top - 1000 plus 1000
    // reaches the top exactly. Subtracting top from top gives 0, and 5 - 10 gives -5, so only the
    // overflow is limited and not the sign.
    const struct {
        std::int64_t saved;
        std::int64_t delta;
        std::int64_t expected;
    } cases[] = {
        {top - 10, 1000, top}, {top, 1, top}, {top - 1000, 1000, top},
        {top, -top, 0},        {5, -10, -5},  // spending is checked by CanBuy; the ledger itself only must not wrap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " + " + std::to_string(c.delta));
        TestWorld world;
        Prefs::SetString("Currency_Coins", std::to_string(c.saved));
        Ledger ledger = BuildLedger(world);
        ledger.handler->UpdateCurrency(c.delta, CurrencyTypes::Coins, false, false);
        EXPECT_EQ(ledger.handler->GetAmount(CurrencyTypes::Coins), c.expected);
        // The stored text must match the limited amount too, or the next start would load a
        // different balance.
        EXPECT_EQ(Prefs::GetString("Currency_Coins"), std::to_string(c.expected));
    }
}

// The ledger clamps nothing: a negative balance it saved reads back as it is, with no warning.
TEST(CurrenciesHandler, ANegativeSavedBalanceReadsBackAsItIs) {
    TestWorld world;
    Prefs::SetString("Currency_Gem", "-5");
    Ledger ledger = BuildLedger(world);
    EXPECT_EQ(ledger.handler->GetAmount(CurrencyTypes::Gem), -5);
    ledger.handler->UpdateCurrency(10, CurrencyTypes::Gem, false, false);
    EXPECT_EQ(Prefs::GetString("Currency_Gem"), "5");
    // "-5" is a valid decimal integer, unlike "12abc", so the minus sign may cause neither a
    // .damaged key nor a warning.
    EXPECT_FALSE(Prefs::HasKey("Currency_Gem.damaged"));
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0);
}
