#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/core/ComponentType.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;

// Base of everything attached to a GameObject. The scene calls the hooks below in the order of
// the frame (see Application). `gameObject()` is set before Awake, never in a constructor.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Components that are not Behaviours are always enabled.
    virtual bool enabledSelf() const { return true; }
    // Active in the hierarchy and enabled: what Update and friends require.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return pendingDestroy_; }
    // The id of this component's exact class (ComponentType), stamped when it is added.
    ComponentType::Id componentTypeId() const { return typeId_; }

    // Runs `routine` on this component up to its first wait and keeps it running until it ends,
    // is stopped, or this object is deactivated or destroyed. Refused (logged) while inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls `method` on this component after `seconds` of scaled time (again every
    // `repeatSeconds` if above 0). Survives deactivation, not destruction.
    template <class T>
    void Invoke(void (T::*method)(), float seconds);
    template <class T>
    void InvokeRepeating(void (T::*method)(), float seconds, float repeatSeconds);
    template <class T>
    void CancelInvoke(void (T::*method)());
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const;
    bool IsInvoking() const;

    // Lifecycle hooks; the frame order is described in platform/app/Application.h.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Scene;
    void ScheduleCall(DelayedCalls::Thunk thunk, const std::array<unsigned char, 16>& method, float seconds,
                      float repeatSeconds);
    DelayedCalls& Calls() const;

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool inStartQueue_ = false;
    bool pendingDestroy_ = false;
    std::size_t sceneSlot_ = 0;  // index in the scene's component list, so forgetting it is O(1)
    ComponentType::Id typeId_ = 0;
};

template <class T>
T* ComponentType::Cast(Component* c) {
    if (!c) return nullptr;
    const Id id = c->componentTypeId();
    if (id == 0) return dynamic_cast<T*>(c);
    if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>) {
        return id == Of<T>() ? static_cast<T*>(c) : nullptr;
    } else {
        // One answer per exact class: 0 not asked yet, 1 no, 2 yes. A fixed table, so that
        // meeting a class for the first time in play allocates nothing; classes beyond it (far
        // more than the game has) are asked every time.
        static std::array<std::uint8_t, ComponentType::kCachedComponentClasses> answers{};
        if (id >= answers.size()) return dynamic_cast<T*>(c);
        std::uint8_t& answer = answers[id];
        if (answer == 0) answer = dynamic_cast<T*>(c) ? 2 : 1;
        if (answer == 1) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
}

// A component with an enabled switch.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    bool enabledSelf() const override { return enabled_; }
    // Calls OnEnable/OnDisable when the object is active in the hierarchy. Routines keep running.
    void SetEnabled(bool value);

private:
    bool enabled_ = true;
};

template <class T>
void Component::Invoke(void (T::*method)(), float seconds) {
    InvokeRepeating(method, seconds, 0);
}

template <class T>
void Component::InvokeRepeating(void (T::*method)(), float seconds, float repeatSeconds) {
    static_assert(std::is_base_of_v<Component, T>);
    auto thunk = [](Component& self, const std::array<unsigned char, 16>& bytes) {
        void (T::*m)();
        std::memcpy(&m, bytes.data(), sizeof(m));
        (static_cast<T&>(self).*m)();
    };
    ScheduleCall(thunk, MethodBytes(method), seconds, repeatSeconds);
}

template <class T>
void Component::CancelInvoke(void (T::*method)()) {
    Calls().Cancel(instanceId(), MethodBytes(method));
}

template <class T>
bool Component::IsInvoking(void (T::*method)()) const {
    return Calls().IsPending(instanceId(), MethodBytes(method));
}

}  // namespace engine

// Component's template members need GameObject; either header may be included first.
#include "platform/core/GameObject.h"
