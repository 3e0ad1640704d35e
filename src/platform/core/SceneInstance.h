#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace engine {

// The scene-wide single instance of component type T (a manager, a shop screen, a panel). The component
// claims the slot in Awake and releases it in OnDestroy; a caller that comes before any claim
// gets the first T of the active scene, which then holds the slot. The slot is a Ref, so it reads
// as null once its component is destroyed or its scene unloaded: it never dangles.
// Main thread only.
template <class T>
class SceneInstance {
public:
    // The instance in the slot; when empty, the first T in the active scene (inactive ones too
    // when `includeInactive`), which then fills the slot. nullptr when there is none. Cost: one
    // scene search while the slot is empty, a handle check after.
    static T* Get(bool includeInactive = false) {
        Ref<T>& slot = Slot();
        if (T* held = slot.get()) return held;
        Scene* scene = Scene::Active();
        slot = scene ? scene->FindObjectOfType<T>(includeInactive) : nullptr;
        return slot.get();
    }
    // Puts `instance` in the slot and returns what it held before (nullptr when empty).
    static T* Claim(T& instance) {
        T* previous = Slot().get();
        Slot() = &instance;
        return previous;
    }
    // Puts `instance` in the slot only when it is empty: the first claimant keeps it.
    static void ClaimIfEmpty(T& instance) {
        if (!Slot()) Slot() = &instance;
    }
    // Empties the slot if `instance` holds it (call from OnDestroy).
    static void Release(const T& instance) {
        if (Slot().get() == &instance) Slot().Reset();
    }

private:
    static Ref<T>& Slot() {
        static Ref<T> slot;
        return slot;
    }
};

}  // namespace engine
