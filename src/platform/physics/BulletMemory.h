#pragma once

#include <cstdint>

namespace engine {

// Where Bullet's memory comes from. Bullet frees and re-makes small blocks all through a step
// (tree nodes when a proxy moves between its broadphase trees, collision algorithms when a pair
// starts and ends); here small blocks go back to a free list of their size and are handed out
// again, so steady play takes nothing from the heap. Blocks larger than kLargestPooled bytes
// come from the heap and go back to it. The lists keep what they hold until the program ends.
// Install() runs before the first Bullet object is made (the physics world, colliders and
// rigidbodies call it) and is installed once for the whole program. Single-threaded, like
// the physics.
class BulletMemory {
public:
    static constexpr std::uint32_t kLargestPooled = 1024;  // bytes

    static void Install();
    // Blocks taken from the heap since the program started: pooled sizes when their list was
    // empty, and every larger block.
    static std::int64_t heapAllocations();
};

}  // namespace engine
