/*
 * Fills one shop row from a stat and switches its buy button on or off. Init sets the fixed parts
 * and remembers the stat's type and handler; UpdateUI then looks the stat up again and redraws
 * level, price and button state. The effect texts and the purchase effects have their own calls,
 * so neither Init nor UpdateUI touches them.
 */
#include "stats/StatUI.h"

#include <string>

#include "currencies/CurrenciesHandler.h"
#include "helpers/NumberExtensions.h"
#include "level/HoldButton.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stats/StatsHandler.h"

namespace Tavik::Stats {

namespace {
// An unset label is skipped, so a row may leave out texts it does not need.
void SetLabel(const engine::Ref<engine::Text>& label, std::string_view value) {
    if (engine::Text* t = label.get()) t->SetText(value);
}
}  // namespace

void StatUI::Init(const Stat& shown, StatsHandler* owner) {
    owner_ = owner ? owner : StatsHandler::GetInstance();
    statType_ = shown.StatType();
    hasStat_ = true;
    if (engine::Image* image = icon.get()) image->SetSprite(shown.Icon());
    SetLabel(nameText, shown.Name());
    SetLabel(descriptionText, shown.Description());
}

// Looks the stat up by type on each call instead of keeping a pointer, so callers must handle
// nullptr.
const Stat* StatUI::stat() const {
    StatsHandler* owner = owner_.get();
    return owner && hasStat_ ? owner->statsDB.GetStat(statType_) : nullptr;
}

void StatUI::UpdateUI(float price, bool canBuy) {
    const Stat* shown = stat();
    if (!shown) return;
    // At level 5 of 5 the badge appears and the hiddenWhenMaxed objects go; at level 4 it is the
    // reverse. The button does not depend on this flag, only on canBuy and the ledger.
    const bool maxed = shown->Level() >= shown->MaxLevel();
    if (engine::GameObject* badge = levelMaxedOut.get()) badge->SetActive(maxed);
    for (const engine::Ref<engine::GameObject>& object : hiddenWhenMaxed)
        if (engine::GameObject* o = object.get()) o->SetActive(!maxed);
    SetLabel(levelText, "Level " + std::to_string(shown->Level()));
    SetLabel(priceText, Tavik::Helpers::NumberExtensions::ToUnitString(price));

    // Stays false when canBuy is false or the ledger or handler is absent, which leaves the button
    // disabled.
    bool affordable = false;
    if (canBuy) {  // the ledger is asked only for a stat still for sale
        const game::CurrenciesHandler* ledger = game::CurrenciesHandler::GetInstance();
        const StatsHandler* owner = owner_.get();
        affordable = ledger && owner && ledger->CanBuy(price, owner->BuyCurrencyType);
    }
    SetInteractable(affordable);
}

void StatUI::SetFromToTexts(std::string_view fromText, std::string_view toText) {
    SetLabel(from, fromText);
    SetLabel(to, toText);
}

// A Button takes precedence: when both kinds are set, the HoldButton's state is left alone.
void StatUI::SetInteractable(bool interactable) {
    if (engine::Button* button = buyButton.get())
        button->SetInteractable(interactable);
    else if (game::HoldButton* hold = holdButton.get())
        hold->SetInteractable(interactable);
    else
        engine::Log::Error("No button found.");
}

void StatUI::OnPurchasedSucceeded() {
    for (const auto& fx : onPurchaseFXs)
        if (engine::ParticleSystem* p = fx.get()) p->Play();
    for (const auto& anim : onPurchaseAnimators)
        if (engine::Animator* a = anim.get()) a->SetTrigger("purchase");
}

}  // namespace Tavik::Stats
