/*
 * Supplies Bullet's allocation hooks with recycled small blocks. A header before each block tells
 * Release whether to push it on a free list or return it to the heap, and the lists have no
 * locking.
 */
#include "platform/physics/BulletMemory.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine {

namespace {

constexpr std::size_t kGrain = 16;  // bytes; Bullet asks for 16-byte alignment
// One list per multiple of 16 bytes: 1024 / 16 = 64.
constexpr std::size_t kClasses = BulletMemory::kLargestPooled / kGrain;
constexpr std::uint32_t kFromHeap = 0xFFFFFFFFu;

// Sits just before every block handed out.
struct alignas(kGrain) Header {
    // Differs from the header's own address when the alignment is above 16.
    void* base;           // what the heap returned
    std::uint32_t klass;  // index into the free lists, or kFromHeap
};
// Exactly one grain, so the block after the header stays 16-byte aligned.
static_assert(sizeof(Header) == kGrain);

// Overlays the freed block's own first bytes, so the lists need no extra memory.
struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses> freeLists{};
std::int64_t heapTaken = 0;

void* Allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > static_cast<int>(kGrain) ? static_cast<std::size_t>(alignment) : kGrain;
    // 20 bytes round up to 32, which is list 1. Zero stays zero and takes the heap path, as it has
    // no list.
    const std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
    const bool pooled = align == kGrain && rounded > 0 && rounded <= BulletMemory::kLargestPooled;
    if (pooled) {
        const std::size_t klass = rounded / kGrain - 1;
        if (FreeBlock* block = freeLists[klass]) {
            freeLists[klass] = block->next;
            return block;
        }
        ++heapTaken;
        void* base = std::aligned_alloc(kGrain, sizeof(Header) + rounded);
        if (!base) throw std::bad_alloc();
        auto* header = static_cast<Header*>(base);
        header->base = base;
        header->klass = static_cast<std::uint32_t>(klass);
        return header + 1;
    }
    // Room for the header in front of an aligned block.
    ++heapTaken;
    // One whole alignment unit goes in front to hold the header, and the total is a multiple of
    // the alignment, as aligned_alloc requires. Alignment 64 with 112 bytes gives 192.
    const std::size_t total = (align + rounded + align - 1) / align * align;
    void* base = std::aligned_alloc(align, total);
    if (!base) throw std::bad_alloc();
    auto* block = static_cast<std::byte*>(base) + align;
    auto* header = reinterpret_cast<Header*>(block) - 1;
    header->base = base;
    header->klass = kFromHeap;
    return block;
}

void Release(void* block) {
    if (!block) return;
    Header* header = static_cast<Header*>(block) - 1;
    if (header->klass == kFromHeap) {
        std::free(header->base);
        return;
    }
    // The header is left intact, so the block keeps its list when handed out again.
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeLists[header->klass];
    freeLists[header->klass] = freed;
}

}  // namespace

void BulletMemory::Install() {
    // The static initialiser runs once, however often Install is called.
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(Allocate, Release);
        return true;
    }();
    (void)installed;
}

std::int64_t BulletMemory::heapAllocations() { return heapTaken; }

}  // namespace engine
