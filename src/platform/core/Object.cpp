/*
 * Hands out ids for live objects from a slot table and a list of free slots. Object's constructor
 * takes a slot and its destructor returns it with a raised generation, so Resolve can tell an old
 * id from the slot's next owner.
 */
#include "platform/core/Object.h"

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used, so a zero id is always null
    return slots;
}

std::vector<std::uint32_t>& ObjectRegistry::FreeSlots() {
    // Register touches both tables while an Object is being constructed, so they outlive even
    // static Objects.
    static std::vector<std::uint32_t> free;
    return free;
}

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return ObjectId{index, slots[index].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& slot = slots[id.index];
    // A stale or repeated release stops here; otherwise the slot could enter the free list twice
    // and be shared by two objects.
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // wrapped: keep 0 meaning "no object"
    FreeSlots().push_back(id.index);
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    const auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

// Slot 0 is discounted: 5 slots with 1 free means 3 live objects.
std::size_t ObjectRegistry::LiveCount() { return Slots().size() - 1 - FreeSlots().size(); }

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Release(id_); }

}  // namespace engine
