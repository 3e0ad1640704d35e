#pragma once

#include "platform/core/Object.h"

namespace engine {

// Weak handle to a scene object or component: the only way to keep one across frames.
// Reads as null once the target is destroyed (or its scene unloaded). Copying is free.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), id_(target ? target->instanceId() : ObjectId{}) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The target, or nullptr once it is gone.
    T* get() const { return ObjectRegistry::Resolve(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    ObjectId id_{};
};

}  // namespace engine
