#pragma once

#include <array>
#include <cstdint>

#include "currencies/CurrencyListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {
class CurrenciesHandler;
}

namespace game::scenes {

// The sounds of the scene's coins and diamonds: every rise of an amount (a flying icon landing
// on its counter, the +1000 button) chimes "coin" or "diamond", a little higher with each
// landing of one burst; every fall (a stat or a pack bought) rings "purchase".
class CurrencySounds : public engine::Behaviour {
public:
    static constexpr float kStreakSeconds = 0.4f;  // landings closer than this form one rising run
    static constexpr float kPitchStep = 0.03f;
    static constexpr int kStreakSteps = 10;  // the run climbs at most this many steps

    void Start() override;
    void OnDestroy() override;

private:
    struct Watched {
        CurrencyTypes type = CurrencyTypes::Coins;
        const char* landing = "coin";
        std::int64_t seen = 0;
        float lastLanding = -1.0f;  // unscaled seconds
        int streak = 0;
        CurrencyListener listener;
    };
    void OnChanged(Watched& watched);

    engine::Ref<CurrenciesHandler> ledger_;
    std::array<Watched, 2> watched_{};
};

}  // namespace game::scenes
