/*
 * Tests the upgrade shop of a level scene: gun, armour and health, which are shop ids 0, 1 and 2.
 * Most cases write saved levels and coins into the preferences, open the level so the scene loads
 * them, press a purchase directly on the UI, then read the result back from labels, buttons,
 * coins, saved levels and the running character or gun. The saved values have to be in place
 * before the level opens, because the shop and the character take their starting state from them.
 * A saved level n is shown as "Level n+1" and is also the index of the next price. The last cases
 * cover a damaged ride number and the timing of the shop panel.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "LevelTestScene.h"
#include "character/GunController.h"
#include "platform/prefs/Prefs.h"

using engine::LogLevel;
using engine::Prefs;
using game::CurrencyTypes;
using game::InGameUI;
using game::SaveLoadManager;
using leveltest::LevelConfig;
using leveltest::LevelTestScene;

namespace {

// The game's prices by saved level 0..15.
const std::vector<int> kPrices = game::scenes::LevelTables::IncrementalPrices();

// A level scene opened on the saved incremental `levels` (-1: none stored) and `coins`.
struct ShopScene {
    LevelTestScene level;
    // Set once, after the constructor opens the level; a test that opens the level again has to
    // look its objects up afresh.
    InGameUI* ui = nullptr;
    explicit ShopScene(std::array<int, 3> levels = {-1, -1, -1}, int coins = 0, LevelConfig config = {})
        : level(config, false) {
        // Shop ids count from 0 and the saved keys from 1, so id 0 is stored as "incremental1". An
        // id left at -1 writes no key at all.
        for (int id = 0; id < 3; ++id)
            if (levels[id] != -1) Prefs::SetInt("incremental" + std::to_string(id + 1), levels[id]);
        Prefs::SetString("Currency_Coins", std::to_string(coins));
        // Opened after the preferences are written, so the scene starts from the requested levels
        // and coins.
        level.Open(1);
        ui = &level.ui();
    }
    InGameUI::Incremental& entry(int id) { return ui->IncrementalObj[id]; }
    std::int64_t coins() { return level.ledger().GetAmount(CurrencyTypes::Coins); }
    // Gives the child index of the one active gun icon, or -1 when none is active.
    int ShownGunIcon() {
        int shown = -1;
        for (int i = 0; i < ui->GunIcons->childCount(); ++i)
            if (ui->GunIcons->GetChild(i)->gameObject().activeSelf()) shown = shown < 0 ? i : -2;
        return shown;
    }
    // A star counts as lit when its own first child is active; the star object itself is not
    // looked at.
    int LitStars() {
        int lit = 0;
        for (int i = 0; i < 3; ++i) lit += ui->GunStars->GetChild(i)->GetChild(0)->gameObject().activeSelf() ? 1 : 0;
        return lit;
    }
};

}  // namespace

TEST(InGameUIIncrementals, AFreshShopShowsLevelOneAtTheFirstPrice) {
    // The "FREE" labels and the enabled buttons below hold only while the first price is 0, so a
    // changed price table stops the test here.
    ASSERT_EQ(kPrices[0], 0) << "the game's first purchase is free";
    ShopScene shop({-1, -1, -1}, 0);
    for (int id = 0; id < 3; ++id) {
        EXPECT_EQ(shop.entry(id).levelText->text(), "Level 1");
        EXPECT_EQ(shop.entry(id).priceText->text(), "FREE");
        EXPECT_EQ(shop.entry(id).price, 0);
        EXPECT_TRUE(shop.entry(id).increnmentalButton->interactable()) << "free with no coins";
        EXPECT_FALSE(shop.entry(id).disableCover->activeSelf());
    }
    EXPECT_EQ(shop.ShownGunIcon(), 0);
    EXPECT_EQ(shop.LitStars(), 0);

    // One level up, the next price: too dear for a coin less, bought with exactly that much.
    const int second = kPrices[1];
    // Saved level 1 reads price index 1, and one coin less than that price is the nearest amount
    // that must still leave the entry covered.
    ShopScene poor({1, 1, 1}, second - 1);
    for (int id = 0; id < 3; ++id) {
        EXPECT_EQ(poor.entry(id).levelText->text(), "Level 2");
        EXPECT_EQ(poor.entry(id).priceText->text(), std::to_string(second));
        EXPECT_FALSE(poor.entry(id).increnmentalButton->interactable());
        EXPECT_TRUE(poor.entry(id).disableCover->activeSelf());
    }
}

// The icon is the new saved level divided by 3 and the stars are the remainder. From 2 the
// purchase gives 3, so icon 1 with no stars; from 3 it gives 4, icon 1 with one star; from 14 it
// gives 15, icon 5 with none.
TEST(InGameUIIncrementals, TheGunMovesUpATierEveryThirdLevelAndOtherwiseLightsAStar) {
    struct Case {
        int from;
        int icon;
        int stars;
    };
    for (const Case c : {Case{0, 0, 1}, Case{2, 1, 0}, Case{3, 1, 1}, Case{14, 5, 0}}) {
        ShopScene shop({c.from, -1, -1}, 1000);
        // The case's own effects: distinct turns about y, so a copy shows whose turn it took.
        for (int i = 0; i < 3; ++i)
            shop.ui->upgradeParticles[i] = engine::Prefab(shop.ui->upgradeParticles[i].name(), [](engine::GameObject&) {},
                                                          glm::angleAxis(glm::radians(30.0f * (i + 1)), glm::vec3(0, 1, 0)));
        shop.ui->BuyIncremental(0);
        EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(0), c.from + 1) << "from " << c.from;
        EXPECT_EQ(shop.coins(), 1000 - kPrices[c.from]) << "from " << c.from;
        EXPECT_EQ(shop.ShownGunIcon(), c.icon) << "from " << c.from;
        EXPECT_EQ(shop.LitStars(), c.stars) << "from " << c.from;
        // The purchase adds one and the label adds one more: from 14 the saved level becomes 15
        // and the label "Level 16".
        EXPECT_EQ(shop.entry(0).levelText->text(), "Level " + std::to_string(c.from + 2));
        EXPECT_EQ(shop.entry(0).increnmentalButton->GetComponent<engine::Animator>()->TriggerCount("pop"), 1);
        // The gun's effect is template 1, turned like template 0.
        auto copies = leveltest::CopiesOf(shop.level.scene(), shop.ui->upgradeParticles[1].name());
        ASSERT_EQ(copies.size(), 1u);
        const glm::quat want = shop.ui->upgradeParticles[0].rotation();
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(glm::abs(glm::dot(copies[0]->transform().rotation(), want)), 1, 1e-4f);
    }
}

// Every third gun upgrade raises the gun's level, the others its power: the same at the purchase
// and when the scene loads the stored count again.
TEST(InGameUIIncrementals, EveryThirdGunPurchaseRaisesTheGunLevelAtOnceAndAfterARestart) {
    // With n purchases the gun level is n / 3 and the power is the rest. From 5, n becomes 6: two
    // level raises and four power raises.
    struct Case {
        int from;
        int gunLevel, gunPower;  // after the purchase
    };
    LevelConfig withGun;
    withGun.parts.gun = true;
    for (const Case c : {Case{0, 0, 1}, Case{1, 0, 2}, Case{2, 1, 2}, Case{5, 2, 4}}) {
        ShopScene shop({c.from, -1, -1}, 1000, withGun);
        shop.ui->BuyIncremental(0);
        const auto& gun = shop.level.Find<game::GunController>();
        EXPECT_EQ(gun.bulletLevel, c.gunLevel) << "from " << c.from;
        EXPECT_EQ(gun.gunPower, c.gunPower) << "from " << c.from;

        shop.level.Open(1);
        // Fetched again instead of reusing the earlier reference, so the values come from the
        // reopened scene, which had just the saved count to rebuild them from.
        const auto& reloaded = shop.level.Find<game::GunController>();
        EXPECT_EQ(reloaded.bulletLevel, c.gunLevel) << "from " << c.from << ", reloaded";
        EXPECT_EQ(reloaded.gunPower, c.gunPower) << "from " << c.from << ", reloaded";
    }
}

TEST(InGameUIIncrementals, ArmourAndHealthReachTheCharacterAtOnce) {
    // The first purchases are free; a coin short of the second price.
    ShopScene shop({-1, -1, -1}, kPrices[1] - 1);
    shop.ui->BuyIncremental(1);
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(1), 1);
    EXPECT_FLOAT_EQ(shop.level.combat().armour, 1);
    // Effect templates are not numbered like shop ids: gun, armour and health (ids 0, 1, 2) use
    // templates 1, 2 and 0.
    EXPECT_EQ(shop.level.UpgradeEffectCopies(2), 1u);

    shop.ui->BuyIncremental(2);
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(2), 1);
    // Maximum health is 10 plus 2 per saved level, so one purchase gives 12. Current health has to
    // rise with it, not just the limit.
    EXPECT_FLOAT_EQ(shop.level.combat().characterMaxHealth, 12);
    EXPECT_FLOAT_EQ(shop.level.combat().characterHealth, 12);
    EXPECT_EQ(shop.level.UpgradeEffectCopies(0), 1u);
    EXPECT_EQ(shop.coins(), kPrices[1] - 1);
    // Armour and health now cost the second price; the gun is still free.
    EXPECT_FALSE(shop.entry(1).increnmentalButton->interactable());
    EXPECT_TRUE(shop.entry(0).increnmentalButton->interactable());
}

// Checks both sides of the price limit: coins equal to the price buy and leave 0, one coin less
// changes nothing.
TEST(InGameUIIncrementals, ExactCoinsBuyAndTooFewBuyNothing) {
    // Armour bought once already: the second price.
    ShopScene exact({-1, 1, -1}, kPrices[1]);
    EXPECT_TRUE(exact.entry(1).increnmentalButton->interactable());
    exact.ui->BuyIncremental(1);
    EXPECT_EQ(exact.coins(), 0);
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(1), 2);

    ShopScene poor({-1, 1, -1}, kPrices[1] - 1);
    // Called directly, past the disabled button, so the purchase itself has to refuse.
    poor.ui->BuyIncremental(1);
    EXPECT_EQ(poor.coins(), kPrices[1] - 1);
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(1), 1);
    // This one point comes from the saved level loaded with the scene, not from the refused press.
    EXPECT_FLOAT_EQ(poor.level.combat().armour, 1);
    EXPECT_TRUE(poor.level.UpgradeEffectCopies(2) == 0);
}

// A purchase at the top level used to take the price and raise nothing: a maxed entry shows MAX,
// takes no press and no coins, and its saved level stays 15.
TEST(InGameUIIncrementals, AMaxedUpgradeShowsMaxAndTakesNoCoins) {
    // Gun and armour start at the top level, health one below it, so the last paid step can be
    // checked in the same scene.
    ShopScene shop({15, 15, 14}, 1000);
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(shop.entry(id).levelText->text(), "Level 16");
        EXPECT_EQ(shop.entry(id).priceText->text(), "MAX");
        EXPECT_FALSE(shop.entry(id).increnmentalButton->interactable());
        EXPECT_TRUE(shop.entry(id).disableCover->activeSelf());
    }
    const float armour = shop.level.combat().armour;
    for (int i = 0; i < 7; ++i) {
        shop.ui->BuyIncremental(0);
        shop.ui->BuyIncremental(1);
    }
    EXPECT_EQ(shop.coins(), 1000);
    // Read from the raw key, so a stored 16 would show up here even if the normal read brought it
    // back into range.
    EXPECT_EQ(Prefs::GetInt("incremental1", -1), 15);
    EXPECT_EQ(Prefs::GetInt("incremental2", -1), 15);
    EXPECT_FLOAT_EQ(shop.level.combat().armour, armour);
    EXPECT_TRUE(shop.level.UpgradeEffectCopies(1) == 0);
    EXPECT_EQ(shop.ShownGunIcon(), 5);

    // The last purchase below the top pays its price and turns the entry to MAX.
    EXPECT_EQ(shop.entry(2).priceText->text(), std::to_string(kPrices[14]));
    shop.ui->BuyIncremental(2);
    EXPECT_EQ(shop.coins(), 1000 - kPrices[14]);
    EXPECT_EQ(SaveLoadManager::GetIncrementalLevel(2), 15);
    EXPECT_EQ(shop.entry(2).priceText->text(), "MAX");
    EXPECT_FALSE(shop.entry(2).increnmentalButton->interactable());
    EXPECT_EQ(shop.level.world.log().Count(LogLevel::Warning), 0) << shop.level.Problems();
}

TEST(InGameUIIncrementals, DamagedSavedLevelsReadInsideTheShopsTables) {
    // One value far above the range, one below it and one just past the top: they should read as
    // 15, 0 and 15.
    ShopScene shop({40, -3, 16}, 0);
    shop.level.world.ExpectLog(LogLevel::Warning, "'incremental1' holds 40, outside 0..15; using 15");
    shop.level.world.ExpectLog(LogLevel::Warning, "'incremental2' holds -3, outside 0..15; using 0");
    shop.level.world.ExpectLog(LogLevel::Warning, "'incremental3' holds 16, outside 0..15; using 15");
    EXPECT_EQ(shop.entry(0).levelText->text(), "Level 16");
    EXPECT_EQ(shop.entry(0).priceText->text(), "MAX");
    EXPECT_EQ(shop.ShownGunIcon(), 5);
    EXPECT_EQ(shop.entry(1).levelText->text(), "Level 1");
    EXPECT_EQ(shop.entry(2).levelText->text(), "Level 16");
    EXPECT_FLOAT_EQ(shop.level.combat().armour, 0);
    // Health uses the corrected level 15, not the stored 16, which gives 40.
    EXPECT_FLOAT_EQ(shop.level.combat().characterMaxHealth, 10 + 2 * 15);
    // One warning per damaged key, however often it is read afterwards.
    shop.ui->UpdateIncrementalUI();
    shop.ui->UpdateIncrementalUI();
    const auto& log = shop.level.world.log();
    EXPECT_EQ(log.Count(LogLevel::Warning), 3) << shop.level.Problems();
    EXPECT_TRUE(log.Contains("'incremental1' holds 40", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("'incremental2' holds -3", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("'incremental3' holds 16", LogLevel::Warning));
    // The corrected value has been written back over the damaged one, so later reads find a level
    // inside the range.
    EXPECT_EQ(Prefs::GetInt("incremental1", -1), 15);
    EXPECT_EQ(Prefs::GetInt("incremental2", -1), 0);
}

TEST(InGameUIIncrementals, ADamagedLevelNumberPlaysAsLevelOne) {
    // Created without opening the level, so that the damaged number can be stored before the scene
    // reads it.
    LevelTestScene level({}, false);
    level.world.ExpectLog(LogLevel::Warning, "'fakeLevel' holds 0, outside 1..3000000; using 1");
    Prefs::SetInt("fakeLevel", 0);
    level.Open(1);
    EXPECT_EQ(level.ui().levelText->text(), "1");
    EXPECT_EQ(level.world.analytics().events.at(0).level, 1);
    EXPECT_EQ(level.world.log().Count(LogLevel::Warning), 1) << level.Problems();
    EXPECT_TRUE(level.world.log().Contains("'fakeLevel' holds 0", LogLevel::Warning));
    // The ride asks the table for level 1 and ends normally.
    EXPECT_EQ(level.PlayRide(0), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(level.ui().allEnemy, 5);
    // The ride number rises only when the meter's end fill is done, several seconds after the
    // ride; ten seconds leave room for that.
    level.world.StepSeconds(10);
    EXPECT_EQ(SaveLoadManager::GetFakeLevel(), 2);
    EXPECT_EQ(level.world.log().Count(LogLevel::Warning), 1) << level.Problems();
}

// The panel object has to stay active after the "Close" trigger, so the animation has time to play
// before it is hidden.
TEST(InGameUIIncrementals, TheShopPanelOpensOnTheZoneAndClosesAFifthOfASecondAfterLeaving) {
    ShopScene shop;
    InGameUI& ui = *shop.ui;
    ui.OpenIncrementals();
    EXPECT_TRUE(ui.Incrementals->activeSelf());
    EXPECT_EQ(ui.IncrementalsAnim->TriggerCount("Open"), 1);
    ui.CloseIncrementals();
    EXPECT_EQ(ui.IncrementalsAnim->TriggerCount("Close"), 1);
    // The two steps stand on either side of 0.2 s: at 0.15 s the panel is still active, at 0.25 s
    // it is gone.
    shop.level.world.StepSeconds(0.15f);
    EXPECT_TRUE(ui.Incrementals->activeSelf());
    shop.level.world.StepSeconds(0.1f);
    EXPECT_FALSE(ui.Incrementals->activeSelf());
    ui.IncrementalsActivate(true);
    EXPECT_TRUE(ui.Incrementals->activeSelf());
}
