/*
 * Runs the stats shop from scene start to teardown. Awake claims the scene instance and binds the
 * rows, Start writes their texts and subscribes to the ledger, and OnDestroy undoes both
 * registrations. A purchase runs from a unit's Buy to UpgradeStat, which raises the stat, rewrites
 * its texts and then tells the listeners. Saved levels load once, at the first GetStat or
 * InitStats, whichever comes first.
 */
#include "stats/StatsHandler.h"

#include <string>

#include "currencies/CurrenciesHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneInstance.h"
#include "stats/StatUI.h"

namespace Tavik::Stats {

StatsHandler* StatsHandler::GetInstance() { return engine::SceneInstance<StatsHandler>::Get(/*includeInactive=*/true); }

void StatsHandler::LoadDatabaseOnce() {
    if (databaseLoaded_) return;
    // Set before the loop, so a nested call returns at once instead of loading again.
    databaseLoaded_ = true;
    for (Stat& s : statsDB.stats) s.Load();
}

Stat* StatsHandler::GetStat(StatTypes statType) {
    LoadDatabaseOnce();
    return statsDB.GetStat(statType);
}

float StatsHandler::GetStatValue(StatTypes statType) {
    if (const Stat* s = GetStat(statType)) return s->GetEffect();
    // A type of value 3 gets the bit 1u << 3 = 8. The mask keeps the shift below 32, past which it
    // would be undefined.
    const unsigned bit = 1u << (static_cast<unsigned>(statType) & 31u);
    if (!(missingReported_ & bit)) {
        missingReported_ |= bit;
        engine::Log::Warning("The stats database has no stat " + std::string(ToString(statType)) +
                             "; its value reads as 0.");
    }
    return 0.0f;
}

void StatsHandler::UpgradeStat(int i) {
    // The range is tested before the indexing; GetStat is null for a unit not yet initialized.
    if (i < 0 || i >= static_cast<int>(stats.size()) || !stats[static_cast<std::size_t>(i)].GetStat()) {
        engine::Log::Warning("StatsHandler::UpgradeStat: there is no stat row " + std::to_string(i) + ".");
        return;
    }
    StatUnit& unit = stats[static_cast<std::size_t>(i)];
    Stat* stat = unit.GetStat();
    stat->Upgrade();
    unit.SetText(*stat);
    OnStatChanged.Invoke();
}

void StatsHandler::UpdatePurchaseUI() {
    for (StatUnit& unit : stats) unit.UpdatePurchaseUI();
}

void StatsHandler::InitStats() {
    LoadDatabaseOnce();
    for (std::size_t i = 0; i < stats.size(); ++i) {
        StatUnit& unit = stats[i];
        if (unit.id != static_cast<int>(i)) {
            engine::Log::Warning("Stat row " + std::to_string(i) + " was authored with id " + std::to_string(unit.id) +
                                 "; it takes its index.");
            // Must come before Init, whose purchase listener captures the id as its index into
            // stats.
            unit.id = static_cast<int>(i);
        }
        unit.Init(*this);
    }
}

void StatsHandler::Awake() {
    engine::SceneInstance<StatsHandler>::Claim(*this);
    InitStats();
}

void StatsHandler::Start() {
    for (StatUnit& unit : stats)
        if (const Stat* stat = unit.GetStat()) unit.SetText(*stat);
    FollowLedger();
    UpdatePurchaseUI();
}

void StatsHandler::FollowLedger() {
    game::CurrenciesHandler* ledger = game::CurrenciesHandler::GetInstance();
    if (!ledger) {
        engine::Log::Warning("StatsHandler: there is no currency ledger in this scene; no stat can be bought.");
        return;
    }
    ledger_ = ledger;
    // Through a weak handle: the ledger may outlive this shop.
    ledgerListener_ = ledger->OnCurrencyChanged.AddListener([self = engine::Ref<StatsHandler>(this)] {
        if (StatsHandler* h = self.get()) h->UpdatePurchaseUI();
    });
}

void StatsHandler::OnDestroy() {
    // The handle is null if the ledger went first; then there is nothing to unsubscribe from.
    if (game::CurrenciesHandler* ledger = ledger_.get()) ledger->OnCurrencyChanged.RemoveListener(ledgerListener_);
    ledger_.Reset();
    engine::SceneInstance<StatsHandler>::Release(*this);
}

}  // namespace Tavik::Stats
