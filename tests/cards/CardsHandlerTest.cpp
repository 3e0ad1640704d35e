/*
 * Plays the card collection screen as a player would meet it: buying packs, tapping through the
 * reveal, raising the bought-card level, equipping, and starting from good and damaged saved
 * state. A test that needs saved state writes it before the first Step, because that step starts
 * the handler, which reads it. Results are checked on the handler, on its views and in the store,
 * and Rebuild makes the screen anew where a test asks what survives leaving it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "cards/CardSaveJson.h"
#include "cards/CardsTestScene.h"
#include "helpers/SerializedList.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "scenes/kit/Palette.h"

using Tavik::Cards::Card;
using Tavik::Cards::CardPtr;
using Tavik::Cards::CardsHandler;
using Tavik::Helpers::SerializedList;

namespace {

// Reads the store afresh instead of asking the handler, so a test sees what was really saved and
// not just what is in memory.
SerializedList<Card::SaveUnit> SavedLevels() {
    SerializedList<Card::SaveUnit> saved;
    saved.Load("ArmoryCardLevels");
    return saved;
}

// The total holds whichever cards a pack drew, so tests can check it without knowing the draw.
int SavedCopies() {
    int total = 0;
    const auto saved = SavedLevels();
    for (int i = 0; i < saved.Count(); ++i) total += saved[i].count;
    return total;
}

// One card id per slot in slot order, with -1 for an empty slot.
std::vector<int> SavedEquips() {
    SerializedList<int> saved;
    saved.Load("ArmoryEquippedCards");
    return *saved.list;
}

// The same sum as SavedCopies, but over the cards in memory; after a Rebuild it shows what the
// handler loaded.
int TotalCopies(const CardsHandler& h) {
    int total = 0;
    for (const CardPtr& c : h.cards->cards) total += c->CardCount();
    return total;
}

// Gives copies without a purchase, so nothing is paid or counted as bought. The event is raised
// here to make the views follow.
void Own(CardsHandler& h, int id, int copies) {
    h.GetCard(id)->AddCard(copies);
    h.OnCardChanged.Invoke();
}

}  // namespace

TEST(CardsHandler, FreshStoreShowsALockedCollectionEmptySlotsAndUnaffordablePacks) {
    CardsTestScene s;
    s.world.Step();
    CardsHandler& h = *s.handler;
    ASSERT_EQ(h.spawnedCards.size(), 25u);
    for (const CardPtr& c : h.cards->cards) EXPECT_TRUE(c->IsLocked());
    for (const auto& slot : h.equipSlots) EXPECT_TRUE(slot.IsEmpty());
    EXPECT_EQ(h.levelText->text(), "Level 1");
    EXPECT_EQ(h.boughtCardCounterText->text(), "0/50");
    EXPECT_EQ(h.priceText1->text(), "50");
    EXPECT_FALSE(h.purchaseButton1->interactable());
    EXPECT_TRUE(h.purchaseCover2->activeSelf());
    EXPECT_FALSE(engine::Prefs::HasKey("ArmoryCardLevels"));  // nothing written by merely opening
    // 60 pays for the single card at 50 but not for the pack of ten, which costs 450.
    s.GiveDiamonds(60);
    EXPECT_TRUE(h.purchaseButton1->interactable());
    EXPECT_FALSE(h.purchaseButton2->interactable());
}

TEST(CardsHandler, ReleasesItsLedgerListenerWhenDestroyedWhileTheLedgerStays) {
    CardsTestScene s;
    game::CurrenciesHandler::Currency* diamonds = s.ledger->Find(game::CurrencyTypes::Diamond);
    ASSERT_NE(diamonds, nullptr);
    // Taken before the first Step, while the handler has not started. Listeners that others may
    // have added are part of this number, so the checks look at the difference.
    const int before = diamonds->OnChanged.listenerCount();
    s.world.Step(2);  // the handler starts, then the card views it made
    EXPECT_EQ(diamonds->OnChanged.listenerCount(), before + 1) << "the handler listens for the pack price";
    engine::Destroy(&s.handler->gameObject());
    s.world.Step();
    EXPECT_EQ(diamonds->OnChanged.listenerCount(), before);
    s.GiveDiamonds(100);  // must not reach the destroyed handler
}

TEST(CardsHandler, APurchaseIsSavedAtOnceAndSurvivesLeavingDuringTheReveal) {
    CardsTestScene s;
    s.world.Step();
    s.GiveDiamonds(500);
    // 500 - 450 leaves the 50 diamonds expected in the store.
    s.handler->Purchase(1);  // ten cards
    // Before the reveal has shown a single card: paid, drawn and counted in the store.
    EXPECT_EQ(game::SaveLoadManager::GetCurrency("Diamond"), 50);
    // No Step has run since the purchase, so these numbers can only come from a save made inside
    // Purchase itself.
    EXPECT_EQ(SavedCopies(), 10);
    EXPECT_EQ(game::SaveLoadManager::GetCardCounter("ArmoryBoughtCards"), (game::SaveLoadManager::CardCounter{10, 0}));
    EXPECT_TRUE(s.handler->boughtCardPanelActive);
    // Kept card by card, since equal totals would not show that a copy had moved from one card to
    // another.
    const auto before = SavedLevels();

    s.world.Step(2);
    s.Rebuild();  // the player leaves the screen mid-reveal
    EXPECT_EQ(TotalCopies(*s.handler), 10);
    EXPECT_EQ(s.handler->boughtCardCounter, 10);
    EXPECT_EQ(s.ledger->GetAmount(game::CurrencyTypes::Diamond), 50);
    const auto after = SavedLevels();
    for (int i = 0; i < before.Count(); ++i) EXPECT_EQ(after[i], before[i]) << "card " << i;
    EXPECT_EQ(s.handler->boughtCardCounterText->text(), "10/50");
}

TEST(CardsHandler, PacksWaitWhileARevealIsOnScreen) {
    CardsTestScene s;
    s.world.Step();
    s.GiveDiamonds(1000);
    // The single card takes 50 of the 1000. The refused second pack must leave both the 950 and
    // the counter of 1 alone.
    s.handler->Purchase(0);
    EXPECT_FALSE(s.handler->purchaseButton1->interactable());
    EXPECT_FALSE(s.handler->purchaseButton2->interactable());
    s.handler->Purchase(1);  // refused: a reveal is running
    EXPECT_EQ(s.ledger->GetAmount(game::CurrencyTypes::Diamond), 950);
    EXPECT_EQ(s.handler->boughtCardCounter, 1);

    ASSERT_TRUE(s.TapThroughReveal());
    EXPECT_FALSE(s.handler->purchaseButton1->interactable());  // the summary is on screen
    s.handler->CloseBoughtCardPanel();
    // 0.1 s falls within the closing and 0.4 s in all lies past it. The packs must come back with
    // the panel gone, not at the call that closes it.
    s.world.StepSeconds(0.1f);
    EXPECT_FALSE(s.handler->purchaseButton1->interactable());  // still closing
    s.world.StepSeconds(0.3f);
    EXPECT_FALSE(s.handler->boughtCardPanel->activeSelf());
    EXPECT_TRUE(s.handler->purchaseButton1->interactable());
    EXPECT_TRUE(s.handler->purchaseButton2->interactable());
}

TEST(CardsHandler, RevealRunsTheCounterUpAndTheLevelRisesOnce) {
    CardsTestScene s;
    engine::TestWorld* world = &s.world;
    // Five short of the 50 that the first level needs. Ten cards make 55, which is saved as 5
    // toward the next level, with the stored level at 1.
    game::SaveLoadManager::SetCardCounter("ArmoryBoughtCards", 45, 0);
    s.world.Step();
    CardsHandler& h = *s.handler;
    EXPECT_EQ(h.boughtCardCounterText->text(), "45/50");
    h.BuyCards(10);
    EXPECT_EQ(game::SaveLoadManager::GetCardCounter("ArmoryBoughtCards"), (game::SaveLoadManager::CardCounter{5, 1}));

    // One card at a time: the counter shows each card's place before the player taps on.
    std::vector<std::string> shown;
    // Keeps a text only if it has the counter's " / " and differs from the last one kept. However
    // often it is called, ten cards give ten entries, from "46 / 50" to "55 / 50".
    auto record = [&] {
        const std::string& text = h.boughtCardPanelText->text();
        if (text.find(" / ") != std::string::npos && (shown.empty() || shown.back() != text)) shown.push_back(text);
    };
    world->StepSeconds(0.2f);
    // The first card is recorded before any tap could move the reveal on.
    record();
    ASSERT_TRUE(s.TapThroughReveal(record));
    ASSERT_EQ(h.boughtCardHolder->childCount(), 10);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), "46 / 50");
    // The reveal goes on counting against the old need, so it ends at 55 of 50 while the slider is
    // held at full.
    EXPECT_EQ(h.boughtCardPanelText->text(), "55 / 50");
    EXPECT_FLOAT_EQ(h.boughtCardPanelSlider->value(), 1.0f);
    EXPECT_TRUE(h.boughtCardPanelLevelUpFx->isPlaying());
    EXPECT_TRUE(h.boughtCardButton->activeSelf());
    EXPECT_EQ(h.levelText->text(), "Level 1");  // the screen catches up when the panel closes

    h.CloseBoughtCardPanel();
    // Once the panel has closed, the screen shows the saved state: level 2, and the 5 cards left
    // over against a need of 100.
    world->StepSeconds(0.4f);
    EXPECT_EQ(h.levelText->text(), "Level 2");
    EXPECT_EQ(h.boughtCardCounterText->text(), "5/100");
    game::InfoPanel* info = game::InfoPanel::GetInstance();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->panel->activeSelf());
    EXPECT_EQ(info->levelFromText->text(), "Level 1");
    EXPECT_EQ(info->levelToText->text(), "Level 2");
}

// A pack is opened card by card: each comes up large with its rarity in the rarity's colour and
// its place in the pack, and stays until the player taps (the large card too, which does not open
// the card panel); SKIP sends the rest to the summary at once, and only then is COLLECT offered.
TEST(CardsHandler, ARevealShowsEachCardLargeUntilATapAndSkipSendsTheRestToTheSummary) {
    CardsTestScene s;
    s.world.Step();
    CardsHandler& h = *s.handler;
    int announced = 0;
    // Counts the cards that were announced one by one, which tells a card shown large from one
    // that was skipped.
    h.OnCardRevealed.AddListener([&announced](int, int) { ++announced; });
    // Exactly the price of the ten-card pack.
    s.GiveDiamonds(450);
    h.Purchase(1);  // ten cards
    Tavik::Cards::CardRevealStage& stage = *h.revealStage;
    // Checks the whole reveal for the card at a place counted from 1. A failed ASSERT leaves only
    // this lambda and not the test, so each message names the place it belongs to.
    auto expectOnShow = [&](int place) {
        const std::string where = "card " + std::to_string(place);
        ASSERT_TRUE(stage.waiting()) << where;
        ASSERT_TRUE(stage.root->activeInHierarchy()) << where;
        // The summary fills along with the reveal: at place 3 it holds three cards, so none of
        // those still to come can be seen early.
        ASSERT_EQ(h.boughtCardHolder->childCount(), place) << where;
        const CardPtr& card = stage.card->card();
        ASSERT_TRUE(card) << where;
        // The large card and the newest one in the summary are separate views and must show the
        // same card. Places count from 1 and children from 0, hence place - 1.
        EXPECT_TRUE(Card::Same(card.get(), h.boughtCardHolder->GetChild(place - 1)
                                               ->GetComponent<Tavik::Cards::CardBehaviour>()
                                               ->card()
                                               .get()))
            << where;
        std::string rarity = Tavik::Cards::RarityName(card->Rarity());
        // The cast matters because toupper is undefined for negative values, which a plain char
        // can have.
        for (char& c : rarity) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(stage.rarityText->text(), rarity) << where;
        const engine::Color color = game::scenes::Palette::rarity[Tavik::Cards::ToIndex(card->Rarity())];
        EXPECT_EQ(stage.rarityText->color.r, color.r) << where;
        EXPECT_EQ(stage.rarityText->color.b, color.b) << where;
        EXPECT_EQ(stage.placeText->text(), std::to_string(place) + " / 10") << where;
        EXPECT_EQ(h.boughtCardPanelText->text(), std::to_string(place) + " / 50") << where;
        EXPECT_TRUE(stage.skipButton->activeInHierarchy()) << where;
        EXPECT_FALSE(h.boughtCardButton->activeSelf()) << where;
    };

    s.world.StepSeconds(0.3f);
    expectOnShow(1);
    EXPECT_TRUE(stage.card->showsNewBadge());  // nothing was owned before this pack
    s.world.StepSeconds(3.0f);  // the reveal waits for the player
    expectOnShow(1);

    // Tapping the stage moves on by exactly one card, from place 1 to place 2.
    s.Tap(stage.transform());
    expectOnShow(2);
    s.Tap(stage.card->transform());  // the large card itself goes on too
    EXPECT_FALSE(s.panel().IsActive());
    expectOnShow(3);
    EXPECT_EQ(announced, 3);

    // Three cards have been shown by now; the other seven go to the summary together, which brings
    // it to ten children.
    s.Tap(stage.skipButton->transform());
    EXPECT_FALSE(stage.root->activeInHierarchy());
    EXPECT_EQ(h.boughtCardHolder->childCount(), 10);
    EXPECT_EQ(h.boughtCardPanelText->text(), "10 / 50");
    // Ten bought cards out of the 50 needed fill a fifth of the bar.
    EXPECT_FLOAT_EQ(h.boughtCardPanelSlider->value(), 10.0f / 50.0f);
    EXPECT_TRUE(h.boughtCardButton->activeInHierarchy());
    EXPECT_EQ(announced, 3);  // the skipped cards land together, without a sound each

    // Tapped like a player would, so the button has to be reachable on screen and not just active.
    s.Tap(h.boughtCardButton->transform());
    s.world.StepSeconds(0.4f);
    EXPECT_FALSE(h.boughtCardPanel->activeSelf());
    EXPECT_EQ(TotalCopies(h), 10);
    EXPECT_EQ(h.boughtCardCounterText->text(), "10/50");
}

TEST(CardsHandler, ASinglePackThatCompletesTheLevelFillsTheBar) {
    CardsTestScene s;
    // The exact boundary: 49 + 1 = 50 fills the bar and plays the level-up effect, although the
    // count goes just up to the need and not beyond it.
    game::SaveLoadManager::SetCardCounter("ArmoryBoughtCards", 49, 0);
    s.world.Step();
    s.handler->BuyCards(1);
    s.world.StepSeconds(0.3f);
    EXPECT_EQ(s.handler->boughtCardPanelText->text(), "50 / 50");
    EXPECT_FLOAT_EQ(s.handler->boughtCardPanelSlider->value(), 1.0f);
    EXPECT_TRUE(s.handler->boughtCardPanelLevelUpFx->isPlaying());
}

TEST(CardsHandler, TheTopBoughtCardLevelShowsMaxAndStaysThere) {
    CardsTestScene s;
    // Stored level 11 is the top one and needs 10000. 9995 + 10 would pass that, yet the level has
    // to stay at 11.
    game::SaveLoadManager::SetCardCounter("ArmoryBoughtCards", 9995, 11);
    s.world.Step();
    EXPECT_EQ(s.handler->levelText->text(), "Level MAX");
    EXPECT_EQ(s.handler->boughtCardCounterText->text(), "");
    s.handler->BuyCards(10);
    EXPECT_EQ(s.handler->boughtCardLevel, 11);
    EXPECT_EQ(s.handler->GetNeededCardCount(), 10000);
}

TEST(CardsHandler, EquipChoicePutsTheCardInTheTappedSlotAndPersists) {
    CardsTestScene s;
    s.world.Step();
    CardsHandler& h = *s.handler;
    // Cards 3 and 7 are owned from here on, so both can be equipped.
    Own(h, 3, 1);
    Own(h, 7, 1);
    h.EquipItem(h.GetCard(3));
    EXPECT_TRUE(CardsHandler::IsEquipping);
    // During the choice the collection gives way to the card being equipped. At level number 1
    // only slot 0 is open, so it alone shakes.
    EXPECT_FALSE(h.spawnedCardHolderOnUI->gameObject().activeSelf());
    EXPECT_TRUE(h.equippingCardHolder->activeSelf());
    EXPECT_TRUE(h.equipSlots[0].isShaking());
    EXPECT_FALSE(h.equipSlots[1].isShaking());  // locked slots do not shake

    h.EquippedItemSlot(1);  // locked: the choice stays open
    s.world.Step(2);
    EXPECT_TRUE(CardsHandler::IsEquipping);
    h.EquippedItemSlot(0);
    s.world.Step(2);
    EXPECT_FALSE(CardsHandler::IsEquipping);
    EXPECT_EQ(h.equipSlots[0].CardID(), 3);
    EXPECT_TRUE(h.GetCard(3)->IsEquipped);
    EXPECT_EQ(h.equipSlots[0].levelText->text(), "Level 1");
    EXPECT_TRUE(h.spawnedCardHolderOnUI->gameObject().activeSelf());
    EXPECT_FALSE(h.equippingCardHolder->activeSelf());
    // The choice is saved by card id as soon as it is made, with the three slots left empty as -1.
    EXPECT_EQ(SavedEquips(), (std::vector<int>{3, -1, -1, -1}));

    // A second card into the same slot frees the first.
    h.EquipItem(h.GetCard(7));
    h.EquippedItemSlot(0);
    s.world.Step(2);
    EXPECT_EQ(h.equipSlots[0].CardID(), 7);
    EXPECT_FALSE(h.GetCard(3)->IsEquipped);

    // After the restart slot 0 must come back from the store, together with the flag on the card
    // itself.
    s.Rebuild();
    EXPECT_EQ(s.handler->equipSlots[0].CardID(), 7);
    EXPECT_TRUE(s.handler->GetCard(7)->IsEquipped);
    EXPECT_EQ(s.handler->GetEquippedCards()[0]->Name(), s.handler->GetCard(7)->Name());
    // Empty slots stay in the list as null, so an index into it is still the slot number.
    EXPECT_EQ(s.handler->GetEquippedCards()[1], nullptr);
}

TEST(CardsHandler, CancellingTheChoiceLeavesTheSlotsAsTheyWere) {
    CardsTestScene s;
    s.world.Step();
    CardsHandler& h = *s.handler;
    Own(h, 2, 1);
    h.EquipItem(h.GetCard(2));
    // Ends the choice without picking a slot; the card must not keep a half-made equip and the
    // collection has to come back.
    h.InterruptEquipping();
    s.world.Step(2);
    EXPECT_TRUE(h.equipSlots[0].IsEmpty());
    EXPECT_FALSE(h.GetCard(2)->IsEquipped);
    EXPECT_TRUE(h.spawnedCardHolderOnUI->gameObject().activeSelf());
    // Card 2 is owned and slot 0 is open and empty, the state in which the player can be reminded
    // to equip something.
    EXPECT_TRUE(h.IsRemindable());
    h.TriggerSlotRemind();
    EXPECT_EQ(h.equipSlots[0].anim->TriggerCount("reminder"), 1);
}

TEST(CardsHandler, SlotsUnlockByTheLevelNumberAndTheirHintNamesIt) {
    // Locks per slot at each level number. The step from 7 to 8 pins the last slot to exactly 8,
    // locked just before it and open on it.
    const struct {
        int levelNumber;
        bool locked[4];
    } cases[] = {
        {1, {false, true, true, true}},
        {3, {false, false, true, true}},
        {7, {false, false, false, true}},
        {8, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        CardsTestScene s;
        while (game::SaveLoadManager::GetFakeLevel() < c.levelNumber) game::SaveLoadManager::IncreaseFakeLevel();
        // The level number has been raised by now, so the slots are locked or opened for it as the
        // handler starts.
        s.world.Step();
        for (int i = 0; i < 4; ++i) {
            const auto& slot = s.handler->equipSlots[static_cast<std::size_t>(i)];
            EXPECT_EQ(slot.IsLocked(), c.locked[i]) << "level " << c.levelNumber << " slot " << i;
            EXPECT_EQ(slot.lockCover->activeSelf(), c.locked[i]);
            EXPECT_EQ(slot.lockedText->text(), "Unlocks at " + std::to_string(slot.unlockStage));
        }
        // Slot 0 is open in each case and nothing has been equipped, so there is room at every one
        // of these levels.
        EXPECT_TRUE(s.handler->IsThereSpace());
    }
}

// Damaged or foreign saved state: a clear line in the log, a safe state, nothing else lost.
TEST(CardsHandler, BadSavedStateIsLoggedAndReadSafely) {
    // Cards 0 and 1 are owned, with card 1 at level 1; the cases with bad equips reuse this list
    // to show that it survives.
    const std::string owned = R"({"list":[{"id":0,"count":1,"level":0},{"id":1,"count":2,"level":1}]})";
    // Damage to one list must not spoil the other: with bad equips card 1 keeps its level 1, while
    // a level list that cannot be read gives level 0. A card saved in two slots stays in the
    // first, and a level of 40 is cut to 14.
    const struct {
        const char* name;
        std::string levels;
        std::string equipped;
        const char* logged;
        int slot0;  // expected card in slot 0
        int card1Level;
    } cases[] = {
        {"damaged levels", "{\"list\":[{\"id\":0,", R"({"list":[-1,-1,-1,-1]})", "cannot be read", -1, 0},
        {"wrong record", R"({"list":[{"id":"x"}]})", R"({"list":[-1]})", "do not fit", -1, 0},
        {"damaged equips", owned, "not json", "cannot be read", -1, 1},
        {"unknown id", owned, R"({"list":[99,-1,-1,-1]})", "is not in the database", -1, 1},
        {"not owned", owned, R"({"list":[5,-1,-1,-1]})", "is not owned", -1, 1},
        {"twice", owned, R"({"list":[1,1,-1,-1]})", "already in another slot", 1, 1},
        {"level too high", R"({"list":[{"id":0,"count":1,"level":0},{"id":1,"count":0,"level":40}]})",
         R"({"list":[1]})", "capping it", 1, 14},
    };
    for (const auto& c : cases) {
        CardsTestScene s;
        // Declares the warning in advance, because the test world reports an undeclared one as a
        // failure of the test.
        s.world.ExpectLog(engine::LogLevel::Warning, c.logged);
        while (game::SaveLoadManager::GetFakeLevel() < 8) game::SaveLoadManager::IncreaseFakeLevel();  // all open
        // Written as raw text, since going through the list type could not produce broken JSON.
        engine::Prefs::SetString("ArmoryCardLevels", c.levels);
        engine::Prefs::SetString("ArmoryEquippedCards", c.equipped);
        // A value that has nothing to do with the cards and must come through the bad load
        // untouched.
        game::SaveLoadManager::SetCurrency("Diamond", 123);
        s.world.Step();
        EXPECT_TRUE(s.world.log().Contains(c.logged, engine::LogLevel::Warning)) << c.name;
        EXPECT_EQ(s.handler->equipSlots[0].CardID(), c.slot0) << c.name;
        EXPECT_EQ(s.handler->GetCard(1)->Level(), c.card1Level) << c.name;
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(s.handler->equipSlots[static_cast<std::size_t>(i)].IsEmpty()) << c.name;
        EXPECT_EQ(game::SaveLoadManager::GetCurrency("Diamond"), 123) << c.name;
        EXPECT_EQ(s.handler->spawnedCards.size(), 25u) << c.name;
    }
}

TEST(CardsHandler, EquippedCardsAskedForBeforeItsStartAreTheSavedOnes) {
    CardsTestScene s;
    engine::Prefs::SetString("ArmoryCardLevels",
                             R"({"list":[{"id":0,"count":0,"level":0},{"id":1,"count":1,"level":0}]})");
    engine::Prefs::SetString("ArmoryEquippedCards", R"({"list":[1,-1,-1,-1]})");
    // Another component's Start may run first in the frame; it must not see empty slots.
    const std::vector<CardPtr> equipped = s.handler->GetEquippedCards();
    // No Step has run yet, so the handler must have loaded its saved state for this call. All four
    // slots are reported, with null for the empty ones.
    ASSERT_EQ(equipped.size(), 4u);
    ASSERT_NE(equipped[0], nullptr);
    EXPECT_EQ(equipped[0]->ID(), 1);
    EXPECT_EQ(equipped[1], nullptr);
    s.world.Step(2);  // the handler's own Start does not build the collection twice
    // A second build would have left 50 tiles here.
    EXPECT_EQ(s.handler->spawnedCardHolderOnUI->childCount(), 25);
    EXPECT_EQ(s.handler->equipSlots[0].CardID(), 1);
}

TEST(CardsHandler, SwitchingTheHandlerOffEndsAnOpenChoiceAndRevealCleanly) {
    CardsTestScene s;
    s.world.Step();
    CardsHandler& h = *s.handler;
    // This copy and the one bought below make the two that must be in the store at the end.
    Own(h, 0, 1);
    h.EquipItem(h.GetCard(0));
    // Bought with the choice still open, so switching off has to end both at once.
    h.BuyCards(1);
    // IsEquipping is static, so it does not go away with this object and has to be cleared when
    // the handler is switched off.
    h.gameObject().SetActive(false);
    EXPECT_FALSE(CardsHandler::IsEquipping);  // the card panel would otherwise never open again
    EXPECT_FALSE(h.IsRevealing());
    EXPECT_FALSE(h.boughtCardPanel->activeSelf());
    EXPECT_EQ(SavedCopies(), 2);  // the granted card was saved before the reveal ended
}

// A save may hold a card in a slot the player has not reached (an edited save, or a level
// number that went back): such a slot is emptied at load with a warning, the others keep theirs.
TEST(CardsHandler, SavedEquipsInLockedSlotsAreUnequippedAtLoad) {
    // The number of warnings equals the number of locked slots, since the save fills all four:
    // three at level number 1, two at 3 and none at 8.
    const struct {
        int levelNumber;
        std::vector<int> slots;  // card in each slot after the load (-1 empty)
        int warnings;
    } cases[] = {
        {1, {0, -1, -1, -1}, 3},
        {3, {0, 1, -1, -1}, 2},
        {8, {0, 1, 2, 3}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.levelNumber));
        CardsTestScene s;
        // Declared only where a warning is due, because an expected line that never comes fails
        // the test too.
        if (c.warnings > 0) s.world.ExpectLog(engine::LogLevel::Warning, "is in a locked slot (unequipped)");
        while (game::SaveLoadManager::GetFakeLevel() < c.levelNumber) game::SaveLoadManager::IncreaseFakeLevel();
        engine::Prefs::SetString(
            "ArmoryCardLevels",
            R"({"list":[{"id":0,"count":1,"level":0},{"id":1,"count":1,"level":0},{"id":2,"count":1,"level":0},{"id":3,"count":1,"level":0}]})");
        // Card i sits in slot i, which the check at the end of the loop relies on.
        engine::Prefs::SetString("ArmoryEquippedCards", R"({"list":[0,1,2,3]})");
        s.world.Step();
        std::vector<int> held;
        for (const auto& slot : s.handler->equipSlots) held.push_back(slot.CardID());
        EXPECT_EQ(held, c.slots);
        // Counts the lines instead of just looking for one, so each locked slot has to be reported
        // exactly once.
        int lockedWarnings = 0;
        for (const auto& e : s.world.log().entries)
            lockedWarnings +=
                e.level == engine::LogLevel::Warning && e.message.find("locked slot") != std::string::npos;
        EXPECT_EQ(lockedWarnings, c.warnings);
        // An empty slot i means that card i was taken out at load, so its own flag must have been
        // cleared with it.
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (held[i] == -1) {
                EXPECT_FALSE(s.handler->GetCard(static_cast<int>(i))->IsEquipped);
            }
        }
    }
}

// Counts from a damaged save sit at the top of int: they are clamped at load, and the next
// purchase saturates instead of wrapping (which lost the card on the next load).
TEST(CardsHandler, AbsurdSavedCountsAreClampedAndThePurchaseAfterThemSaturates) {
    // The first case puts the values at the largest int, where adding even 1 would overflow. The
    // second lies one above the cap of 1000000, where a wrong comparison would show.
    const struct {
        const char* what;
        std::string levels;
        int counter;
        int level;
    } cases[] = {
        {"counts at the top of int",
         R"({"list":[{"id":0,"count":2147483647,"level":0},{"id":1,"count":2147483647,"level":2147483647}]})",
         2147483647, 2147483647},
        {"counts just past the cap",
         R"({"list":[{"id":0,"count":1000001,"level":0},{"id":1,"count":1000001,"level":0}]})", 1000001, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CardsTestScene s;
        s.world.ExpectLog(engine::LogLevel::Warning, "reading them within 0..1000000");
        s.world.ExpectLog(engine::LogLevel::Warning, "the saved bought-card counter");
        // Only the first case has a level above the cap; in the second this warning would be
        // expected in vain.
        if (c.level > 14) s.world.ExpectLog(engine::LogLevel::Warning, "beyond its rarity's cap 14; capping it");
        engine::Prefs::SetString("ArmoryCardLevels", c.levels);
        game::SaveLoadManager::SetCardCounter("ArmoryBoughtCards", c.counter, c.level);
        s.world.Step();
        CardsHandler& h = *s.handler;
        // Both cards are cut to the cap at load, before anything is added.
        EXPECT_EQ(h.GetCard(0)->CardCount(), Card::kMaxCardCount);
        EXPECT_EQ(h.GetCard(1)->CardCount(), Card::kMaxCardCount);
        EXPECT_LE(h.boughtCardCounter, Card::kMaxCardCount);
        EXPECT_LE(h.boughtCardLevel, 12);
        EXPECT_TRUE(s.world.log().Contains("reading them within 0..1000000", engine::LogLevel::Warning));
        EXPECT_TRUE(s.world.log().Contains("bought-card counter", engine::LogLevel::Warning));
        // Card 0 is at the cap already, so 3000 more copies must change nothing.
        for (int i = 0; i < 3; ++i) h.GetCard(0)->AddCard(1000);
        h.BuyCards(10);
        EXPECT_EQ(h.GetCard(0)->CardCount(), Card::kMaxCardCount);
        // A negative counter here would mean that the addition had wrapped around.
        EXPECT_GE(h.boughtCardCounter, 0);
        s.world.StepSeconds(1.0f);
        // What was saved reads back the same: nothing wrapped into a negative count.
        SerializedList<Card::SaveUnit> saved;
        saved.Load("ArmoryCardLevels");
        // Stops the test before the list is indexed if fewer than two cards were saved.
        ASSERT_GE(saved.Count(), 2);
        EXPECT_EQ(saved[0].count, Card::kMaxCardCount);
        EXPECT_GE(game::SaveLoadManager::GetCardCounter("ArmoryBoughtCards").count, 0);
    }
}

// An unreadable card list used to be overwritten for good by the next purchase.
TEST(CardsHandler, ADamagedCardListIsKeptAsideBeforeTheNextPurchaseOverwritesIt) {
    CardsTestScene s;
    s.world.ExpectLog(engine::LogLevel::Warning, "kept as 'ArmoryCardLevels.damaged'");
    // Cut off inside the second record. The first one is complete, but the text as a whole is not
    // valid JSON.
    const std::string damaged = R"({"list":[{"id":0,"count":3,"level":1},{"id":1,"count":)";
    engine::Prefs::SetString("ArmoryCardLevels", damaged);
    s.world.Step();
    EXPECT_TRUE(s.world.log().Contains("kept as 'ArmoryCardLevels.damaged'", engine::LogLevel::Warning));
    s.handler->BuyCards(1);
    // The purchase has written a new list under the usual key, while the copy must still hold the
    // damaged text unchanged.
    EXPECT_NE(engine::Prefs::GetString("ArmoryCardLevels"), damaged);
    EXPECT_EQ(engine::Prefs::GetString("ArmoryCardLevels.damaged"), damaged);
}
