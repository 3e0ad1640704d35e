#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

// A template object: a named builder that dresses a fresh root object (components, children),
// plus the template's own rotation and scale. Instantiate copies it into a scene.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder, glm::quat rotation = glm::quat(1, 0, 0, 0),
           glm::vec3 scale = glm::vec3(1));

    const std::string& name() const { return name_; }
    glm::quat rotation() const { return rotation_; }
    glm::vec3 scale() const { return scale_; }
    bool valid() const { return static_cast<bool>(builder_); }
    void Build(GameObject& root) const;

private:
    std::string name_;
    Builder builder_;
    glm::quat rotation_{1, 0, 0, 0};
    glm::vec3 scale_{1, 1, 1};
};

// Builds a copy of `prefab` at a world position and rotation, under `parent` if given, in the
// parent's scene or else the active scene. Awake runs for the whole new tree, then OnEnable.
// Returns nullptr (logged) when there is no scene or the prefab is empty.
GameObject* Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
// At the parent's origin (or the world origin) with the template's own rotation.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

// The component T on a fresh copy, or nullptr.
template <class T>
T* Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);

// Destroys at the end of the frame (see Scene::Destroy).
void Destroy(GameObject* object);
void Destroy(GameObject* object, float delaySeconds);
void Destroy(class Component* component);

}  // namespace engine

#include "platform/core/GameObject.h"

namespace engine {
template <class T>
T* Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, Transform* parent) {
    GameObject* made = Instantiate(prefab, position, rotation, parent);
    return made ? made->GetComponent<T>() : nullptr;
}
}  // namespace engine
