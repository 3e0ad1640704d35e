/*
 * Runs the detail panel for one card at a time. ShowPanel stores the card and its handler, fills
 * the widgets through UpdateUI and starts the routine that shows the frame. Enhance changes the
 * card and redraws in place, while Equip and Unequip hand the card to the handler and then close.
 * Opening and closing share SetPanelActiveEnum, and isActive tells a closing routine whether the
 * panel was opened again in the meantime.
 */
#include "cards/CardPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "cards/CardsHandler.h"
#include "helpers/NumberExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneInstance.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Tavik::Cards {

namespace {

constexpr float kCloseSeconds = 0.1f;  // real time: the "hide" animation

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* o = object.get()) o->SetActive(visible);
}

// One decimal digit, like "1500.0", halves away from zero (2.25 reads 2.3).
std::string OneDecimal(float value) { return Helpers::NumberExtensions::ToOneDecimalString(value); }

// Unit text abbreviates from 1000 up; below that it would round 11.5 to "12", so small values
// keep the decimal they have (11.5, but 10 rather than 10.0).
std::string UnitText(float value) {
    if (std::fabs(value) < 1000.0f) return Helpers::NumberExtensions::ToOneDecimalString(value, true);
    return Helpers::NumberExtensions::ToUnitString(value);
}

}  // namespace

// ---- stat rows ----------------------------------------------------------------------------

void CardPanel::Stat::Hide() const { Show(rowObject, false); }

void CardPanel::Stat::Set(const Card& card) const {
    // A row that does not match is left as it was, not hidden, which is why UpdateUI hides all
    // rows before setting them. A type with several bits needs all of them on the card.
    if (!HasAll(card.StatType(), type)) return;
    Show(rowObject, true);
    engine::Text* text = valueText.get();
    if (!text) return;
    float value = 0;
    switch (type) {
        case CardStatType::damage: value = card.Damage(); break;
        case CardStatType::defence: value = card.Defence(); break;
        case CardStatType::duration: value = card.Duration(); break;
        case CardStatType::coolDown: value = card.CoolDown(); break;
        case CardStatType::effect: value = card.Effect(); break;
        default: text->SetText(""); return;  // count, or several bits: no single value
    }
    text->SetText(isUsingUnitText ? UnitText(value) : OneDecimal(value));
}

// ---- panel --------------------------------------------------------------------------------

CardPanel* CardPanel::GetInstance() { return engine::SceneInstance<CardPanel>::Get(); }

void CardPanel::Awake() { engine::SceneInstance<CardPanel>::ClaimIfEmpty(*this); }

void CardPanel::OnDestroy() { engine::SceneInstance<CardPanel>::Release(*this); }

void CardPanel::ShowPanel(const CardPtr& card, CardsHandler& cardsHandler) {
    // A refused call changes nothing, so a panel that is already open keeps its card.
    if (!card || CardsHandler::IsEquipping) return;
    // Set before the routine starts, so that a close still waiting out its delay finds the panel
    // active and leaves the frame on.
    isActive = true;
    _card = card;
    _cardsHandler = &cardsHandler;
    UpdateUI();
    StartCoroutine(SetPanelActiveEnum(true));
}

// Shows the backgrounds at the given index and hides the others; -1 matches none and so clears
// them all. The loop runs over iconBGs, and nameBGs may be the shorter list.
void CardPanel::ShowRarity(int rarityIndex) {
    for (std::size_t i = 0; i < iconBGs.size(); ++i) {
        Show(iconBGs[i], static_cast<int>(i) == rarityIndex);
        if (i < nameBGs.size()) Show(nameBGs[i], static_cast<int>(i) == rarityIndex);
    }
}

// Reads _card without a null check, so call it only with a card set, as UpdateUI does after its
// own check. A need of 0 means there is no next step to show: both holders go off and the text is
// emptied, which also keeps the division below away from 0.
void CardPanel::UpdateCopies(int copies, int needed) {
    if (needed == 0) {
        Show(upgradeNormalHolder, false);
        Show(upgradeFullHolder, false);
        if (engine::Text* text = upgradeCardCountText.get()) text->SetText("");
        return;
    }
    if (engine::Text* text = upgradeCardCountText.get())
        text->SetText(std::to_string(copies) + "/" + std::to_string(needed));
    // Exactly one of the two holders is on from here. The slider is set only while the card is not
    // ready; 7 copies of 10 put it at 0.7.
    const bool ready = _card->IsReadyToUpgrade();
    Show(upgradeNormalHolder, !ready);
    Show(upgradeFullHolder, ready);
    if (!ready)
        if (engine::Slider* slider = upgradeCardSlider.get())
            slider->SetValueWithoutNotify(static_cast<float>(copies) / static_cast<float>(needed));
}

void CardPanel::UpdateUI() {
    if (!_card) return;
    const CardsHandler* handler = _cardsHandler.get();
    const Card& card = *_card;
    // Two passes, because Set can only switch a row on: rows left over from the previous card must
    // go off first.
    for (const Stat& row : stats) row.Hide();
    for (const Stat& row : stats) row.Set(card);
    if (engine::Image* picture = icon.get()) picture->SetSprite(card.Icon());
    ShowRarity(-1);

    engine::Button* equip = equipButton.get();
    if (!card.IsLocked()) {
        Show(upgradeHolder, true);
        // Without a handler the need is 0, so UpdateCopies hides the bar.
        UpdateCopies(card.CardCount(), handler ? handler->GetNeededCard(card) : 0);
        // Decides only whether the button can be pressed. Whether it is visible at all is settled
        // further down, from owned and IsEquipped.
        if (equip) equip->SetInteractable(handler && handler->IsThereSpace());
    } else {
        if (equip) equip->SetInteractable(false);
        Show(upgradeHolder, false);
    }
    // A card not owned yet has nothing to enhance or equip: the panel says how to get it
    // instead of showing two dim buttons.
    const bool owned = !card.IsLocked();
    // Equip and Unequip never show together: Equip needs an owned card that is not equipped,
    // Unequip an equipped one.
    if (equip) equip->gameObject().SetActive(owned && !card.IsEquipped);
    Show(unequipButton, card.IsEquipped);
    if (engine::Button* enhance = enhanceButton.get()) {
        // Only greys the button; LevelUp tests the copies again and also checks the level cap,
        // which IsReadyToUpgrade does not look at.
        enhance->SetInteractable(card.IsReadyToUpgrade());
        enhance->gameObject().SetActive(owned);
    }
    Show(notOwnedHint, !owned);
    if (!owned)
        if (engine::Text* text = notOwnedText.get()) text->SetText(NotOwnedText(card));

    ShowRarity(ToIndex(card.Rarity()));
    if (engine::Text* text = nameText.get()) text->SetText(card.Name());
    if (engine::Text* text = descriptionText.get()) text->SetText(card.Description());
    if (engine::Text* text = levelText.get()) text->SetText(std::to_string(card.Level() + 1));
}

std::string CardPanel::NotOwnedText(const Card& card) {
    std::string text = "Not found yet. Open card packs to get it.";
    // The packs draw around the bought-card level's place in the collection: rarer cards come
    // as that level rises.
    if (card.Rarity() != CardRarity::Common)
        text += " " + std::string(RarityName(card.Rarity())) + " cards come more often as the pack level rises.";
    return text;
}

void CardPanel::Enhance() {
    CardsHandler* handler = _cardsHandler.get();
    if (!_card || !handler) return;
    // The card changes first, so whatever redraws or listens afterwards finds the new level and
    // the reduced count.
    _card->LevelUp();
    handler->UpdateUI();
    if (engine::ParticleSystem* fx = upgradeFX.get()) fx->Play();
    handler->OnCardChanged.Invoke();
    UpdateUI();
}

void CardPanel::Equip() {
    // The handler gets the card before the panel starts to close, and the panel closes even when
    // there is no handler.
    if (CardsHandler* handler = _cardsHandler.get()) handler->EquipItem(_card);
    StartClosing();
}

void CardPanel::Unequip() {
    if (CardsHandler* handler = _cardsHandler.get()) handler->UnquipItem(_card);
    StartClosing();
}

void CardPanel::CloseButton() { StartClosing(); }

void CardPanel::Update() {
    // The isActive test keeps Escape from starting another close while the hide animation of the
    // last one still runs.
    if (isActive && engine::Input::GetKeyDown(engine::KeyCode::Escape)) CloseButton();
}

void CardPanel::Close() { StartClosing(); }

void CardPanel::StartClosing() {
    // The flag may be cleared after the routine starts, because the routine reads it only once its
    // wait is over.
    StartCoroutine(SetPanelActiveEnum(false));
    isActive = false;
}

engine::Routine CardPanel::SetPanelActiveEnum(bool value) {
    if (value) {
        // The opening branch finishes without waiting. It shows the frame itself, since an earlier
        // close may have switched it off.
        Show(frame, true);
        if (engine::Animator* a = anim.get()) a->SetTrigger("show");
        co_return;
    }
    if (engine::Animator* a = anim.get()) a->SetTrigger("hide");
    // The frame stays on during the wait so the hide animation can be seen. If the panel closes at
    // 0 seconds and opens again at 0.05, the check at 0.1 finds isActive true and keeps the frame.
    co_await engine::WaitForSecondsRealtime{kCloseSeconds};
    // Reopened while closing: the newer open wins.
    if (!isActive) Show(frame, false);
}

}  // namespace Tavik::Cards
