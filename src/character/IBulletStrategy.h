#pragma once

#include <glm/vec3.hpp>

namespace engine {
class AnimationCurve;
class GameObject;
}  // namespace engine

namespace game {

class BulletControl;

// The flight of a projectile: moves `obj` one frame and may end the flight (hit or explode).
// Chosen by name from the projectile's strategies ("Default", "DiagonalL", "DiagonalR",
// "Grenade"). `target` may be null; `curve` is the projectile's own height curve.
class IBulletStrategy {
public:
    virtual ~IBulletStrategy() = default;
    virtual void Execute(engine::GameObject& obj, float speed, glm::vec3 targetPose, engine::AnimationCurve& curve,
                         engine::GameObject* target, BulletControl& bullet) = 0;
    // Back to the state of a fresh instance (every shot starts a new flight). No allocation.
    virtual void Reset() {}
};

}  // namespace game
