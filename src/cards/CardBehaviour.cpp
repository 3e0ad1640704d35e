/*
 * Draws one card as a tile and passes clicks on to the card panel. SetCard must come first: it
 * stores the card and handler that the other methods read, and most of them do little or nothing
 * without a card. UpdateUI redraws from the card's current state, so it has to run again after the
 * card is changed from elsewhere. SetAsBought then strips the tile down for the reveal, and the
 * mark pulses in Update until it is cleared.
 */
#include "cards/CardBehaviour.h"

#include <cmath>
#include <string>

#include "cards/CardPanel.h"
#include "cards/CardsHandler.h"
#include "helpers/BehaviourExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Tavik::Cards {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* o = object.get()) o->SetActive(visible);
}

}  // namespace

void CardBehaviour::SetCard(CardPtr card, CardsHandler& cardsHandler) {
    _card = std::move(card);
    _cardsHandler = &cardsHandler;
    UpdateUI();
    // UpdateUI leaves the rarity frame alone, so it is chosen here, once for each card set.
    if (_card) SetRareness(_card->Rarity());
}

void CardBehaviour::UpdateUI() {
    if (!_card) return;
    const CardsHandler* handler = _cardsHandler.get();
    const int copies = _card->CardCount();
    // Without a handler the need counts as 0, which takes the branch below that hides the copies
    // bar.
    const int needed = handler ? handler->GetNeededCard(*_card) : 0;
    // Must run before the branch on the need: for an owned card it turns the copies bar on, and a
    // need of 0 has to turn it off again.
    SetLocked(_card->IsLocked());
    Show(equippedCover, _card->IsEquipped);
    if (engine::Image* picture = icon.get()) picture->SetSprite(_card->Icon());
    if (engine::Text* text = nameText.get()) text->SetText(_card->Name());
    if (engine::Text* text = levelText.get()) text->SetText(std::to_string(_card->Level() + 1));
    const bool ready = _card->IsReadyToUpgrade();
    Show(readyToUpgrade, ready);
    Show(normalUpgrade, !ready);
    if (needed != 0) {
        if (engine::Text* text = upgradeText.get())
            text->SetText(std::to_string(copies) + "/" + std::to_string(needed));
        // The need is not 0 here, so the division is sound: 3 copies of 10 set 0.3.
        if (engine::Slider* slider = upgradeSlider.get())
            slider->SetValueWithoutNotify(static_cast<float>(copies) / static_cast<float>(needed));
    } else {
        if (engine::Text* text = upgradeText.get()) text->SetText("");
        if (engine::Slider* slider = upgradeSlider.get()) slider->SetValueWithoutNotify(0);
        Show(upgradeHodler, false);
    }
}

void CardBehaviour::SetLocked(bool value) {
    Show(lockCover, value);
    Show(upgradeHodler, !value);
}

void CardBehaviour::SetRareness(CardRarity rarity) {
    // Every frame goes off first, so a tile given another card never shows two, and an index
    // outside the list shows none.
    for (const auto& frame : rarenesses) Show(frame, false);
    const int index = ToIndex(rarity);
    if (index >= 0 && index < static_cast<int>(rarenesses.size()))
        Show(rarenesses[static_cast<std::size_t>(index)], true);
}

void CardBehaviour::SetAsBought() {
    // Comes before the copies bar is hidden below, because unlocking the look switches that bar
    // on.
    SetLocked(false);
    Show(equippedCover, false);
    if (engine::Text* text = levelText.get()) text->gameObject().SetActive(false);
    Show(upgradeHodler, false);
    for (const auto& object : hideObjectsWhenItsBought) Show(object, false);
    // The reveal says what came out of the pack, not only what it looks like.
    if (engine::Text* text = nameText.get()) text->gameObject().SetActive(true);
}

void CardBehaviour::SetMarked(bool isNew) {
    marked_ = true;
    // Restarts the pulse at the top of its cosine, so a fresh mark begins at its brightest.
    markedFor_ = 0;
    if (engine::Image* frame = highlight.get()) frame->gameObject().SetActive(true);
    Show(newBadge, isNew);
}

void CardBehaviour::ClearMark() {
    marked_ = false;
    if (engine::Image* frame = highlight.get()) frame->gameObject().SetActive(false);
    Show(newBadge, false);
}

bool CardBehaviour::showsNewBadge() const {
    const engine::GameObject* badge = newBadge.get();
    return badge && badge->activeSelf();
}

void CardBehaviour::Update() {
    if (!marked_) return;
    markedFor_ += engine::Time::unscaledDeltaTime();
    // Alpha swings between 0.30 and 1.00, and at 1.2 pulses a second one swing takes about 0.83
    // seconds.
    if (engine::Image* frame = highlight.get())
        frame->color.a = 0.65f + 0.35f * std::cos(6.2831853f * kPulseHz * markedFor_);
}

void CardBehaviour::AddCard(int amount) {
    if (!_card) return;
    _card->AddCard(amount);
    UpdateUI();
}

void CardBehaviour::OnClicked() {
    // The mark goes even when no panel can open.
    ClearMark();
    CardsHandler* handler = _cardsHandler.get();
    CardPanel* panel = CardPanel::GetInstance();
    if (handler && panel) panel->ShowPanel(_card, *handler);
}

Card::SaveUnit CardBehaviour::GetSaveUnit() const { return _card ? _card->GetSaveUnit() : Card::SaveUnit{}; }

// Changes only the card; unlike AddCard it does not redraw, so the tile keeps its old numbers
// until UpdateUI runs.
void CardBehaviour::Load(const std::optional<Card::SaveUnit>& saveUnit) {
    if (_card) _card->Load(saveUnit);
}

void CardBehaviour::Start() {
    // The tile's entrance animation plays once; after a second its animator is switched off so
    // a long collection costs nothing per frame.
    engine::Animator* a = anim.get();
    CardsHandler* handler = _cardsHandler.get();
    // The handler is passed along with the delayed call, so a tile without one leaves its animator
    // on.
    if (a && handler) Helpers::BehaviourExtensions::SetEnabledDelayed(*a, false, *handler, 1.0f);
}

}  // namespace Tavik::Cards
