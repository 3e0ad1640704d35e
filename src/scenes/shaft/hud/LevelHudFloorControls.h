#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {
class InGameUI;
}

namespace game::scenes {

// Shows the floor screen's own controls (the "ARMORY" button) only on the floor between rides:
// while the floor camera (the driver's cameras[0]) is the live one, the level has not ended
// and no pause menu or card choice covers the screen. Lives on an object that stays active, so it can bring the controls back.
class LevelHudFloorControls : public engine::Behaviour {
public:
    engine::Ref<InGameUI> ui;
    engine::Ref<engine::GameObject> controls;

    // Whether the floor's controls belong on screen now.
    bool OnFloor() const;
    void LateUpdate() override;
};

}  // namespace game::scenes
