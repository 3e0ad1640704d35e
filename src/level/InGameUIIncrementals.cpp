// The floor shop: three permanent upgrades (0 gun, 1 armour, 2 health) bought with coins.
#include <string>

#include "level/InGameUI.h"

#include "character/CharacterBehavior.h"
#include "currencies/CurrenciesHandler.h"
#include "level/IncrementalId.h"
#include "level/SaveLoadManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Effect copied for a purchase of incremental `id`, and the template whose rotation it takes.
struct PurchaseEffect {
    int copied;
    int rotationFrom;
};
// Indexed by incremental id, so the order must follow the ids. Buying armour (id 1) reads {2, 1}:
// it copies upgradeParticles[2] and gives the copy the rotation of upgradeParticles[1].
constexpr PurchaseEffect kPurchaseEffects[3] = {{1, 0}, {2, 1}, {0, 2}};

}  // namespace

void InGameUI::OpenIncrementals() {
    TutorialStep(3);
    if (Incrementals) Incrementals->SetActive(true);
    if (IncrementalsAnim) IncrementalsAnim->SetTrigger("Open");
}

void InGameUI::CloseIncrementals() {
    if (IncrementalsAnim) IncrementalsAnim->SetTrigger("Close");
    // The panel stays active for kCloseShopDelay so that the Close animation has time to show;
    // deactivating it here would hide it at once.
    Invoke(&InGameUI::WithWaitClose, kCloseShopDelay);
}

void InGameUI::WithWaitClose() {
    if (Incrementals) Incrementals->SetActive(false);
}

void InGameUI::IncrementalsActivate(bool value) {
    if (Incrementals) Incrementals->SetActive(value);
}

// Rebuilds every shop entry from the saved levels and the coin balance. It also fills entry.price,
// which BuyIncremental later charges, so it has to run before the first purchase and after each
// one.
void InGameUI::UpdateIncrementalUI() {
    const CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    const std::int64_t coins = ledger ? ledger->GetAmount(CurrencyTypes::Coins) : 0;
    for (int id = 0; id < static_cast<int>(IncrementalObj.size()); ++id) {
        Incremental& entry = IncrementalObj[id];
        const int L = SaveLoadManager::GetIncrementalLevel(id);
        // The saved level indexes the price table directly. This check comes before the MAX case,
        // so the table needs a price even for kMaxIncrementalLevel, or a maxed entry ends up here
        // instead of showing MAX.
        if (L >= static_cast<int>(incrementalPrices.size())) {
            engine::Log::Error("InGameUI: incrementalPrices has no price for level " + std::to_string(L) +
                               "; incremental " + std::to_string(id) + " cannot be bought");
            entry.price = 0;
            if (entry.increnmentalButton) entry.increnmentalButton->SetInteractable(false);
            if (entry.disableCover) entry.disableCover->SetActive(true);
            continue;
        }
        const int p = incrementalPrices[L];

        if (id == IncrementalId::kGun) {
            if (GunIcons) {
                // The quotient picks the gun icon and the remainder counts the lit stars. If
                // kGunUpgradesPerLevel were 5, level 7 would show icon 1 with two stars lit, and
                // level 10 icon 2 with none.
                const int tier = L / IncrementalId::kGunUpgradesPerLevel;
                for (int i = 0; i < GunIcons->childCount(); ++i)
                    GunIcons->GetChild(i)->gameObject().SetActive(i == tier);
            }
            if (GunStars) {
                for (int idx = 0; idx < IncrementalId::kGunUpgradesPerLevel && idx < GunStars->childCount(); ++idx) {
                    engine::Transform* star = GunStars->GetChild(idx);
                    if (star->childCount() > 0)
                        star->GetChild(0)->gameObject().SetActive(idx < L % IncrementalId::kGunUpgradesPerLevel);
                }
            }
        }

        // A maxed upgrade has nothing left to sell: it shows MAX and takes no press.
        const bool maxed = L >= kMaxIncrementalLevel;
        entry.price = p;
        if (entry.priceText)
            entry.priceText->SetText(maxed    ? std::string(kMaxedPriceText)
                                     : p == 0 ? std::string("FREE")
                                              : std::to_string(p));
        // Saved levels count from 0, so an upgrade never bought reads "Level 1".
        if (entry.levelText) entry.levelText->SetText("Level " + std::to_string(L + 1));
        // A price of 0 passes with an empty purse, which is what makes the FREE entry buyable.
        const bool buyable = !maxed && coins >= p;
        if (entry.increnmentalButton) entry.increnmentalButton->SetInteractable(buyable);
        if (entry.disableCover) entry.disableCover->SetActive(!buyable);
    }
}

void InGameUI::BuyIncremental(int id) {
    if (id < 0 || id >= static_cast<int>(IncrementalObj.size()) || id >= IncrementalId::kCount) {
        engine::Log::Warning("InGameUI: no incremental " + std::to_string(id));
        return;
    }
    Incremental& entry = IncrementalObj[id];
    CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    // Read before the increase below, so L stays the old level for the rest of the method.
    const int L = SaveLoadManager::GetIncrementalLevel(id);
    // At the top level a purchase would raise nothing: it must not take the coins either.
    if (L >= kMaxIncrementalLevel) return;
    if (!ledger || !ledger->CanBuy(static_cast<float>(entry.price), CurrencyTypes::Coins)) return;

    ledger->UpdateCurrency(-entry.price, CurrencyTypes::Coins, false, false);
    // The level must rise before the character is told: the hub calls below are passed no level,
    // and bought armour and health live only in the store.
    SaveLoadManager::IncreaseIncrementalLevel(id);

    if (CharacterBehavior* hub = characterBehavior.get()) {
        if (id == IncrementalId::kGun) {
            // L + 1 is the level just bought. It decides between a new gun level and more power
            // for the current gun.
            if (IncrementalId::RaisesGunLevel(L + 1))
                hub->SetGunLevel();
            else
                hub->UpgradeGunPower();
        } else if (id == IncrementalId::kArmour) {
            hub->UpdateArmour();
        } else {
            hub->UpdateHealth();
        }
        const PurchaseEffect effect = kPurchaseEffects[id];
        const int count = static_cast<int>(upgradeParticles.size());
        // With too few templates only the effect is skipped; the purchase stands.
        if (effect.copied < count && effect.rotationFrom < count)
            engine::Instantiate(upgradeParticles[effect.copied], hub->transform().position(),
                                upgradeParticles[effect.rotationFrom].rotation());
    }

    // Coins and level have both changed by now. The lower balance can also disable the other
    // entries, so all of them are redrawn.
    UpdateIncrementalUI();
    if (entry.increnmentalButton)
        if (auto* anim = entry.increnmentalButton->GetComponent<engine::Animator>()) anim->SetTrigger("pop");
}

}  // namespace game
