#pragma once

#include <vector>

#include "cards/Card.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Tavik::Cards {

class CardsHandler;

// One equip slot of the collection screen (authored in CardsHandler::equipSlots). It unlocks
// when the level number reaches unlockStage and then holds at most one card.
class EquipSlot {
public:
    engine::Ref<engine::Image> icon;                   // the held card's picture; alpha 0 while empty
    engine::Ref<engine::GameObject> lockCover;         // shown while locked
    engine::Ref<engine::Animator> anim;                // triggers "idle", "shake", "reminder"
    std::vector<engine::Ref<engine::GameObject>> bgs;  // one per CardRarity
    engine::Ref<engine::Text> lockedText;              // "Unlocks at {unlockStage}"
    engine::Ref<engine::Text> levelText;               // its parent is shown while a card is held
    int unlockStage = 1;                               // the level number that unlocks the slot

    bool IsLocked() const { return isLocked; }
    bool IsEmpty() const { return isEmpty; }
    // The held card's ID, or -1 when empty.
    int CardID() const { return _card ? _card->ID() : -1; }
    // The held card, or nullptr.
    const CardPtr& card() const { return _card; }

    // Locked exactly while the level number (SaveLoadManager::GetFakeLevel) is below
    // unlockStage; the hint names that same number. Keeps a held card.
    void SetLocked();
    // Puts `card` here (replacing a held one) unless `card` is null or the slot is locked, and
    // notifies `cardsHandler`. `fromStart` changes nothing; `ignoreAnim` skips the "idle" trigger.
    void EquipCard(const CardPtr& card, CardsHandler& cardsHandler, bool fromStart = false, bool ignoreAnim = false);
    // Empties the slot, freeing its card, and notifies the remembered handler.
    void UnequipCard();
    // "Level {n}" for a held card (its level + 1); an empty slot is left as it is.
    void UpdateUI();
    // Starts or stops the equip-choice shake; a locked slot ignores it. The start is put off by a
    // random 0..0.1 s (real time, on `owner`'s routines) so the slots shake out of step.
    void Shake(bool enable, CardsHandler& owner);
    void TriggerRemind();

    bool isShaking() const { return shaking; }

private:
    void SetIconAlpha(float alpha);
    void ShowBackground(int rarityIndex);
    void ShowLevel(bool visible);

    bool isLocked = false;
    bool isEmpty = true;
    CardPtr _card;
    engine::Ref<CardsHandler> _cardHandler;
    bool shaking = false;
};

}  // namespace Tavik::Cards
