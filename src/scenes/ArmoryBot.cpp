/*
 * Plays the Armory's first purchase by itself with scripted taps: it earns diamonds on the
 * training dummy, buys a pack, collects the reveal, opens an owned card and equips it. Step is
 * called once per frame and runs a state machine whose cases either act and call Advance, or leave
 * the phase alone and look again on the next frame. Widgets are looked up by object name, so the
 * names given by the scene builders are part of the contract. Fail and the final check both end in
 * Phase::Done, and Summary reports the counters gathered on the way.
 */
#include "scenes/ArmoryBot.h"

#include <glm/glm.hpp>

#include "cards/Card.h"
#include "cards/CardsHandler.h"
#include "currencies/CurrenciesHandler.h"
#include "level/SaveLoadManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace game::scenes {

namespace {
constexpr int kPhaseFrameLimit = 60 * 60;  // a minute of frames per step before giving up
constexpr int kTapEveryFrames = 8;

// Reads 0 while no ledger exists, so the earning step keeps tapping instead of dereferencing null.
std::int64_t Diamonds() {
    CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    return ledger ? ledger->GetAmount(CurrencyTypes::Diamond) : 0;
}

// Reads the saved counter under the handler's own key prefix. The bot compares two readings, so
// cards bought before the run do not count.
int BoughtCount() {
    auto* cards = Tavik::Cards::CardsHandler::GetInstance();
    if (!cards) return 0;
    return SaveLoadManager::GetCardCounter(cards->KeyPrefix() + std::string(SaveLoadManager::boughtCards)).count;
}

// An object without a Button passes as long as it is active; one with a Button must also have it
// enabled for presses.
bool Interactable(engine::GameObject& object) {
    auto* button = object.GetComponent<engine::Button>();
    return object.activeInHierarchy() && (!button || button->interactable());
}
}  // namespace

// Resetting phaseFrames_ gives each step its own frame limit, so a slow earlier step takes nothing
// from the next one.
void ArmoryBot::Advance(Phase next, int waitFrames) {
    phase_ = next;
    wait_ = waitFrames;
    phaseFrames_ = 0;
}

void ArmoryBot::Fail(const std::string& why) {
    failure_ = why;
    engine::Log::Error("Bot: " + why);
    phase_ = Phase::Done;
}

// Taps the centre of the element's screen rectangle. An inactive object or one without a
// RectTransform gets no tap and returns false.
bool ArmoryBot::TapUi(engine::GameObject& object) {
    auto* rt = object.GetComponent<engine::RectTransform>();
    if (!rt || !object.activeInHierarchy()) return false;
    input_.Tap(rt->ScreenRect().center());
    return true;
}

bool ArmoryBot::TapUi(engine::Scene& scene, const char* name) {
    engine::GameObject* object = scene.Find(name);
    return object && TapUi(*object);
}

// Aims 1.4 units above the dummy's origin and projects that point through the main camera; only
// taps really sent are counted.
bool ArmoryBot::TapDummy(engine::Scene& scene) {
    engine::GameObject* dummy = scene.Find("TrainingDummy");
    engine::Camera* cam = engine::Camera::main();
    if (!dummy || !cam) return false;
    const glm::vec3 chest = dummy->transform().position() + glm::vec3(0, 1.4f, 0);
    const glm::vec3 screen = cam->WorldToScreenPoint(chest);
    input_.Tap({screen.x, screen.y});
    ++dummyTaps_;
    return true;
}

// Returns the first visible tile whose "Locked" cover exists and is itself switched off. A tile
// without that child is passed over, and null means no such tile yet.
engine::GameObject* ArmoryBot::FirstOwnedCardTile(engine::Scene& scene) const {
    engine::GameObject* collection = scene.Find("Collection");
    if (!collection) return nullptr;
    engine::Transform* content = collection->transform().Find("Content");
    if (!content) return nullptr;
    for (engine::Transform* tile : content->children()) {
        engine::Transform* lock = tile->Find("Locked");
        if (tile->gameObject().activeInHierarchy() && lock && !lock->gameObject().activeSelf()) return &tile->gameObject();
    }
    return nullptr;
}

bool ArmoryBot::Step(engine::Scene& scene) {
    ++frame_;
    ++phaseFrames_;
    if (phase_ == Phase::Done) return false;
    // Checked before the wait below, so a wait or queued input that never ends still runs into the
    // limit.
    if (phaseFrames_ > kPhaseFrameLimit) {
        Fail("stuck in step " + std::to_string(static_cast<int>(phase_)));
        return false;
    }
    // No step acts until the pause is over and the queued taps are played out; otherwise it would
    // look at a screen that has not yet reacted.
    if (wait_ > 0 || input_.pendingFrames() > 0) {
        --wait_;
        return true;
    }
    auto* cards = Tavik::Cards::CardsHandler::GetInstance();
    switch (phase_) {
        case Phase::Settle:
            diamondsAtStart_ = Diamonds();
            boughtAtStart_ = BoughtCount();
            Advance(Phase::EarnDiamonds, 0);
            break;
        case Phase::EarnDiamonds: {
            const std::int64_t price = cards ? cards->buyPrice1 : 50;
            if (Diamonds() >= price) {
                diamondsEarned_ = Diamonds() - diamondsAtStart_;
                Advance(Phase::OpenCards);
            } else if (!TapDummy(scene)) {
                Fail("no training dummy or camera to tap");
            } else {
                wait_ = kTapEveryFrames;
            }
            break;
        }
        case Phase::OpenCards:
            if (!TapUi(scene, "CARDSTab")) Fail("no CARDS tab");
            Advance(Phase::BuyPack, 30);
            break;
        case Phase::BuyPack: {
            engine::GameObject* pack = scene.Find("Pack1");
            // A missing or disabled button is not a failure here: the same check runs again next
            // frame until the phase limit stops it.
            if (pack && Interactable(*pack)) {
                TapUi(*pack);
                Advance(Phase::CollectReveal, 30);
            }
            break;
        }
        case Phase::CollectReveal: {
            engine::GameObject* collect = scene.Find("Collect");
            if (collect && Interactable(*collect)) {
                TapUi(*collect);
                cardsBought_ = BoughtCount() - boughtAtStart_;
                Advance(Phase::OpenCard, 40);
            }
            break;
        }
        case Phase::OpenCard:
            if (engine::GameObject* tile = FirstOwnedCardTile(scene)) {
                TapUi(*tile);
                Advance(Phase::Equip, 30);
            }
            break;
        case Phase::Equip: {
            engine::GameObject* equip = scene.Find("Equip");
            if (equip && Interactable(*equip)) {
                TapUi(*equip);
                Advance(Phase::PickSlot, 30);
            }
            break;
        }
        case Phase::PickSlot:
            // With several ways to equip, IsEquipping decides: if it is set, a slot must still be
            // chosen.
            if (Tavik::Cards::CardsHandler::IsEquipping && TapUi(scene, "Slot0")) {
                Advance(Phase::Verify, 40);
            } else if (!Tavik::Cards::CardsHandler::IsEquipping) {
                Advance(Phase::Verify, 10);  // equipped straight into a free slot
            }
            break;
        // For example, start at 10, earn 45 and buy one card for 50: 5 diamonds remain, and 5 - 10
        // + 50 * 1 gives the 45 earned.
        case Phase::Verify:
            // What the dummy paid in all: the diamonds now, less those at the start, plus
            // what the packs cost.
            diamondsEarned_ = Diamonds() - diamondsAtStart_ + (cards ? cards->buyPrice1 * cardsBought_ : 0);
            if (cards)
                for (const auto& card : cards->GetEquippedCards())
                    if (card) {
                        // The first non-null entry is enough, and its name doubles as the proof
                        // that something was equipped.
                        equipped_ = card->Name();
                        break;
                    }
            if (equipped_.empty()) Fail("no card is equipped at the end");
            phase_ = Phase::Done;
            return false;
        case Phase::Done: return false;
    }
    return true;
}

std::string ArmoryBot::Summary() const {
    std::string s = "bot: " + std::to_string(dummyTaps_) + " taps on the dummy, " + std::to_string(diamondsEarned_) +
                    " diamonds earned, " + std::to_string(cardsBought_) + " card(s) bought, equipped: " +
                    (equipped_.empty() ? "none" : "'" + equipped_ + "'");
    if (!failure_.empty()) s += " (stopped: " + failure_ + ")";
    return s;
}

}  // namespace game::scenes
