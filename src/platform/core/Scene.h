#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/SceneSystem.h"

namespace engine {

// Owns the game objects of one loaded scene and drives their lifecycle. The tree is never
// changed under a walk: destroys are queued to the end of the frame, and components added
// during a pass start in the next frame.
class Scene {
public:
    explicit Scene(std::string name = "Scene", int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // The scene that Instantiate and the finds of the static facades use.
    static Scene* Active();
    static Scene* SetActive(Scene* scene);

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

    // Queued to the end of the frame; the object and its children read as destroyed at once.
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, float delaySeconds);
    void Destroy(Component& component);
    // Destroys now (OnDisable, OnDestroy, memory freed). Never call it on the object whose
    // hook is running; prefer Destroy.
    void DestroyImmediate(GameObject& object);

    // While a build is open, Awake of new components waits; closing the outermost build runs
    // every waiting Awake, then every OnEnable. Scene builders and Instantiate use it.
    void BeginBuild();
    void EndBuild();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return static_cast<T*>(FindFirst(&MatchComponent<T>, includeInactive));
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && Visible(*c, includeInactive))
                if (auto* t = ComponentType::Cast<T>(c)) out.push_back(t);
        return out;
    }
    // First active object with this name or tag, in creation order.
    GameObject* Find(std::string_view objectName) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t objectCount() const;

    // A per-scene system of type T, made on first use. Cost: a compare per system (components
    // in a crowd ask for the physics world every frame), a dynamic_cast per system only when T
    // is a base of the system asked for.
    template <class T>
    T& GetSystem() {
        if (T* existing = FindSystem<T>()) return *existing;
        auto made = std::make_unique<T>();
        T& ref = *made;
        systems_.push_back(std::move(made));
        systemKinds_.push_back(&kSystemKind<T>);
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (std::size_t i = 0; i < systems_.size(); ++i)
            if (systemKinds_[i] == &kSystemKind<T>) return static_cast<T*>(systems_[i].get());
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    RoutineRunner& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }

private:
    // The application runs the frame; a test world may run one fixed step of the systems alone.
    friend class Application;
    friend class TestWorld;
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class Behaviour;

    // Called by GameObject, Transform and Component as they change.
    void OnComponentAdded(Component& component);
    void OnHierarchyChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    int RootIndexOf(const GameObject& object) const;

    // Frame steps, called by the application in the order described in Application.h.
    void RunFixedUpdate();
    void RunFixedSystems(float seconds);
    void RunStart();
    void RunUpdate();
    void RunDelayedCallsAndRoutines();
    void RunLateUpdate();
    void RunEndOfFrame();

    void* FindFirst(ComponentMatcher match, bool includeInactive) const;
    static bool Visible(const Component& c, bool includeInactive);
    void Activate(Component& c);
    void AwakeIfNeeded(Component& c);
    void EnableIfNeeded(Component& c);
    void Deactivate(Component& c, bool endRoutines);
    void RefreshActive(GameObject& object, bool parentActive);
    void MarkDestroyed(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void ForgetComponent(Component& c);
    void Compact();

    struct DelayedDestroy {
        Ref<GameObject> object;
        double dueTime;
    };

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once deleted
    std::vector<Component*> components_;                // creation order; null once deleted
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingActivation_;
    // Weak: DestroyImmediate may free something that is still queued.
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> subtreeScratch_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    // One address per system class, so that asking for a system's own class needs no cast.
    template <class T>
    static constexpr char kSystemKind = 0;
    std::vector<const char*> systemKinds_;  // beside systems_: the class each was made as
    RoutineRunner routines_;
    DelayedCalls delayedCalls_;
    int buildDepth_ = 0;
    bool needsCompaction_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
