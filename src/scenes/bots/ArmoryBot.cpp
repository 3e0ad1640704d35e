/*
 * Drives one Armory session as a state machine: Step runs once a frame, adds up the currency that
 * has landed, then lets the current phase look at the screen and queue at most one tap or scroll.
 * A phase that finds nothing to act on yet leaves everything as it is and looks again next frame,
 * until its frame limit ends the session through Fail. Advance is the usual way from phase to
 * phase and also sets the pause that lets the interface catch up. The balances and card counts
 * kept between steps feed the line that Summary builds.
 */
#include "scenes/bots/ArmoryBot.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "cards/Card.h"
#include "cards/CardRevealStage.h"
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
#include "platform/ui/ScrollRect.h"

namespace game::scenes {

namespace {
// Counted from the last Advance, with waits included: 60 * 20 = 1200 frames, and the step after
// that fails. Earning the diamonds has to fit into one such span too.
constexpr int kPhaseFrameLimit = 60 * 20;  // twenty seconds of frames per step before giving up
constexpr int kTapEveryFrames = 8;
constexpr int kTapThroughFrames = 40;  // a look at each revealed card before the next tap

std::int64_t Diamonds() {
    CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    return ledger ? ledger->GetAmount(CurrencyTypes::Diamond) : 0;
}

// The counter is stored under the handler's own key prefix, so without a handler there is no key
// to read and the count is 0.
int BoughtCount() {
    auto* cards = Tavik::Cards::CardsHandler::GetInstance();
    if (!cards) return 0;
    return SaveLoadManager::GetCardCounter(cards->KeyPrefix() + std::string(SaveLoadManager::boughtCards)).count;
}

// An active object without a Button counts as interactable, so this can also be asked of plain
// tappable panels.
bool Interactable(engine::GameObject& object) {
    auto* button = object.GetComponent<engine::Button>();
    return object.activeInHierarchy() && (!button || button->interactable());
}
}  // namespace

// Resetting phaseFrames_ gives each new step the full frame limit; waitFrames delays its first
// look at the screen.
void ArmoryBot::Advance(Phase next, int waitFrames) {
    phase_ = next;
    wait_ = waitFrames;
    phaseFrames_ = 0;
}

const char* ArmoryBot::Doing(Phase phase) {
    switch (phase) {
        case Phase::Settle: return "waiting for the Armory to settle";
        case Phase::EarnDiamonds: return "earning the diamonds for a pack on the training dummy";
        case Phase::OpenCards: return "opening the CARDS tab";
        case Phase::BuyPack: return "waiting for the one-card pack to become buyable";
        case Phase::CollectReveal: return "waiting for the pack's reveal to offer COLLECT";
        case Phase::OpenCard: return "looking for an owned card in the collection";
        case Phase::Equip: return "waiting for the card panel's EQUIP button";
        case Phase::PickSlot: return "choosing a slot for the card";
        case Phase::Verify: return "checking the equipped card";
        case Phase::Done: return "done";
    }
    return "an unknown step";
}

// Ending in Done with failure_ set is what makes finished() true and succeeded() false. Step
// returns false from its next call on at the latest.
void ArmoryBot::Fail(const std::string& why) {
    failure_ = why;
    engine::Log::Error("Bot: " + why);
    phase_ = Phase::Done;
}

// The rectangle is read at the moment of the tap, so a moving or scrolled object is hit where it
// is now. False means that nothing was queued.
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

// The tap goes through the camera's projection of a point 1.4 m above the root, so it follows the
// dummy wherever the camera shows it. dummyTaps_ counts taps queued, not hits that landed.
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

engine::GameObject* ArmoryBot::OwnedCardTile(engine::Scene& scene) const {
    engine::GameObject* collection = scene.Find("Collection");
    if (!collection) return nullptr;
    engine::Transform* content = collection->transform().Find("Content");
    if (!content) return nullptr;
    engine::GameObject* equippedOne = nullptr;
    for (engine::Transform* tile : content->children()) {
        engine::Transform* lock = tile->Find("Locked");
        // Owned means that the tile has a "Locked" child and that child is switched off; a tile
        // without one is skipped as not being a card.
        if (!tile->gameObject().activeInHierarchy() || !lock || lock->gameObject().activeSelf()) continue;
        engine::Transform* ribbon = tile->Find("Equipped");
        if (!ribbon || !ribbon->gameObject().activeSelf()) return &tile->gameObject();
        // Only the first equipped tile is remembered, as a fallback for when every owned card is
        // already equipped.
        if (!equippedOne) equippedOne = &tile->gameObject();
    }
    return equippedOne;
}

bool ArmoryBot::ScrollIntoView(engine::Scene& scene, engine::GameObject& tile) {
    engine::GameObject* collection = scene.Find("Collection");
    auto* viewRect = collection ? collection->GetComponent<engine::RectTransform>() : nullptr;
    auto* tileRect = tile.GetComponent<engine::RectTransform>();
    if (!viewRect || !tileRect) return true;  // nothing to scroll: tap where it is
    const engine::Rect view = viewRect->ScreenRect();
    const engine::Rect r = tileRect->ScreenRect();
    // Screen y grows upward, so r.y is the tile's lower edge. With a view from 100 to 500, a tile
    // from 60 to 180 is below it and one from 450 to 570 is above it.
    const bool below = r.y < view.y;
    const bool above = r.y + r.height > view.y + view.height;
    if (!below && !above) return true;
    // The wheel toward the player shows what is further down.
    input_.Scroll(view.center(), {0, below ? -1.0f : 1.0f});
    // Gives the scroll time to take effect before the tile is measured again; OpenCard stays the
    // current phase and repeats the search.
    wait_ = 2;
    return false;
}

void ArmoryBot::CountEarnings() {
    // Everything that lands counts, however the steps are timed: a pack bought in the frame a
    // diamond lands takes its price, and the price is added back to see the landing.
    const std::int64_t now = Diamonds();
    const int bought = BoughtCount();
    // diamondsSeen_ starts at -1, so the first call only records the balance and saved diamonds
    // are not counted as earned.
    if (diamondsSeen_ >= 0) {
        auto* cards = Tavik::Cards::CardsHandler::GetInstance();
        // With a price of 50, going from 60 to 11 diamonds while one card is bought gives 11 - 60
        // + 50 = 1 diamond earned.
        const std::int64_t spent = (bought - boughtSeen_) * (cards ? cards->buyPrice1 : 0);
        diamondsEarned_ += std::max<std::int64_t>(0, now - diamondsSeen_ + spent);
    }
    diamondsSeen_ = now;
    boughtSeen_ = bought;
}

bool ArmoryBot::Step(engine::Scene& scene) {
    ++frame_;
    ++phaseFrames_;
    if (phase_ == Phase::Done) return false;
    // Runs before the waits below, so diamonds that land during a pause are counted as well.
    CountEarnings();
    if (phaseFrames_ > kPhaseFrameLimit) {
        Fail(std::string("gave up after ") + std::to_string(kPhaseFrameLimit / 60) + " s " + Doing(phase_));
        return false;
    }
    // A queued tap must play out before the next decision, or the bot would act on a screen that
    // has not yet reacted. With wait_ at 8, eight steps pass and the ninth acts.
    if (wait_ > 0 || input_.pendingFrames() > 0) {
        --wait_;
        return true;
    }
    auto* cards = Tavik::Cards::CardsHandler::GetInstance();
    switch (phase_) {
        case Phase::Settle:
            // The baseline for cardsBought_: with 3 cards bought before the session and 4 at
            // COLLECT, the summary reports 1.
            boughtAtStart_ = BoughtCount();
            Advance(Phase::EarnDiamonds, 0);
            break;
        case Phase::EarnDiamonds: {
            const std::int64_t price = cards ? cards->buyPrice1 : 50;
            // A save that already holds the price moves straight on without touching the dummy.
            if (Diamonds() >= price) {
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
            if (pack && Interactable(*pack)) {
                TapUi(*pack);
                Advance(Phase::CollectReveal, 30);
            }
            break;
        }
        case Phase::CollectReveal: {
            // The pack's cards come up one at a time; a player taps through them to COLLECT.
            const Tavik::Cards::CardRevealStage* stage = cards ? cards->revealStage.get() : nullptr;
            // While the stage is waiting, the tap goes to the stage itself and the phase stays, so
            // this repeats for each card before COLLECT is looked for.
            if (stage && stage->waiting()) {
                TapUi(stage->gameObject());
                wait_ = kTapThroughFrames;
                break;
            }
            engine::GameObject* collect = scene.Find("Collect");
            if (collect && Interactable(*collect)) {
                TapUi(*collect);
                cardsBought_ = BoughtCount() - boughtAtStart_;
                Advance(Phase::OpenCard, 40);
            }
            break;
        }
        case Phase::OpenCard:
            if (engine::GameObject* tile = OwnedCardTile(scene)) {
                // False means that the wheel was turned instead; the tile is tapped only once it
                // lies inside the view.
                if (!ScrollIntoView(scene, *tile)) break;
                TapUi(*tile);
                Advance(Phase::Equip, 30);
            }
            break;
        case Phase::Equip: {
            engine::GameObject* equip = scene.Find("Equip");
            engine::GameObject* unequip = scene.Find("Unequip");
            if (equip && Interactable(*equip)) {
                TapUi(*equip);
                Advance(Phase::PickSlot, 30);
            } else if (unequip && unequip->activeInHierarchy()) {
                // Every owned card is equipped already: that is the state this bot works toward.
                engine::GameObject* close = scene.Find("Close");
                if (close && close->activeInHierarchy()) TapUi(*close);
                Advance(Phase::Verify, 20);
            }
            break;
        }
        case Phase::PickSlot:
            // While equipping is on but the slot cannot be tapped, neither branch applies and the
            // phase tries again next frame.
            if (Tavik::Cards::CardsHandler::IsEquipping && TapUi(scene, "Slot0")) {
                Advance(Phase::Verify, 40);
            } else if (!Tavik::Cards::CardsHandler::IsEquipping) {
                Advance(Phase::Verify, 10);  // equipped straight into a free slot
            }
            break;
        case Phase::Verify:
            // The first filled slot is enough, including one filled before the session, since an
            // equipped card is the goal however it came about.
            if (cards)
                for (const auto& card : cards->GetEquippedCards())
                    if (card) {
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
                    " diamonds earned, " + std::to_string(cardsBought_) +
                    " card(s) bought, equipped: " + (equipped_.empty() ? "none" : "'" + equipped_ + "'");
    if (!failure_.empty()) s += " (stopped: " + failure_ + ")";
    return s;
}

}  // namespace game::scenes
