#pragma once

namespace game {

// The game's one way to change the time scale. Physics must slow and stop with the game, so
// every change also sets the fixed physics step to kFixedStepAtScaleOne x scale (0.02 s at 1,
// 0.006 s at 0.3, 0 at 0 — no physics step runs while frozen — 0.06 s at 3).
// Every component of the game that sets the time scale calls this, never engine::Time directly.
class GameTime {
public:
    static constexpr float kFixedStepAtScaleOne = 0.02f;  // seconds of game time per physics step

    // A negative scale is refused by the engine (logged) and read as 0.
    static void SetTimeScale(float scale);
};

}  // namespace game
