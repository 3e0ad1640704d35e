#pragma once

#include "platform/core/Component.h"

namespace game::scenes {

// Opens a scene from behind the transition circle: shrinks this object from full size to
// nothing over kSeconds of real time, then leaves it alone (the circle's animator grows it
// again before the next scene change). Real time, so a pause in the first moments of a scene
// cannot freeze the screen behind the circle.
class LevelHudReveal : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.45f;

    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0;
};

}  // namespace game::scenes
