// The level bot's choices: what it buys at the shop and which level-up card it takes.
#include <array>

#include "character/SkillCardController.h"
#include "character/SkillCardPanel.h"
#include "currencies/CurrenciesHandler.h"
#include "level/InGameUI.h"
#include "level/IncrementalId.h"
#include "level/SaveLoadManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/bots/LevelBot.h"

namespace game::scenes {

namespace {

// On equal prices: the gun (kills sooner), then health (more hits to take), then armour (it
// only softens the bosses' hits; a regular enemy's hit costs 1 whatever the armour).
constexpr std::array<int, IncrementalId::kCount> kUpgradeOrder = {IncrementalId::kGun, IncrementalId::kHealth,
                                                                  IncrementalId::kArmour};

bool Interactable(const engine::GameObject& object) {
    const auto* button = object.GetComponent<engine::Button>();
    return object.activeInHierarchy() && (!button || button->interactable());
}

bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

int CardRank(int slot) {
    for (std::size_t rank = 0; rank < LevelBot::kCardPriority.size(); ++rank)
        if (LevelBot::kCardPriority[rank] == slot) return static_cast<int>(rank);
    return static_cast<int>(LevelBot::kCardPriority.size());
}

}  // namespace

int LevelBot::NextPurchase(InGameUI& ui) const {
    CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    const std::int64_t coins = ledger ? ledger->GetAmount(CurrencyTypes::Coins) : 0;
    int best = -1;
    for (int id : kUpgradeOrder) {
        if (id >= static_cast<int>(ui.IncrementalObj.size())) continue;
        if (SaveLoadManager::GetIncrementalLevel(id) >= SaveLoadManager::kMaxIncrementalLevel) continue;
        const InGameUI::Incremental& entry = ui.IncrementalObj[static_cast<std::size_t>(id)];
        if (coins < entry.price) continue;
        if (best < 0 || entry.price < ui.IncrementalObj[static_cast<std::size_t>(best)].price) best = id;
    }
    return best;
}

bool LevelBot::ShouldShop(InGameUI& ui) const { return !AwaitingDeath() && NextPurchase(ui) >= 0; }

void LevelBot::ShopStep(InGameUI& ui) {
    if (!Active(ui.Incrementals)) {
        // The gauge is still filling; the zones may also still be closed after the stop.
        if (phaseFrames_ > kZoneWaitFrames) Fail("the shop did not open on its zone");
        return;
    }
    shoppedThisVisit_ = true;
    const int id = NextPurchase(ui);
    const InGameUI::Incremental* entry = id >= 0 ? &ui.IncrementalObj[static_cast<std::size_t>(id)] : nullptr;
    if (!entry || !entry->increnmentalButton || !entry->increnmentalButton->interactable()) {
        stepOffShop_ = true;
        Advance(Phase::Rest, 0);  // nothing affordable and useful is left
        return;
    }
    TapUi(entry->increnmentalButton->gameObject());
    wait_ = 20;  // the purchase lands and the shop shows the next price
}

bool LevelBot::PickCard(InGameUI& ui) {
    if (!Active(ui.skillPanel)) return false;
    auto* panel = ui.skillPanel->GetComponent<SkillCardPanel>();
    if (!panel || panel->cardTaken() || !panel->cardParent) return true;  // panel up: wait for it
    engine::Transform& parent = panel->cardParent->transform();
    if (parent.childCount() == 0) {
        cardWait_ = 15;  // a player reads the cards before tapping one
        return true;
    }
    if (cardWait_ > 0) {
        --cardWait_;
        return true;
    }
    // The card whose skill ranks highest in kCardPriority; the first on the panel on a tie.
    SkillCardController* best = nullptr;
    for (engine::Transform* card : parent.children()) {
        auto* view = card->gameObject().GetComponent<SkillCardController>();
        if (!view || !Interactable(card->gameObject())) continue;
        if (!best || CardRank(view->cardIndex) < CardRank(best->cardIndex)) best = view;
    }
    if (!best) return true;
    TapUi(best->gameObject());
    const engine::Text* title = best->title.get();
    tappedCard_ = title ? title->text() : best->gameObject().name();  // logged once the skill rises
    cardWait_ = 20;
    return true;
}

}  // namespace game::scenes
