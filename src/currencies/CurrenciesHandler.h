#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "currencies/CurrencyTypes.h"
#include "platform/core/Component.h"
#include "platform/ui/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/SpriteRef.h"

namespace engine {
class Text;
class Animator;
}  // namespace engine

namespace game {

// The ledger of the game's currencies: amounts, their on-screen counters, their saved state
// ("Currency_" + the type's member name, as decimal text) and change notifications. One ledger
// is registered per scene; everything reaches it through GetInstance().
class CurrenciesHandler : public engine::Behaviour {
public:
    // One currency; the list is authored with the scene.
    class Currency {
    public:
        std::string name;
        std::int64_t amount = 0;  // may go negative if a caller spends without checking
        glm::vec3 iconScale{1, 1, 1};
        CurrencyTypes type = CurrencyTypes::Coins;
        engine::Event<> OnChanged;
        engine::Ref<engine::Text> amountText;  // optional on-screen counter
        engine::Ref<engine::Animator> anim;    // the counter's animation, trigger "pop"
        engine::SpriteRef icon;

        // Scene start: loads the saved amount.
        void Init();
        // Adds `delta`, refreshes the counter, raises OnChanged, pops the counter if asked,
        // and saves unless `fromStart` (note the order of the two flags).
        void Update(std::int64_t delta, bool playAnim, bool fromStart);
        void Save() const;
        void Load();
        const engine::SpriteRef& Icon() const { return icon; }
    };

    // The registered ledger; with none registered, the first one in the active scene is
    // registered and returned (nullptr if the scene has none).
    static CurrenciesHandler* GetInstance();

    std::vector<Currency> currencies;
    engine::Event<> OnCurrencyChanged;

    // Adds `amount` (negative to spend) to `type`. `fromStart` true means "do not save";
    // `playAnim` pops the counter. The record's own notification runs before OnCurrencyChanged,
    // and both see the new amount.
    void UpdateCurrency(std::int64_t amount, CurrencyTypes type, bool fromStart, bool playAnim);
    void AddCurrencyOnChangedAction(CurrencyTypes type, std::function<void()> action);
    std::int64_t GetAmount(CurrencyTypes type) const;
    // True when `amount` is not above the current amount, compared in single precision.
    bool CanBuy(float amount, CurrencyTypes type) const;
    const engine::SpriteRef* GetCurrencyIcon(CurrencyTypes type) const;
    std::string GetCurrencyName(CurrencyTypes type) const;

    // First record of `type`, or nullptr (logged once per type) when the scene has none.
    Currency* Find(CurrencyTypes type);
    const Currency* Find(CurrencyTypes type) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<CurrenciesHandler>& Instance();
    mutable unsigned missingReported_ = 0;  // bit per type already reported missing
};

// Adds 1000 of one currency when its on-screen control is pressed.
class CurrencyAdder : public engine::Behaviour {
public:
    CurrencyTypes currencyType = CurrencyTypes::Coins;
    void AddCurrency();
};

}  // namespace game
