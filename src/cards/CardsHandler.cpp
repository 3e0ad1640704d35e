/*
 * Runs the card collection: its cost tables, the random draw, the screen's texts and tiles, and
 * the saved state. Initialise builds the tiles, loads cards, counter and slots, and only then
 * subscribes UpdateUI and Save to OnCardChanged, so from there on raising that event redraws the
 * screen and stores the state. The bought-card level sets boughtCardPosition, which in turn
 * centres the window GetRandomCardIndex draws from. A card's id doubles as its index in
 * spawnedCards, and the saved list follows database order.
 */
#include "cards/CardsHandler.h"

#include <algorithm>
#include <string>

#include "cards/CardBehaviour.h"
#include "cards/CardGrid.h"
#include "cards/CardSaveJson.h"
#include "currencies/CurrenciesHandler.h"
#include "helpers/NumberExtensions.h"
#include "helpers/SerializedList.h"
#include "level/SaveLoadManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Tavik::Cards {

bool CardsHandler::IsEquipping = false;

CardsHandler* CardsHandler::GetInstance() { return engine::SceneInstance<CardsHandler>::Get(); }

// An entry's index is the card's current level: 2 copies take a card from level 0 to 1, and 1000
// take it from level 13 to 14, the highest these rows allow.
std::vector<Helpers::SerializedArray<int>> CardsHandler::DefaultNeededCardCounts() {
    const std::vector<int> perLevel = {2, 4, 6, 8, 14, 30, 60, 80, 120, 150, 200, 275, 500, 1000};
    std::vector<Helpers::SerializedArray<int>> rows;
    for (int r = 0; r < kRarityCount; ++r) {
        Helpers::SerializedArray<int> row;
        row.array = perLevel;
        rows.push_back(std::move(row));
    }
    Helpers::SerializedArray<int> beyond(1);  // any rarity past the table needs 0: never levels
    rows.push_back(std::move(beyond));
    return rows;
}

// ---- tables -------------------------------------------------------------------------------

namespace {

// The rarity is clamped to the table, so one past the end uses the last row. The result is null
// only when there are no rows at all, which the callers must handle.
const Helpers::SerializedArray<int>* RowFor(const std::vector<Helpers::SerializedArray<int>>& rows, const Card& card) {
    if (rows.empty()) return nullptr;
    const int last = static_cast<int>(rows.size()) - 1;
    return &rows[static_cast<std::size_t>(std::clamp(ToIndex(card.Rarity()), 0, last))];
}

}  // namespace

// The level is clamped to the row, so a maxed card still reports the last entry: 1000 at level 14
// with the default rows. Ask IsCardMaxedOut to tell the two cases apart.
int CardsHandler::GetNeededCard(const Card& card) const {
    const Helpers::SerializedArray<int>* row = RowFor(neededCardCountsPerRarity, card);
    if (!row || row->Length() == 0) return 0;
    return row->array[static_cast<std::size_t>(std::clamp(card.Level(), 0, row->Length() - 1))];
}

// A level equal to the row's length is the maximum, because no entry is left to pay for another
// step. Without any rows every card counts as maxed.
bool CardsHandler::IsCardMaxedOut(const Card& card) const {
    const Helpers::SerializedArray<int>* row = RowFor(neededCardCountsPerRarity, card);
    return !row || card.Level() >= row->Length();
}

int CardsHandler::GetNeededCardCount() const {
    if (buyUpgradeNeeededCardCount.empty()) return 1;  // validated in Start; never divide by 0
    const int last = static_cast<int>(buyUpgradeNeeededCardCount.size()) - 1;
    // Past the last level the final entry is used, and a table entry of 0 or less is raised to 1,
    // which keeps CardPosition's divisor positive.
    return std::max(1, buyUpgradeNeeededCardCount[static_cast<std::size_t>(std::clamp(boughtCardLevel, 0, last))]);
}

bool CardsHandler::IsBoughtCardLevelMaxedOut() const {
    return boughtCardLevel >= static_cast<int>(buyUpgradeNeeededCardCount.size());
}

CardPtr CardsHandler::GetCard(int i) const { return cards ? cards->GetCard(i) : nullptr; }

// Gives the slider's fill for the current level as if countForward more cards had been bought:
// with 30 counted, 10 forward and a need of 50 it is 0.8. The result is not clamped and can pass 1
// when the forward count crosses the level's need.
float CardsHandler::CardPosition(int countForward) const {
    return static_cast<float>(countForward + boughtCardCounter) / static_cast<float>(GetNeededCardCount());
}

// Draws an index near boughtCardPosition, relying on the database running from common to rare for
// a higher position to mean rarer cards. With 40 cards, position 0.75, randomRange 0.1 and a curve
// value of 1, x is 0.85 * 40 = 34. Results outside the database are clamped to its first or last
// card, so at position 0 every curve value of 0 or below gives card 0. An empty database also
// returns 0, so the index still has to be looked up through a checked call.
int CardsHandler::GetRandomCardIndex() const {
    const int n = cards ? cards->CardCount() : 0;
    if (n <= 0) return 0;
    const float u = engine::Random::Range(-1.0f, 1.0f);
    const float y = randomCurve.Evaluate(u);
    const float x = (boughtCardPosition + y * randomRange) * static_cast<float>(n);
    return static_cast<int>(std::clamp(x, 0.0f, static_cast<float>(n - 1)));
}

void CardsHandler::RecomputePosition() {
    // At least 1, so an empty table does not divide by zero. With the default 11 levels, level 4
    // gives 0.75 * 4 / 11, about 0.27, and level 11 gives the full 0.75.
    const float levels = static_cast<float>(std::max<std::size_t>(1, buyUpgradeNeeededCardCount.size()));
    boughtCardPosition = maxBoughtCardPosition * std::clamp(static_cast<float>(boughtCardLevel) / levels, 0.0f, 1.0f);
}

void CardsHandler::UpdateLevel() {
    // The need must be read before the level rises, since GetNeededCardCount depends on it. A
    // counter of 53 at level 0 pays 50 and leaves 3 toward level 1, whose need is 100. The caller
    // has to make sure the counter covers the need, as nothing here checks it.
    boughtCardCounter -= GetNeededCardCount();
    boughtCardLevel += 1;
    RecomputePosition();
}

// ---- screen -------------------------------------------------------------------------------

void CardsHandler::AddCard(const std::vector<CardPtr>& added) {
    for (const CardPtr& card : added) {
        if (!card) continue;
        const int id = card->ID();
        // A card without a tile, for example when SetUI had no template, still gets its copy
        // directly. A card drawn twice appears twice in the list and gains two copies.
        CardBehaviour* view = id >= 0 && id < static_cast<int>(spawnedCards.size())
                                  ? spawnedCards[static_cast<std::size_t>(id)].get()
                                  : nullptr;
        if (view)
            view->AddCard(1);
        else
            card->AddCard(1);
    }
    OnCardChanged.Invoke();
    // The event reaches UpdateUI only once Initialise has added its listeners; this call refreshes
    // the screen in either case.
    UpdateUI();
}

void CardsHandler::UpdateUI() {
    for (const auto& view : spawnedCards)
        if (CardBehaviour* v = view.get()) v->UpdateUI();
    for (EquipSlot& slot : equipSlots) slot.UpdateUI();

    engine::Text* level = levelText.get();
    engine::Text* counter = boughtCardCounterText.get();
    engine::Slider* slider = boughtCardCounterSlider.get();
    // At the maximum there is no next need to count toward, so the counter is blanked and the
    // slider is held full.
    if (IsBoughtCardLevelMaxedOut()) {
        if (level) level->SetText("Level MAX");
        if (counter) counter->SetText("");
        if (slider) slider->SetValueWithoutNotify(1);
        return;
    }
    // Levels are stored from 0 and shown from 1.
    if (level) level->SetText("Level " + std::to_string(boughtCardLevel + 1));
    if (counter) counter->SetText(std::to_string(boughtCardCounter) + "/" + std::to_string(GetNeededCardCount()));
    if (slider) slider->SetValueWithoutNotify(CardPosition(0));
}

void CardsHandler::UpdatePurchaseUI() {
    const game::CurrenciesHandler* ledger = game::CurrenciesHandler::GetInstance();
    struct Pack {
        std::int64_t price;
        engine::Text* text;
        engine::Button* button;
        engine::GameObject* cover;
    };
    const Pack packs[2] = {{buyPrice1, priceText1.get(), purchaseButton1.get(), purchaseCover1.get()},
                           {buyPrice2, priceText2.get(), purchaseButton2.get(), purchaseCover2.get()}};
    for (const Pack& pack : packs) {
        if (pack.text) pack.text->SetText(Helpers::NumberExtensions::ToUnitString(pack.price));
        // Without a ledger nothing is affordable, so both packs stay covered.
        const bool affordable = ledger && ledger->CanBuy(static_cast<float>(pack.price), buyCurrencyType);
        // This is computed only when the method runs, so a change of revealRunning_ shows on the
        // buttons at the next call.
        const bool interactable = affordable && !revealRunning_;
        if (pack.button) pack.button->SetInteractable(interactable);
        if (pack.cover) pack.cover->SetActive(!interactable);
    }
}

void CardsHandler::OnCardPurchased(int index) {
    if (engine::ScrollRect* scroll = cardsScrollBar.get()) scroll->SetVerticalNormalizedPosition(1);
    if (index < 0 || index >= static_cast<int>(spawnedCards.size())) return;
    // Only the order on screen changes. spawnedCards keeps its order, so lookups by id still find
    // the right tile.
    if (CardBehaviour* view = spawnedCards[static_cast<std::size_t>(index)].get())
        view->transform().SetAsFirstSibling();
}

void CardsHandler::ShowInCollection(int id, bool isNew, bool scroll) {
    if (id < 0 || id >= static_cast<int>(spawnedCards.size())) return;
    CardBehaviour* view = spawnedCards[static_cast<std::size_t>(id)].get();
    if (!view) return;
    // The mark is set before the scroll checks, so a tile is marked even when scrolling is off or
    // the scroll view is incomplete.
    view->SetMarked(isNew);
    engine::ScrollRect* scroller = cardsScrollBar.get();
    if (!scroll || !scroller) return;
    engine::RectTransform* content = scroller->content();
    engine::RectTransform* viewport = scroller->viewport();
    auto* tile = view->GetComponent<engine::RectTransform>();
    if (!content || !viewport || !tile) return;
    // The grid lays out in LateUpdate; the tile's place must be the current one now.
    if (CardGrid* grid = content->GetComponent<CardGrid>()) grid->Relayout();
    const float scrollable = content->rect().height - viewport->rect().height;
    scroller->StopMovement();
    // When the whole grid fits in the view there is nothing to scroll, and the division below
    // would be by zero or a negative height.
    if (scrollable <= 0) {
        scroller->SetVerticalNormalizedPosition(1);
        return;
    }
    // Canvas units from the content's top edge down to the tile's top (tiles hang from the top).
    const float tileTop = -tile->anchoredPosition().y;
    // Takes half of the free height off the tile's top to centre it. With content 2000, view 600,
    // tile 200 and tile top 1000, this is 1000 - 200 = 800 of 1400 scrollable, a normalized
    // position of about 0.43, where 1 is the top and 0 the bottom.
    const float centred = tileTop - (viewport->rect().height - tile->rect().height) * 0.5f;
    const float offset = std::clamp(centred, 0.0f, scrollable);
    scroller->SetVerticalNormalizedPosition(1.0f - offset / scrollable);
}

void CardsHandler::ClearCollectionMarks() {
    for (const auto& view : spawnedCards)
        if (CardBehaviour* v = view.get()) v->ClearMark();
}

std::vector<CardPtr> CardsHandler::GetEquippedCards() {
    // Game code may ask in its own Start, before this handler's: the slots must be loaded then.
    if (!initialised_ && isActiveAndEnabled()) Initialise();
    std::vector<CardPtr> out;
    out.reserve(equipSlots.size());
    for (const EquipSlot& slot : equipSlots) out.push_back(slot.card());
    return out;
}

void CardsHandler::SetUI() {
    // Sized to the database even when no tile can be made, leaving empty references. Code that
    // walks or indexes the list must therefore check each one.
    spawnedCards.assign(cards ? static_cast<std::size_t>(cards->CardCount()) : 0, {});
    engine::Transform* holder = spawnedCardHolderOnUI.get();
    if (!holder || !cardTemplate.valid()) {
        engine::Log::Warning("CardsHandler: no card holder or card template; the collection shows no cards.");
        return;
    }
    for (int i = 0; i < static_cast<int>(spawnedCards.size()); ++i) {
        engine::GameObject* made = engine::Instantiate(cardTemplate, holder);
        CardBehaviour* view = made ? made->GetComponent<CardBehaviour>() : nullptr;
        if (!view) {
            engine::Log::Error("CardsHandler: the card template has no CardBehaviour.");
            return;
        }
        // The saved state is not loaded yet at this point in Initialise; its closing UpdateUI
        // brings the tiles up to date.
        view->SetCard(cards->GetCard(i), *this);
        spawnedCards[static_cast<std::size_t>(i)] = view;
    }
}

// ---- saved state --------------------------------------------------------------------------

std::string CardsHandler::KeyPrefix() const { return cards ? cards->Name() : std::string(); }

void CardsHandler::Save() const {
    if (!cards) return;
    const std::string prefix = KeyPrefix();
    Helpers::SerializedList<Card::SaveUnit> units;
    // A null card still writes a default entry, because LoadCards matches entries to cards by
    // position and a gap would shift every later card.
    for (const CardPtr& card : cards->cards) units.Add(card ? card->GetSaveUnit() : Card::SaveUnit{});
    units.Save(prefix + std::string(game::SaveLoadManager::cardLevels));
    game::SaveLoadManager::SetCardCounter(prefix + std::string(game::SaveLoadManager::boughtCards), boughtCardCounter,
                                          boughtCardLevel);
    Helpers::SerializedList<int> equipped;
    for (const EquipSlot& slot : equipSlots) equipped.Add(slot.CardID());
    equipped.Save(prefix + std::string(game::SaveLoadManager::equippedCards));
}

void CardsHandler::LoadCards() {
    const std::string key = KeyPrefix() + std::string(game::SaveLoadManager::cardLevels);
    Helpers::SerializedList<Card::SaveUnit> saved;
    saved.Load(key);  // damaged: warned and kept aside; an unreadable entry reads as a locked card
    for (int k = 0; k < cards->CardCount(); ++k) {
        const CardPtr& card = cards->cards[static_cast<std::size_t>(k)];
        if (!card) continue;
        // The save is shorter than the database, as when cards were added at its end; those cards
        // start without saved state.
        if (k >= saved.Count()) {
            card->Load(std::nullopt);
            continue;
        }
        Card::SaveUnit unit = saved[k];
        if (unit.count < 0 || unit.level < 0 || unit.count > Card::kMaxCardCount) {
            engine::Log::Warning("CardsHandler: card " + std::to_string(k) + " has the saved count " +
                                 std::to_string(unit.count) + " and level " + std::to_string(unit.level) + " in '" +
                                 key + "'; reading them within 0.." + std::to_string(Card::kMaxCardCount) + ".");
            unit.count = std::clamp(unit.count, 0, Card::kMaxCardCount);
            // Only the lower bound is applied here. The upper one depends on the card's rarity row
            // and follows below.
            unit.level = std::max(0, unit.level);
        }
        card->Load(unit);
        const Helpers::SerializedArray<int>* row = RowFor(neededCardCountsPerRarity, *card);
        const int cap = row ? row->Length() : 0;
        // A level equal to the cap is valid and means maxed. With 14 entries, a saved 20 is loaded
        // again as 14 with its copies kept.
        if (unit.level > cap) {
            engine::Log::Warning("CardsHandler: card " + std::to_string(k) + " has saved level " +
                                 std::to_string(unit.level) + ", beyond its rarity's cap " + std::to_string(cap) +
                                 "; capping it.");
            card->Load(Card::SaveUnit{unit.id, unit.count, cap});
        }
    }
}

void CardsHandler::LoadEquips() {
    const std::string key = KeyPrefix() + std::string(game::SaveLoadManager::equippedCards);
    Helpers::SerializedList<int> saved;
    saved.Load(key, -1);  // an entry that is no card id reads as an empty slot (warned)
    for (int k = 0; k < static_cast<int>(equipSlots.size()); ++k) {
        EquipSlot& slot = equipSlots[static_cast<std::size_t>(k)];
        // Slots beyond the end of the save read as empty.
        const int id = k < saved.Count() ? saved[k] : -1;
        if (id == -1) {
            slot.UnequipCard();
            continue;
        }
        // The lock state is set here, before equipping: EquipCard refuses a locked slot, and a
        // save from an older or edited build may hold a card in a slot the player has not reached.
        slot.SetLocked();
        const CardPtr card = GetCard(id);
        // The order matters: the null test has to come before the two that dereference the card.
        // When one id is saved for two slots, the earlier slot keeps the card and the later one
        // stays empty.
        const char* problem = slot.IsLocked()    ? "is in a locked slot (unequipped)"
                              : !card            ? "is not in the database"
                              : card->IsEquipped ? "is already in another slot"
                              : card->IsLocked() ? "is not owned"
                                                 : nullptr;
        if (problem) {
            engine::Log::Warning("CardsHandler: saved equipped card " + std::to_string(id) + " for slot " +
                                 std::to_string(k) + " " + problem + "; the slot stays empty.");
            slot.UnequipCard();
            continue;
        }
        slot.EquipCard(card, *this);
    }
}

void CardsHandler::Load() {
    if (!cards) return;
    // Cards come before slots, since LoadEquips rejects a card that is not owned and ownership is
    // known only after this step.
    LoadCards();
    const auto counter =
        game::SaveLoadManager::GetCardCounter(KeyPrefix() + std::string(game::SaveLoadManager::boughtCards));
    // Clamped to the table and to a sane count, so the reveal's sums cannot overflow.
    boughtCardCounter = std::clamp(counter.count, 0, Card::kMaxCardCount);
    // The table's size itself is allowed, because that is the maxed level: 11 with the default 11
    // entries.
    boughtCardLevel = std::clamp(counter.level, 0, static_cast<int>(buyUpgradeNeeededCardCount.size()));
    if (boughtCardCounter != counter.count || boughtCardLevel != counter.level)
        engine::Log::Warning("CardsHandler: the saved bought-card counter " + std::to_string(counter.count) +
                             " and level " + std::to_string(counter.level) + " are read as " +
                             std::to_string(boughtCardCounter) + " and " + std::to_string(boughtCardLevel) + ".");
    // The position is derived from the level and not saved, so it must be rebuilt after each load.
    RecomputePosition();
    LoadEquips();
    watchedRewardedCount = game::SaveLoadManager::GetCardWatchedRewardedCount(
        KeyPrefix() + std::string(game::SaveLoadManager::watchedRewardedForCards));
}

// ---- lifecycle ----------------------------------------------------------------------------

void CardsHandler::Awake() { engine::SceneInstance<CardsHandler>::ClaimIfEmpty(*this); }

void CardsHandler::Start() { Initialise(); }

void CardsHandler::Initialise() {
    if (initialised_) return;
    // Set before the work begins, so a GetEquippedCards call made during the setup does not start
    // it again.
    initialised_ = true;
    if (!cards || cards->CardCount() == 0) {
        engine::Log::Error("CardsHandler: no card database (or an empty one); the collection is empty.");
        // An empty database takes the place of a missing one, so Load can run and cards is never
        // null afterwards. An existing name is carried over to keep the same saved keys.
        cards = std::make_shared<CardDB>(cards ? cards->Name() : std::string("Cards"));
    }
    if (buyUpgradeNeeededCardCount.empty())
        engine::Log::Warning("CardsHandler: no bought-card level table; the bought-card level cannot rise.");
    SetUI();
    Load();
    CheckUnlockedSlots();
    // Added after Load, so an event raised while loading cannot write half-read state back.
    OnCardChanged.AddListener([this] { UpdateUI(); });
    OnCardChanged.AddListener([this] { Save(); });
    if (game::CurrenciesHandler* ledger = game::CurrenciesHandler::GetInstance()) {
        // Remembered so that OnDestroy removes the listener from this same ledger, whichever
        // instance is registered by then.
        ledger_ = ledger;
        // The listener holds a reference that it tests on each call, not a bare this pointer.
        ledgerListener_ = ledger->AddCurrencyOnChangedAction(buyCurrencyType, [self = engine::Ref<CardsHandler>(this)] {
            if (self) self->UpdatePurchaseUI();
        });
    } else {
        engine::Log::Warning("CardsHandler: no currency ledger in the scene; the packs cannot be bought.");
    }
    UpdatePurchaseUI();
    UpdateUI();
}

void CardsHandler::OnDisable() {
    // Deactivation ends this handler's routines: an open equip choice or reveal ends with them.
    // Purchases are already saved, so nothing is lost; the flags must not stay set.
    if (equippingRunning_) {
        // The flag is shared by the whole program, so it is cleared only when this handler opened
        // the choice.
        IsEquipping = false;
        equippingRunning_ = false;
    }
    if (revealRunning_)
        if (engine::GameObject* panel = boughtCardPanel.get()) panel->SetActive(false);
    revealRunning_ = false;
    // Cleared together with revealRunning_, so the handler does not come back believing that a
    // panel is still open.
    boughtCardPanelActive = false;
}

void CardsHandler::OnDestroy() {
    // The ledger may have been destroyed first, in which case there is nothing to remove.
    if (game::CurrenciesHandler* ledger = ledger_.get()) ledger->RemoveCurrencyOnChangedAction(ledgerListener_);
    engine::SceneInstance<CardsHandler>::Release(*this);
}

}  // namespace Tavik::Cards
