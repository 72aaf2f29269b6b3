#pragma once
#include <cstddef>

namespace engine {

// The memory of destroyed scene objects and components, kept by size for the next of their kind:
// coins, pickups and bursts are made and destroyed all run long. Used from the main thread only,
// like the handle table. Blocks are never given back to the heap; a sanitizer build uses the heap
// directly, so it still sees every use after free.
class BlockPool {
public:
    static void* take(std::size_t size);
    static void give(void* block, std::size_t size) noexcept;
};

// A standard allocator over the pool, for the small lists each object keeps.
template <class T>
struct BlockAllocator {
    static_assert(alignof(T) <= 16, "the pool's blocks are 16-byte aligned");
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept { return true; }
};

}  // namespace engine
