#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game::scenes {

// A banner along the top of a screen that tells the player when their progress is not being
// saved (a read-only or unusable save, a full disk) and why; hidden while saving works. Looks at
// the store twice a second, so a steady frame costs nothing.
class SaveProblemNotice : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> message;

    static constexpr float kHeight = 110;  // canvas units

    // Builds the banner (hidden) under `canvasRoot`, `top` canvas units below the top edge (clear
    // of the screen's top bar and its counters), above everything built before it.
    static SaveProblemNotice& Build(engine::Transform& canvasRoot, float top);

    void Start() override;
    void Update() override;

private:
    void Refresh();
    float nextCheckSeconds_ = 0;
};

}  // namespace game::scenes
