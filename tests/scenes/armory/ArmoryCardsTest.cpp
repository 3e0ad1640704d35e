/*
 * These tests build the Armory's cards page in a test world and act on it as a player would,
 * tapping at the screen position of an element and stepping frames until the result shows. One
 * buys a card, reveals it, equips it and rebuilds the scene to check what was kept; the others
 * check a locked slot and the pictures on the two pack buttons. The fixture's `handler` is the way
 * in to the page's buttons, slots and tiles. The scene owns it, so each build looks it up afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/CardBehaviour.h"
#include "cards/CardPanel.h"
#include "cards/CardRevealStage.h"
#include "cards/CardsHandler.h"
#include "currencies/CurrenciesHandler.h"
#include "level/InfoPanel.h"
#include "level/SaveLoadManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/armory/ArmoryCards.h"
#include "scenes/armory/ArmoryLayout.h"
#include "scenes/armory/ArmoryTabs.h"

using Tavik::Cards::CardPanel;
using Tavik::Cards::CardsHandler;

namespace {

// The real Armory frame with the cards page built into it and its tab selected; driven only
// by taps through the event system.
struct Armory {
    engine::TestWorld world;
    CardsHandler* handler = nullptr;

    Armory() {
        // The flag is static and outlives a world, so a test that ended while equipping would
        // otherwise hand that mode to the next one.
        CardsHandler::IsEquipping = false;
        Build();
    }

    void Build() {
        engine::Scene& scene = world.scene();
        scene.BeginBuild();
        game::scenes::ArmoryLayout layout = game::scenes::BuildArmoryFrame(scene);
        game::scenes::BuildCardsScreen(*layout.cardsPage, *layout.overlay);
        layout.tabs->selected = 1;
        scene.EndBuild();
        handler = scene.FindObjectOfType<CardsHandler>();
        world.Step(2);
    }

    // Stands in for a restart: the scene's objects go but the world stays, so the new page can
    // show earlier purchases only by loading them. Pointers and references into the old scene must
    // not be used afterwards; `handler` is set again by Build.
    void Rebuild() {
        for (engine::GameObject* root : world.scene().GetRootGameObjects()) world.scene().Destroy(*root);
        world.Step();
        CardsHandler::IsEquipping = false;
        Build();
    }

    // Taps the centre of the target's rectangle as it stands now, so whatever lies on top there
    // takes the press. Scrolling and layout must have settled first. The default runs 5 frames. A
    // failed ASSERT leaves only this helper, and the test carries on without the tap.
    void Tap(const engine::Component& target, int settleFrames = 3) {
        const auto* rt = target.GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr);
        world.input().Tap(rt->ScreenRect().center());
        world.Step(2 + settleFrames);
    }
};

}  // namespace

TEST(ArmoryCards, BuyRevealOpenAndEquipByTapsAndFindItAllAfterARestart) {
    Armory a;
    CardsHandler& h = *a.handler;
    // Enough for two packs at 50 each: after the first purchase 50 remain, so the second tap below
    // could pay, and a counter still at 1 shows that the tap itself was stopped.
    game::CurrenciesHandler::GetInstance()->UpdateCurrency(100, game::CurrencyTypes::Diamond, false, false);
    a.world.Step();

    a.Tap(*h.purchaseButton1);
    ASSERT_TRUE(h.boughtCardPanel->activeSelf());
    EXPECT_EQ(game::CurrenciesHandler::GetInstance()->GetAmount(game::CurrencyTypes::Diamond), 50);
    a.Tap(*h.purchaseButton1);  // under the reveal, and off: nothing is bought
    EXPECT_EQ(h.boughtCardCounter, 1);

    // The card comes up large on its own; a tap on it goes on to the summary and COLLECT.
    a.world.StepSeconds(0.3f);
    ASSERT_TRUE(h.revealStage->waiting());
    EXPECT_FALSE(h.boughtCardButton->activeSelf());
    a.Tap(*h.revealStage);
    ASSERT_TRUE(h.boughtCardButton->activeSelf());
    ASSERT_EQ(h.boughtCardHolder->childCount(), 1);
    a.Tap(h.boughtCardButton->transform(), 30);
    EXPECT_FALSE(h.boughtCardPanel->activeSelf());

    // One card was drawn on a fresh store, so the single unlocked card is the one bought. Its ID
    // is also its index in `spawnedCards`; -1 means none was found.
    int owned = -1;
    for (const auto& c : h.cards->cards)
        if (!c->IsLocked()) owned = c->ID();
    ASSERT_GE(owned, 0);
    Tavik::Cards::CardBehaviour& tile = *h.spawnedCards[static_cast<std::size_t>(owned)];
    EXPECT_FALSE(tile.lockCover->activeSelf());
    EXPECT_EQ(tile.upgradeText->text(), "1/2");

    // Scroll the tile into view, then open it.
    h.OnCardPurchased(owned);
    // The scroll has to take effect before Tap reads the tile's rectangle.
    a.world.Step(2);
    a.Tap(tile);
    CardPanel& panel = *CardPanel::GetInstance();
    ASSERT_TRUE(panel.IsActive());
    EXPECT_EQ(panel.nameText->text(), h.GetCard(owned)->Name());
    a.Tap(*panel.equipButton);
    EXPECT_TRUE(CardsHandler::IsEquipping);
    a.world.StepSeconds(0.2f);
    EXPECT_FALSE(panel.frame->activeSelf());

    // The slot's Button sits on the parent of its lock cover, hence the step up.
    engine::Button* slot0 = h.equipSlots[0].lockCover->transform().parent()->GetComponent<engine::Button>();
    a.Tap(*slot0);
    EXPECT_FALSE(CardsHandler::IsEquipping);
    EXPECT_EQ(h.equipSlots[0].CardID(), owned);
    EXPECT_TRUE(tile.equippedCover->activeSelf());

    a.Rebuild();
    // `h`, `tile`, `panel` and `slot0` belong to the destroyed scene; only the plain number
    // `owned` carries over.
    CardsHandler& again = *a.handler;
    EXPECT_EQ(again.equipSlots[0].CardID(), owned);
    EXPECT_EQ(again.boughtCardCounterText->text(), "1/50");
    EXPECT_FALSE(again.spawnedCards[static_cast<std::size_t>(owned)]->lockCover->activeSelf());
    EXPECT_EQ(game::CurrenciesHandler::GetInstance()->GetAmount(game::CurrencyTypes::Diamond), 50);

    // The equipped slot opens its card's panel; Unequip empties it.
    a.Tap(*again.equipSlots[0].lockCover->transform().parent()->GetComponent<engine::Button>());
    ASSERT_TRUE(CardPanel::GetInstance()->IsActive());
    a.Tap(CardPanel::GetInstance()->unequipButton->transform());
    EXPECT_TRUE(again.equipSlots[0].IsEmpty());
    EXPECT_FALSE(again.GetCard(owned)->IsEquipped);
}

TEST(ArmoryCards, ALockedSlotIgnoresTapsAndShowsItsLevel) {
    Armory a;
    CardsHandler& h = *a.handler;
    // Equipping is off here, so this covers opening a panel from a locked slot, not placing a card
    // in one.
    engine::Button* slot1 = h.equipSlots[1].lockCover->transform().parent()->GetComponent<engine::Button>();
    EXPECT_TRUE(h.equipSlots[1].lockCover->activeSelf());
    EXPECT_EQ(h.equipSlots[1].lockedText->text(), "Unlocks at 3");
    a.Tap(*slot1);
    EXPECT_FALSE(CardPanel::GetInstance()->IsActive());
}

// A pack's picture says what it sells: cards, never a currency (the 10-card pack once showed
// the shaft's green experience gem, which reads as its price); the big pack shows more of the
// same mark than the single card, and every mark sits on its button clear of the price.
TEST(ArmoryCards, EachPackPicturesItsCardsAndTheBigPackMoreOfThem) {
    Armory a;
    const std::string currencies[] = {"coin", "gem", "diamond", "cube"};
    std::vector<std::string> marks[2];
    for (int pack = 0; pack < 2; ++pack) {
        engine::Button* button = pack == 0 ? a.handler->purchaseButton1.get() : a.handler->purchaseButton2.get();
        ASSERT_NE(button, nullptr);
        engine::Transform* picture = button->transform().Find("Cards");
        engine::Transform* price = button->transform().Find("Price");
        ASSERT_TRUE(picture && price);
        const engine::Rect face = button->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Rect pill = price->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        for (const engine::Image* image : picture->gameObject().GetComponentsInChildren<engine::Image>()) {
            const std::string& sprite = image->sprite().name;
            marks[pack].push_back(sprite);
            for (const std::string& currency : currencies) EXPECT_NE(sprite, currency) << "pack " << pack + 1;
            const engine::Rect r = image->GetComponent<engine::RectTransform>()->ScreenRect();
            // Touching the button's edge still counts as inside.
            EXPECT_TRUE(r.x >= face.x && r.y >= face.y && r.x + r.width <= face.x + face.width &&
                        r.y + r.height <= face.y + face.height)
                << "pack " << pack + 1 << ": a mark off its button";
            // A mark is clear if it ends at or before the pill's left edge, or starts at or beyond
            // its y + height. With a pill at x 100, y 20, height 40, a mark at x 60 and 40 wide
            // passes, as does one at y 60; one at x 80, y 30 and 40 wide fails.
            EXPECT_TRUE(r.x + r.width <= pill.x || r.y >= pill.y + pill.height)
                << "pack " << pack + 1 << ": a mark over the price";
        }
    }
    // Must stop the test when empty: `front()` below needs an element, and the size comparison
    // alone would pass with 0 against 1.
    ASSERT_FALSE(marks[0].empty());
    EXPECT_GT(marks[1].size(), marks[0].size());
    for (const std::string& sprite : marks[1]) EXPECT_EQ(sprite, marks[0].front()) << "the same card mark";
}
