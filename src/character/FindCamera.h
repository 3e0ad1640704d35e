#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps this object tilted towards the main camera with its yaw held at 0, so captions and bars
// stay readable as the character moves. Runs after every frame update.
class FindCamera : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> cameraMain;  // the main camera's object, found at scene start

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
