/*
 * Turns templates into scene objects and forwards destruction to the owning scene. Instantiate
 * picks a scene, creates and places a root, then lets the template's builder dress it between
 * BeginBuild and EndBuild.
 */
#include "platform/core/Prefab.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace engine {

Prefab::Prefab(std::string name, Builder builder, glm::quat rotation, glm::vec3 scale)
    : name_(std::move(name)), builder_(std::move(builder)), rotation_(rotation), scale_(scale) {}

void Prefab::Build(GameObject& root) const {
    if (builder_) builder_(root);
}

GameObject* Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, Transform* parent) {
    // A parent's scene wins over the active one, keeping the copy in the same scene as its parent.
    Scene* scene = parent ? &parent->scene() : Scene::Active();
    if (!scene) {
        Log::Error("Cannot instantiate '" + prefab.name() + "': no scene is loaded.");
        return nullptr;
    }
    if (!prefab.valid()) {
        Log::Error("Cannot instantiate an empty template '" + prefab.name() + "'.");
        return nullptr;
    }
    scene->BeginBuild();
    GameObject& root = scene->CreateGameObject(prefab.name() + "(Clone)", parent);
    root.transform().SetLocalScale(prefab.scale());
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    // Runs after placement, so the builder sees the root's final transform and may still change
    // it.
    prefab.Build(root);
    scene->EndBuild();
    return &root;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // Only the parent's position is used; the template's rotation is passed on as a world
    // rotation, not combined with the parent's.
    glm::vec3 origin = parent ? parent->position() : glm::vec3(0);
    return Instantiate(prefab, origin, prefab.rotation(), parent);
}

void Destroy(GameObject* object) {
    // Null is ignored, so callers need not check first.
    if (object) object->scene().Destroy(*object);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object) object->scene().Destroy(*object, delaySeconds);
}

void Destroy(Component* component) {
    if (component) component->scene().Destroy(*component);
}

}  // namespace engine
