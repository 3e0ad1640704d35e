#pragma once

#include <optional>
#include <string>
#include <vector>

#include "currencies/CurrencyTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Event.h"
#include "stats/StatsDB.h"

namespace game {
class CurrenciesHandler;
}

namespace Tavik::Stats {

class StatUI;

// The scene's stats shop: one unit per shop row, each selling one stat of the database for
// BuyCurrencyType through the currency ledger. Game code reads effects with GetStatValue.
// Awake registers the instance and binds the rows; Start writes the rows' texts and follows the
// ledger, so that every balance change re-decides which rows can be pressed.
class StatsHandler : public engine::Behaviour {
public:
    // Sells one stat through one row. Authored: statType, prefix, suffix, UITextMultiplier,
    // offset, priceStep, isUsingUnitText, basePrice and statUI; id is set to the unit's index.
    class StatUnit {
    public:
        int id = 0;
        StatTypes statType = StatTypes::Attack;
        int level = 0;       // levels bought through this unit since the scene started
        std::string prefix;  // in front of the effect numbers
        std::string suffix;  // behind them
        // Shown number = offset + UITextMultiplier x effect (0.54 reads 54 with a factor of 100).
        float UITextMultiplier = 1.0f;
        float offset = 0.0f;
        // Coins added to the price per level of the stat. Unset, the price rises by `offset`,
        // the display shift, as older data expects; set it when the two must differ.
        std::optional<float> priceStep;
        bool isUsingUnitText = false;  // ToUnitString instead of one fixed decimal
        engine::Ref<StatUI> statUI;
        float basePrice = 0.0f;  // price of the stat's first level
        // Price of the next level: basePrice + step x the stat's saved level, so reopening the
        // shop neither forgets the rises nor starts them over.
        float price = 0.0f;

        StatUnit() = default;
        // Keeps both, copies the stat's type and shows the stat's name, text and icon.
        StatUnit(Stat& stat, StatUI& view);

        // A stat is sold until its saved level reaches maxLevel, however often the shop reopens.
        bool CanBuy() const;
        StatTypes StatType() const { return statType; }
        // The stat this unit sells, looked up by type in the owner's database on every call (the
        // database's vector may move its stats); null before Init or when the type is missing.
        Stat* GetStat() const;
        float GetEffect() const;
        explicit operator Stat*() const { return GetStat(); }

        // Finds the stat, loads it, binds the row's purchase and shows the stat's texts. A stat
        // missing from the database is logged and its row hidden.
        void Init(StatsHandler& owner);
        // One purchase: pays the price, raises and saves the stat, refreshes the rows. Refused
        // (the row refreshed) past maxLevel or when the balance cannot pay.
        void Buy();
        // The from/to effect texts for `shown`'s current and next level.
        void SetText(const Stat& shown);
        void UpdateUI();
        void UpdatePurchaseUI() { UpdateUI(); }
        // prefix + number + suffix for an effect value.
        std::string FormatEffect(float effect) const;
        float PriceAt(int statLevel) const;
        // What a purchase takes, in whole units of the currency (12.7 takes 12). The row shows
        // this number and the ledger is asked for it, so the price shown is the price paid.
        float PriceInUnits() const;

    private:
        engine::Ref<StatsHandler> owner_;
        engine::Ref<StatUI> boundView_;
        int purchaseListener_ = 0;
    };

    // The registered handler; with none registered, the scene's first one (inactive included)
    // is registered and returned. nullptr when the active scene has none.
    static StatsHandler* GetInstance();

    std::vector<StatUnit> stats;
    StatsDB statsDB;
    engine::Event<> OnStatChanged;  // after every upgrade
    game::CurrencyTypes BuyCurrencyType = game::CurrencyTypes::Coins;

    // The database's stat, its level loaded from the saved state even before the shop's scene
    // start (a hidden shop tab must not read level 0). nullptr when missing.
    Stat* GetStat(StatTypes statType);
    // The stat's current effect; 0 (logged once) when the database lacks it.
    float GetStatValue(StatTypes statType);
    // Raises the stat of unit `i`, rebuilds its texts and raises OnStatChanged.
    void UpgradeStat(int i);
    void UpdateStats() { OnStatChanged.Invoke(); }
    void UpdatePurchaseUI();
    void InitStats();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadDatabaseOnce();
    void FollowLedger();

    engine::Ref<game::CurrenciesHandler> ledger_;
    int ledgerListener_ = 0;
    bool databaseLoaded_ = false;
    unsigned missingReported_ = 0;  // bit per stat type already reported missing
};

}  // namespace Tavik::Stats
