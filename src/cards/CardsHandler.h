#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardDB.h"
#include "cards/EquipSlot.h"
#include "currencies/CurrencyListener.h"
#include "currencies/CurrencyTypes.h"
#include "helpers/SerializedArray.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class ScrollRect;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {
class CurrenciesHandler;
}  // namespace game

namespace Tavik::Cards {

class CardBehaviour;
class CardRevealStage;

// The card collection screen: one view per database card, two packs of random cards sold for a
// currency, the bought-cards reveal, the bought-card level that moves purchases toward rarer
// cards, the copies-per-level table, the equip slots, and the collection's saved state under
// the database's Name + "CardLevels" / "EquippedCards" / "BoughtCards".
//
// A purchase reaches the saved state at once (payment, drawn copies, counter and level); the
// reveal only shows it, and the screen's views catch up when the reveal is closed. While a
// reveal is on screen the pack buttons are not interactable and Purchase refuses.
class CardsHandler : public engine::Behaviour {
public:
    using EquipSlot = Tavik::Cards::EquipSlot;

    // The scene's handler; with none registered, the first active one in the active scene.
    static CardsHandler* GetInstance();

    // Copies needed to level a card: one row per rarity, one entry per level. Row 5 (a need of
    // 0) serves any rarity past the table.
    std::vector<Helpers::SerializedArray<int>> neededCardCountsPerRarity = DefaultNeededCardCounts();
    // Cards to buy for each bought-card level.
    std::vector<int> buyUpgradeNeeededCardCount = {50, 100, 200, 500, 900, 1300, 1800, 3000, 5000, 7500, 10000};
    // True while an equip choice is open; one flag for the whole program.
    static bool IsEquipping;

    std::shared_ptr<CardDB> cards;
    engine::Prefab cardTemplate;  // root carries a CardBehaviour
    engine::Ref<engine::Transform> spawnedCardHolderOnUI;
    engine::Ref<engine::Transform> boughtCardHolder;
    // With a stage the reveal shows the cards large, one at a time, each until the player goes
    // on (or skips to the end); the tiles under boughtCardHolder are then the summary. Without
    // one, the tiles come in every 0.05 s.
    engine::Ref<CardRevealStage> revealStage;
    float randomRange = 0.1f;                   // half-width of the draw window, share of the database
    engine::AnimationCurve randomCurve;         // u in -1..1 -> offset in units of randomRange
    engine::Ref<engine::Animator> cardBuyAnim;  // triggers "show", "hide"
    engine::Ref<engine::GameObject> boughtCardPanel;
    engine::Ref<engine::GameObject> boughtCardButton;
    engine::Ref<engine::ParticleSystem> boughtCardPanelLevelUpFx;
    engine::Ref<engine::Slider> boughtCardPanelSlider;
    engine::Ref<engine::Text> boughtCardPanelText;
    engine::Ref<engine::Text> boughtCardLevelText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> boughtCardCounterText;
    engine::Ref<engine::Slider> boughtCardCounterSlider;
    float maxBoughtCardPosition = 0.75f;
    std::vector<EquipSlot> equipSlots;
    engine::Ref<engine::Image> equippingCardImage;
    engine::Ref<engine::GameObject> equippingCardHolder;
    engine::Ref<engine::Animator> equippingCardAnim;
    engine::Ref<engine::ScrollRect> cardsScrollBar;

    // Raised whenever a card's copies, level or equip state changes; refreshes and saves.
    engine::Event<> OnCardChanged;
    // For the screen's sounds: a card's tile appears in the reveal (card id, 0-based place in
    // the reveal); the bought-card level rose (announced as the reveal closes); a card went
    // into a slot (card id).
    engine::Event<int, int> OnCardRevealed;
    engine::Event<> OnPackLevelUp;
    engine::Event<int> OnCardEquipped;

    int watchedRewardedCount = 0;
    float boughtCardPosition = 0;  // 0..1 of the database
    int boughtCardCounter = 0;     // cards bought toward the next bought-card level
    int boughtCardLevel = 0;
    std::vector<engine::Ref<CardBehaviour>> spawnedCards;
    bool boughtCardPanelActive = false;  // from a reveal's start until the player closes it
    // True from a purchase until its reveal has finished closing; the packs wait for it.
    bool IsRevealing() const { return revealRunning_; }
    CardPtr equippedCard;  // the card being equipped
    int equippedSlotIndex = 0;

    game::CurrencyTypes buyCurrencyType = game::CurrencyTypes::Diamond;
    int buyAmount1 = 1;
    int buyAmount2 = 10;
    std::int64_t buyPrice1 = 50;
    std::int64_t buyPrice2 = 450;
    engine::Ref<engine::Text> priceText1;
    engine::Ref<engine::Text> priceText2;
    engine::Ref<engine::Button> purchaseButton1;
    engine::Ref<engine::Button> purchaseButton2;
    engine::Ref<engine::GameObject> purchaseCover1;
    engine::Ref<engine::GameObject> purchaseCover2;

    static std::vector<Helpers::SerializedArray<int>> DefaultNeededCardCounts();

    // Tables.
    int GetNeededCard(const Card& card) const;
    bool IsCardMaxedOut(const Card& card) const;
    int GetNeededCardCount() const;
    bool IsBoughtCardLevelMaxedOut() const;
    CardPtr GetCard(int i) const;
    float CardPosition(int countForward) const;
    int GetRandomCardIndex() const;

    // Buys pack 1 (id 0) or pack 2 (any other id); bound to the pack buttons. Nothing when the
    // pack cannot be afforded or a reveal is on screen.
    void Purchase(int id);
    // Grants `count` random cards without payment and reveals them.
    void BuyCards(int count);
    // Bound to the reveal's close button.
    void CloseBoughtCardPanel() { boughtCardPanelActive = false; }
    // One copy per entry through its view, then OnCardChanged and UpdateUI.
    void AddCard(const std::vector<CardPtr>& added);
    void UpdateUI();
    void UpdatePurchaseUI();
    // Spends the need of the current bought-card level and raises the level (saved state only;
    // the reveal announces it when it closes).
    void UpdateLevel();
    void Save() const;
    void Load();
    void SetUI();
    void OnCardPurchased(int index);
    // Scrolls the collection so that card `id`'s tile is in full view (centred when the grid
    // is taller than the view) and marks the tile; `isNew` adds its NEW badge. Other tiles'
    // marks stay: a pack of ten marks all ten, and the view shows the first.
    void ShowInCollection(int id, bool isNew, bool scroll = true);
    // Clears every tile's mark.
    void ClearCollectionMarks();
    // One entry per slot, in slot order: the slot's card or nullptr. Called before this
    // handler's Start, it loads the collection first, so the answer is the saved one.
    std::vector<CardPtr> GetEquippedCards();

    // Equip slots.
    void CheckUnlockedSlots();
    bool IsThereSpace() const;
    bool IsEquippedSlotFull(int i) const;
    bool IsRemindable() const;
    void TriggerSlotRemind();
    void EquipItem(const CardPtr& card);
    void UnquipItem(const CardPtr& card);
    void EquippedItemSlot(int i);
    void InterruptEquipping();
    void SlotButton(int index);

    // The prefix of every saved key: the database's Name.
    std::string KeyPrefix() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // What one purchase drew and did to the bought-card progress, for its reveal.
    struct Reveal {
        std::vector<CardPtr> drawn;
        std::vector<bool> firstCopy;  // per drawn card: it was not owned before this purchase
        int counterBefore = 0;        // B: the counter before this purchase
        int neededBefore = 1;         // the need at the level before this purchase
        bool levelWasMaxed = false;
        bool leveledUp = false;
    };

    Reveal Grant(int count);
    engine::Routine BuyingCardEnum(Reveal reveal);
    engine::Routine EquippingItem(CardPtr card);
    void ShowRevealStart(const Reveal& reveal);
    // `announce`: OnCardRevealed is raised (not for the cards a skip sends to the summary).
    void ShowRevealStep(const Reveal& reveal, int i, float oldPos, float newPos, bool announce);
    void RecomputePosition();
    void ShowDrawnInCollection(const Reveal& reveal);
    void LoadCards();
    void LoadEquips();
    bool CardIsOwned(const Card& card) const { return !card.IsLocked(); }
    void AnnounceLevel();
    // Scene start (second step): views, saved state, slot locks, listeners. Runs once.
    void Initialise();
    bool initialised_ = false;
    // The ledger's purchase-refresh listener, removed in OnDestroy (the ledger may outlive us).
    engine::Ref<game::CurrenciesHandler> ledger_;
    game::CurrencyListener ledgerListener_;
    bool revealRunning_ = false;     // from a purchase until its reveal has closed
    bool equippingRunning_ = false;  // this handler's equip choice is open
};

}  // namespace Tavik::Cards
