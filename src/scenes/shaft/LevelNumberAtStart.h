#pragma once

#include "platform/core/Component.h"

namespace game::scenes {

// Shows the saved level number on the NumberSetter beside it when the scene starts, so the
// floor's display reads the level before the first ride (the driver sets it at every ride).
class LevelNumberAtStart : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace game::scenes
