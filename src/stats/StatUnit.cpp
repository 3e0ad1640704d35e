// StatsHandler::StatUnit: one stat for sale through one shop row.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "currencies/CurrenciesHandler.h"
#include "helpers/NumberExtensions.h"
#include "helpers/SaturatingMath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "stats/StatUI.h"
#include "stats/StatsHandler.h"

namespace Tavik::Stats {

StatsHandler::StatUnit::StatUnit(Stat& shown, StatUI& view) : statType(shown.StatType()), statUI(&view) {
    view.Init(shown);
}

Stat* StatsHandler::StatUnit::GetStat() const {
    StatsHandler* owner = owner_.get();
    return owner ? owner->statsDB.GetStat(statType) : nullptr;
}

float StatsHandler::StatUnit::GetEffect() const {
    const Stat* stat = GetStat();
    return stat ? stat->GetEffect() : 0.0f;
}

bool StatsHandler::StatUnit::CanBuy() const {
    const Stat* stat = GetStat();
    return stat && stat->Level() < stat->MaxLevel();
}

float StatsHandler::StatUnit::PriceAt(int statLevel) const {
    return basePrice + priceStep.value_or(offset) * static_cast<float>(statLevel);
}

void StatsHandler::StatUnit::Init(StatsHandler& owner) {
    owner_ = &owner;
    Stat* stat = GetStat();
    StatUI* view = statUI.get();
    if (!stat) {
        engine::Log::Error("The stats database has no stat " + std::string(ToString(statType)) + "; the shop row \"" +
                           (view ? view->gameObject().name() : std::string("?")) + "\" is hidden.");
        if (view) view->gameObject().SetActive(false);
        return;
    }
    stat->Load();
    price = PriceAt(stat->Level());
    if (!view) return;
    if (StatUI* old = boundView_.get()) old->onPurchased.RemoveListener(purchaseListener_);
    // By handler and index, not by address: the unit lives in the handler's vector.
    purchaseListener_ = view->onPurchased.AddListener([handler = owner_, index = id] {
        if (StatsHandler* h = handler.get())
            if (index < static_cast<int>(h->stats.size())) h->stats[static_cast<std::size_t>(index)].Buy();
    });
    boundView_ = view;
    view->Init(*stat, &owner);
}

void StatsHandler::StatUnit::Buy() {
    StatsHandler* owner = owner_.get();
    Stat* stat = GetStat();
    if (!stat || !owner) return;
    if (!CanBuy()) {
        UpdateUI();
        return;
    }
    game::CurrenciesHandler* ledger = game::CurrenciesHandler::GetInstance();
    // The row is pressable only while affordable; a purchase from code must not run into debt.
    if (!ledger || !ledger->CanBuy(PriceInUnits(), owner->BuyCurrencyType)) {
        UpdateUI();
        return;
    }
    level = Tavik::Helpers::SaturatingAdd(level, 1);
    if (StatUI* view = statUI.get()) view->OnPurchasedSucceeded();
    // Every row refreshes inside this call against the new balance, this one with its old price.
    ledger->UpdateCurrency(-static_cast<std::int64_t>(PriceInUnits()), owner->BuyCurrencyType, false, false);
    price = PriceAt(Tavik::Helpers::SaturatingAdd(stat->Level(), 1));
    owner->UpgradeStat(id);
    UpdatePurchaseUI();
}

std::string StatsHandler::StatUnit::FormatEffect(float effect) const {
    const float shown = offset + UITextMultiplier * effect;
    if (isUsingUnitText) return prefix + Tavik::Helpers::NumberExtensions::ToUnitString(shown) + suffix;
    return prefix + Tavik::Helpers::NumberExtensions::ToOneDecimalString(shown) + suffix;
}

void StatsHandler::StatUnit::SetText(const Stat& shown) {
    StatUI* view = statUI.get();
    if (!view) return;
    // Saturated: a level read from an edited save may sit at the top of int.
    view->SetFromToTexts(FormatEffect(shown.EffectAt(shown.Level())),
                         FormatEffect(shown.EffectAt(Tavik::Helpers::SaturatingAdd(shown.Level(), 1))));
}

void StatsHandler::StatUnit::UpdateUI() {
    if (StatUI* view = statUI.get()) view->UpdateUI(PriceInUnits(), CanBuy());
}

float StatsHandler::StatUnit::PriceInUnits() const {
    // Whole coins, truncated toward zero; never negative, NaN or past what an int64 holds.
    if (!(price > 0.0f)) return 0.0f;
    return std::trunc(std::min(price, 9.2e18f));
}

}  // namespace Tavik::Stats
