#include "level/GameTime.h"

#include "platform/core/Time.h"

namespace game {

void GameTime::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
    // Read back: the engine clamps a refused (negative) scale, and the step must match what runs.
    engine::Time::SetFixedDeltaTime(kFixedStepAtScaleOne * engine::Time::timeScale());
}

}  // namespace game
