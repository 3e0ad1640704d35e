#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// Dense ids for component classes, so that finding a component of type T costs a table look-up
// instead of a dynamic_cast (which walks the class hierarchy and may compare type names) on
// every component it passes. AddComponent<T> stamps each component with the id of its exact
// class; whether that class is a T is asked of dynamic_cast once per pair of classes and
// remembered. Main thread only, like the scene.
class ComponentType {
public:
    using Id = std::uint32_t;  // 0: not stamped (the finds then fall back to dynamic_cast)

    template <class T>
    static Id Of() {
        static const Id id = Next();
        return id;
    }

    // `c` as a T, or nullptr. After the first call per (exact class, T) pair, a final T costs one
    // compare and any other T one table read (plus the cast itself only for an interface T that
    // is not a Component, on a hit).
    template <class T>
    static T* Cast(Component* c);

    // Classes whose answers Cast keeps in a table (the game has a few hundred).
    static constexpr std::size_t kCachedComponentClasses = 1024;

private:
    static Id Next() {
        static Id last = 0;
        return ++last;
    }
};

}  // namespace engine
