#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Generational id of a live engine object. A slot's generation rises when its object dies, so a
// stale id resolves to nothing instead of dangling.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = no object
    bool operator==(const ObjectId&) const = default;
};

// Process-wide table of live objects. Registration happens in Object's constructor and release
// in its destructor; nothing else writes it.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Release(ObjectId id);
    // The object behind `id`, or nullptr once it has been destroyed. O(1), no allocation.
    static Object* Resolve(ObjectId id);
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeSlots();
};

// Base of everything a scene owns (game objects and components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId instanceId() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace engine
