#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Slider;
}

namespace game {

class InGameUI;

// A zone on the elevator floor that fills a gauge while the character stands on it and fires
// once when full: as a start zone it starts the next ride, as a shop zone it opens the shop.
// Leaving drains the gauge (and closes the shop). Every fill starts again from 0. The gauge runs
// on scaled time and stands still while a panel holds the game (pause, a level-up's cards). The character's target
// acquisition drives it (StartFillingFor..., ExitFilling).
class FillLoader : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> slider;  // 0..1
    float fillTime = 5;                  // seconds of standing to fill
    float currentTime = 0;               // seconds filled so far
    bool isFilling = false;              // the character is on the zone
    bool forStart = false;               // last started as a start zone
    bool forShop = false;                // last started as a shop zone
    engine::RoutineHandle loadFill;      // the running fill or drain
    engine::Ref<InGameUI> gameUI;        // found at scene start

    void StartFillingForStart();
    void StartFillingForShop();
    // The character left: drains the gauge; a shop zone also closes the shop. A hidden zone (the
    // start zone during a ride) empties its gauge at once instead.
    void ExitFilling();
    // Fills again from 0 keeping the last role.
    void StartFilling();
    // Stops the running fill or drain, starts `routine` and keeps its handle.
    void RoutineStarter(engine::Routine routine);
    // load true: fill to fillTime, then fire the role's action; false: drain to 0.
    engine::Routine FillLoaderRoutine(bool load);

    void Start() override;

private:
    void ShowGauge();
    // The frame's scaled seconds, or 0 while a panel holds the game.
    float FrameStep() const;
};

}  // namespace game
