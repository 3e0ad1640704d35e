// The equip slots and the two-step equip choice.
#include <string>

#include "cards/CardPanel.h"
#include "cards/CardsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace Tavik::Cards {

// SetLocked works the lock out afresh from the level number, so despite its name it opens a slot
// as well as closing one.
void CardsHandler::CheckUnlockedSlots() {
    for (EquipSlot& slot : equipSlots) slot.SetLocked();
}

// An unlocked slot counts even when it holds a card, because equipping there replaces that card;
// IsRemindable is the test that asks for an empty one.
bool CardsHandler::IsThereSpace() const {
    for (const EquipSlot& slot : equipSlots)
        if (!slot.IsLocked()) return true;
    return false;
}

bool CardsHandler::IsEquippedSlotFull(int i) const {
    return i >= 0 && i < static_cast<int>(equipSlots.size()) && !equipSlots[static_cast<std::size_t>(i)].IsEmpty();
}

bool CardsHandler::IsRemindable() const {
    bool freeSlot = false;
    for (const EquipSlot& slot : equipSlots) freeSlot = freeSlot || (slot.IsEmpty() && !slot.IsLocked());
    if (!freeSlot || !cards) return false;
    for (const CardPtr& card : cards->cards)
        if (card && !card->IsLocked() && !card->IsEquipped) return true;
    return false;
}

void CardsHandler::TriggerSlotRemind() {
    for (EquipSlot& slot : equipSlots) {
        if (!slot.IsEmpty()) continue;
        slot.TriggerRemind();
        return;
    }
}

// Opens the choice and returns; EquippingItem finishes it once EquippedItemSlot or
// InterruptEquipping clears IsEquipping. A request made during a choice is dropped, so it cannot
// swap the card being placed.
void CardsHandler::EquipItem(const CardPtr& card) {
    if (!card || IsEquipping) return;
    equippedCard = card;
    if (engine::Transform* holder = spawnedCardHolderOnUI.get()) holder->gameObject().SetActive(false);
    StartCoroutine(EquippingItem(card));
}

void CardsHandler::UnquipItem(const CardPtr& card) {
    if (!card) return;
    for (EquipSlot& slot : equipSlots) {
        if (!Card::Same(slot.card().get(), card.get())) continue;
        slot.UnequipCard();
        // `card` may be a reference to the slot's own pointer (slot.card() returns one), which
        // UnequipCard has just reset, so it must not be read after this point.
        break;
    }
    // Invoked even when no slot held the card.
    OnCardChanged.Invoke();
}

void CardsHandler::EquippedItemSlot(int i) {
    if (i < 0 || i >= static_cast<int>(equipSlots.size())) {
        engine::Log::Warning("CardsHandler: there is no equip slot " + std::to_string(i) + ".");
        return;
    }
    // A tap on a locked slot leaves a running choice open.
    if (equipSlots[static_cast<std::size_t>(i)].IsLocked()) return;
    if (!IsEquipping) {
        SlotButton(i);
        return;
    }
    // Stored before the flag falls, since EquippingItem reads the index once it resumes.
    equippedSlotIndex = i;
    IsEquipping = false;
}

// With equippedCard gone, EquippingItem skips the equip but still runs its clean-up, so an index
// left from an earlier choice is not used.
void CardsHandler::InterruptEquipping() {
    equippedCard.reset();
    IsEquipping = false;
}

void CardsHandler::SlotButton(int index) {
    if (index < 0 || index >= static_cast<int>(equipSlots.size())) return;
    if (CardPanel* panel = CardPanel::GetInstance())
        panel->ShowPanel(equipSlots[static_cast<std::size_t>(index)].card(), *this);
}

// The card is taken by value so that it outlives the caller's reference while the routine is
// suspended.
engine::Routine CardsHandler::EquippingItem(CardPtr card) {
    IsEquipping = true;
    equippingRunning_ = true;
    if (engine::Image* image = equippingCardImage.get()) image->SetSprite(card->Icon());
    if (engine::GameObject* holder = equippingCardHolder.get()) holder->SetActive(true);
    for (EquipSlot& slot : equipSlots) slot.Shake(true, *this);

    co_await engine::WaitWhile{[] { return IsEquipping; }};
    equippingRunning_ = false;

    for (EquipSlot& slot : equipSlots) slot.Shake(false, *this);
    int equippedId = -1;
    if (equippedCard && equippedSlotIndex >= 0 && equippedSlotIndex < static_cast<int>(equipSlots.size())) {
        // A card sits in one slot at most: moving it frees the slot it was in.
        for (EquipSlot& slot : equipSlots)
            if (Card::Same(slot.card().get(), equippedCard.get())) slot.UnequipCard();
        equipSlots[static_cast<std::size_t>(equippedSlotIndex)].EquipCard(equippedCard, *this);
        // EquipCard refuses a locked slot, so the slot is checked before the card is reported as
        // equipped; otherwise equippedId stays -1.
        if (Card::Same(equipSlots[static_cast<std::size_t>(equippedSlotIndex)].card().get(), equippedCard.get()))
            equippedId = equippedCard->ID();
    }
    equippedCard.reset();
    OnCardChanged.Invoke();
    if (engine::Transform* holder = spawnedCardHolderOnUI.get()) holder->gameObject().SetActive(true);
    if (engine::GameObject* holder = equippingCardHolder.get()) holder->SetActive(false);
    if (equippedId >= 0) {
        // Back in the collection, the player sees where the card went: its tile, marked.
        ClearCollectionMarks();
        ShowInCollection(equippedId, false);
        OnCardEquipped.Invoke(equippedId);
    }
}

}  // namespace Tavik::Cards
