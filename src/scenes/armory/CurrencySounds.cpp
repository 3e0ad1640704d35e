/*
 * Listens to the currency ledger and turns each change into a sound by comparing the new amount
 * with the last one seen. Start records the opening amounts and subscribes; OnDestroy
 * unsubscribes.
 */
#include "scenes/armory/CurrencySounds.h"

#include <algorithm>

#include "currencies/CurrenciesHandler.h"
#include "platform/core/Time.h"
#include "scenes/kit/SoundBoard.h"

namespace game::scenes {

void CurrencySounds::Start() {
    CurrenciesHandler* ledger = CurrenciesHandler::GetInstance();
    if (!ledger) return;
    ledger_ = ledger;
    watched_[0].type = CurrencyTypes::Coins;
    watched_[0].landing = "coin";
    watched_[1].type = CurrencyTypes::Diamond;
    watched_[1].landing = "diamond";
    for (Watched& w : watched_) {
        // Read before subscribing, so the opening balance does not count as a gain.
        w.seen = ledger->GetAmount(w.type);
        w.listener = ledger->AddCurrencyOnChangedAction(w.type, [this, &w] { OnChanged(w); });
    }
}

void CurrencySounds::OnDestroy() {
    if (CurrenciesHandler* ledger = ledger_.get())
        for (Watched& w : watched_) ledger->RemoveCurrencyOnChangedAction(w.listener);
}

void CurrencySounds::OnChanged(Watched& w) {
    const CurrenciesHandler* ledger = ledger_.get();
    if (!ledger) return;
    const std::int64_t now = ledger->GetAmount(w.type);
    const std::int64_t delta = now - w.seen;
    w.seen = now;
    if (delta < 0) {
        SoundBoard::Play("purchase");
        return;
    }
    if (delta == 0) return;
    const float t = engine::Time::unscaledTime();
    // Landings 0.3 seconds apart give streaks 0, 1, 2 and pitches 1.0, 1.03, 1.06, up to 1.3 at
    // step 10. A longer pause starts again at 0.
    w.streak = (w.lastLanding >= 0 && t - w.lastLanding < kStreakSeconds) ? std::min(w.streak + 1, kStreakSteps) : 0;
    w.lastLanding = t;
    SoundBoard::Play(w.landing, 0.7f, 1.0f + kPitchStep * static_cast<float>(w.streak));
}

}  // namespace game::scenes
