/*
 * Keeps one slot's card and its picture, rarity background and level text in step. EquipCard and
 * UnequipCard change the held card, isEmpty and the card's own IsEquipped flag together, and both
 * invoke the handler's OnCardChanged. EquipCard remembers the handler it is given, because
 * UnequipCard receives none and has to notify through that one.
 */
#include "cards/EquipSlot.h"

#include <string>

#include "cards/CardsHandler.h"
#include "helpers/BehaviourExtensions.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Tavik::Cards {

void EquipSlot::SetLocked() {
    if (engine::Text* hint = lockedText.get()) hint->SetText("Unlocks at " + std::to_string(unlockStage));
    // With unlockStage 5, level 4 keeps the slot locked and level 5 opens it.
    isLocked = game::SaveLoadManager::GetFakeLevel() < unlockStage;
    if (engine::GameObject* cover = lockCover.get()) cover->SetActive(isLocked);
}

void EquipSlot::EquipCard(const CardPtr& card, CardsHandler& cardsHandler, bool /*fromStart*/, bool ignoreAnim) {
    if (!card || isLocked) return;
    // Clears the old card's IsEquipped flag, which would otherwise stay true after the
    // replacement.
    if (!isEmpty) UnequipCard();
    _card = card;
    isEmpty = false;
    card->IsEquipped = true;
    _cardHandler = &cardsHandler;
    // Listeners already find the new card in the slot, but its picture, background and level text
    // are set only below.
    cardsHandler.OnCardChanged.Invoke();
    if (engine::Image* picture = icon.get()) picture->SetSprite(card->Icon());
    SetIconAlpha(1);
    ShowBackground(ToIndex(card->Rarity()));
    if (!ignoreAnim)
        if (engine::Animator* a = anim.get()) a->SetTrigger("idle");
    ShowLevel(true);
    UpdateUI();
}

void EquipSlot::UnequipCard() {
    if (_card) _card->IsEquipped = false;
    _card.reset();
    isEmpty = true;
    SetIconAlpha(0);
    // No background has index -1, so all of them are hidden.
    ShowBackground(-1);
    if (CardsHandler* handler = _cardHandler.get()) handler->OnCardChanged.Invoke();
    ShowLevel(false);
}

void EquipSlot::UpdateUI() {
    if (!_card) return;
    // Levels count from 0: a stored 2 reads "Level 3".
    if (engine::Text* text = levelText.get()) text->SetText("Level " + std::to_string(_card->Level() + 1));
}

void EquipSlot::Shake(bool enable, CardsHandler& owner) {
    if (isLocked) return;
    // Recorded even when the slot has no animator to play the shake.
    shaking = enable;
    engine::Animator* a = anim.get();
    if (!a) return;
    if (!enable) {
        a->SetTrigger("idle");
        return;
    }
    a->SetEnabled(false);
    Helpers::BehaviourExtensions::SetEnabledDelayed(*a, true, owner, engine::Random::Range(0.0f, 0.1f));
    a->SetTrigger("shake");
}

void EquipSlot::TriggerRemind() {
    if (engine::Animator* a = anim.get()) a->SetTrigger("reminder");
}

void EquipSlot::SetIconAlpha(float alpha) {
    if (engine::Image* picture = icon.get()) picture->color.a = alpha;
}

void EquipSlot::ShowBackground(int rarityIndex) {
    for (std::size_t i = 0; i < bgs.size(); ++i)
        if (engine::GameObject* bg = bgs[i].get()) bg->SetActive(static_cast<int>(i) == rarityIndex);
}

void EquipSlot::ShowLevel(bool visible) {
    engine::Text* text = levelText.get();
    if (!text) return;
    if (engine::Transform* parent = text->transform().parent()) parent->gameObject().SetActive(visible);
}

}  // namespace Tavik::Cards
