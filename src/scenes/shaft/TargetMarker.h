#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class CharacterTrigger;
}

namespace game::scenes {

// A ring under the enemy the gun aims at, so a player sees what the auto-aim chose: it follows
// the character's current target (on a wall or on the floor) and hides when there is none or the
// target is dead. Reads the aim, changes nothing of it.
class TargetMarker : public engine::Behaviour {
public:
    static constexpr float kRadius = 0.75f;  // metres, outer edge
    static constexpr float kWidth = 0.12f;   // metres, the ring's band
    static constexpr float kLift = 0.05f;    // metres above the target's feet

    engine::Ref<CharacterTrigger> aim;
    engine::Ref<engine::GameObject> ring;  // a child object with the ring's mesh

    void LateUpdate() override;

    // The marker object with its ring, hidden, at the scene's root.
    static TargetMarker& Build(engine::Scene& scene, CharacterTrigger& aim);
};

}  // namespace game::scenes
