/*
 * Checks the allocator installed behind Bullet's aligned allocation calls: which freed blocks are
 * reused, and that each block is aligned and writable to its end. Each case allocates, frees and
 * allocates again, and a heap counter tells where the second block came from.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <LinearMath/btAlignedAllocator.h>

#include "platform/physics/BulletMemory.h"

using namespace engine;

namespace {

// Small blocks freed by Bullet are handed out again without the heap; large ones go back to it.
TEST(BulletMemoryTest, RecyclesSmallBlocksAndAlignsEveryBlock) {
    BulletMemory::Install();
    struct Case {
        std::size_t size;
        int alignment;
        bool recycled;
    };
    // The last two cases miss the pool for different reasons: one byte too large, and an alignment
    // above 16.
    const Case cases[] = {
        {1, 16, true},
        {48, 16, true},
        {BulletMemory::kLargestPooled, 16, true},
        {BulletMemory::kLargestPooled + 1, 16, false},
        {64, 64, false},
    };
    for (const Case& c : cases) {
        void* first = btAlignedAlloc(c.size, c.alignment);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % static_cast<std::uintptr_t>(c.alignment), 0u);
        static_cast<unsigned char*>(first)[c.size - 1] = 1;  // the whole block is usable
        btAlignedFree(first);
        // Read after the first block is freed, so only the second allocation is counted.
        const std::int64_t before = BulletMemory::heapAllocations();
        void* second = btAlignedAlloc(c.size, c.alignment);
        EXPECT_EQ(BulletMemory::heapAllocations() - before, c.recycled ? 0 : 1) << "size " << c.size;
        if (c.recycled) {
            EXPECT_EQ(second, first) << "size " << c.size;
        }
        btAlignedFree(second);
    }
}

}  // namespace
