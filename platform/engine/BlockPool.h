#pragma once

#include <cstddef>
#include <new>

namespace orchard {

// Keeps freed small blocks for reuse, one free list per size class, so the
// records that come and go all the time (routine frames, routine and tween
// records) cost no trip to the heap once the game has warmed up. Blocks
// above the largest class go to the heap as usual. Each thread has its own
// lists; a block must be freed on the thread that took it.
namespace block_pool {

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

}  // namespace block_pool

// A standard allocator over the block pool, for std::allocate_shared.
template <typename T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>& /*other*/) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(block_pool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { block_pool::Free(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const PoolAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

}  // namespace orchard
