#pragma once

namespace engine {

class Scene;

// A per-scene service driven by the frame (the physics world is one). Created on demand by
// Scene::GetSystem<T>() and destroyed after the scene's objects, so components may still
// unregister from it in OnDestroy.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One fixed step of `seconds`, after every FixedUpdate of that step.
    virtual void FixedStep(Scene& /*scene*/, float /*seconds*/) {}
    // After the scene's end-of-frame destroys.
    virtual void EndOfFrame(Scene& /*scene*/) {}
};

}  // namespace engine
