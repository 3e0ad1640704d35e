#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

// U* converts to T* implicitly: U is T or derives from it.
template <class U, class T>
concept PointerConvertibleTo = std::is_convertible_v<U*, T*>;

// Weak handle to a scene object or component: the only way to keep one across frames.
// Reads as null once the target is destroyed (or its scene unloaded). Copying is free.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), id_(target ? target->instanceId() : ObjectId{}) {}
    // Upcasts only (Ref<Rigidbody> to Ref<Component>); the other way is RefCast, which checks.
    template <PointerConvertibleTo<T> U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The target, or nullptr once it is gone.
    T* get() const { return ObjectRegistry::Resolve(id_) ? ptr_ : nullptr; }
    // Dereferencing assumes a live target: in debug builds a destroyed (stale) or empty handle
    // stops here instead of reading through null later; test with bool or get() first.
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* Live() const {
        T* target = get();
        assert(target && "dereferenced a Ref whose target is destroyed or was never set");
        return target;
    }

    T* ptr_ = nullptr;
    ObjectId id_{};
};

// Checked conversion to a derived (or any other) type: the target as a T, or a null Ref when it
// is gone or is not a T. Costs one dynamic_cast.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace engine
