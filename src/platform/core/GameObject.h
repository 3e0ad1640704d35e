#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Scene;
class Transform;

// Returns the component as `T*` (type-erased to void*) when it is one, else nullptr.
using ComponentMatcher = void* (*)(Component*);
template <class T>
void* MatchComponent(Component* c) {
    return ComponentType::Cast<T>(c);
}

// A node of the scene: name, tag, layer, active flag, one Transform and a list of components.
// Created by Scene::CreateGameObject or Instantiate, owned by its scene, removed by Destroy at
// the end of the frame.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // 0..31; other values are refused with an error.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Rises whenever any object's layer changes, so a system that caches layers (physics keeps
    // them in Bullet's broadphase filter) can refresh them only then.
    static std::uint64_t layerChangeCount() { return layerChangeCount_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake (first time) and OnEnable; deactivating runs OnDisable and ends
    // every timed routine on this object and below it.
    void SetActive(bool value);
    bool isDestroyed() const { return pendingDestroy_; }

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // Adds a component; Awake and OnEnable run at once when the object is active (at the end
    // of the build when the scene or a prefab is being built).
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(FindComponent(&MatchComponent<T>));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentType::Cast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object, children in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindInChildren(&MatchComponent<T>, includeInactive));
    }
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        return static_cast<T*>(FindInParents(&MatchComponent<T>));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(
            [](Component* c, void* sink) {
                if (auto* t = ComponentType::Cast<T>(c)) static_cast<std::vector<T*>*>(sink)->push_back(t);
            },
            &out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);

    void* FindComponent(ComponentMatcher match) const;
    void* FindInChildren(ComponentMatcher match, bool includeInactive) const;
    void* FindInParents(ComponentMatcher match) const;
    void CollectInChildren(void (*sink)(Component*, void*), void* out, bool includeInactive) const;
    void Attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t sceneSlot_ = 0;
    static inline std::uint64_t layerChangeCount_ = 0;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    ref.typeId_ = ComponentType::Of<T>();
    Attach(std::move(owned));
    return ref;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
