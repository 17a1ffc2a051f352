#include "platform/engine/BlockPool.h"

#include <array>

namespace orchard::block_pool {

namespace {

constexpr std::size_t kGrain = 32;
constexpr std::size_t kClasses = 64;  // blocks up to 2 KiB

struct FreeBlock {
    FreeBlock* next;
};

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every block comes from the heap, so a block
// used after it was freed is still caught.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Set once the thread's lists are gone: blocks freed later (by objects that
// outlive them) go straight back to the heap.
thread_local bool t_closed = false;

// The free blocks go back to the heap with the thread.
struct Lists {
    std::array<FreeBlock*, kClasses> heads{};
    Lists() = default;
    Lists(const Lists&) = delete;
    Lists& operator=(const Lists&) = delete;
    ~Lists() {
        t_closed = true;
        for (FreeBlock*& head : heads) {
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

thread_local Lists t_lists;

std::size_t sizeClass(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGrain;
}

}  // namespace

void* Allocate(std::size_t size) {
    const std::size_t k = sizeClass(size);
    if (!kPooled || t_closed || k >= kClasses) {
        return ::operator new(size);
    }
    FreeBlock*& head = t_lists.heads[k];
    if (head) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    return ::operator new((k + 1) * kGrain);
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) {
        return;
    }
    const std::size_t k = sizeClass(size);
    if (!kPooled || t_closed || k >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    FreeBlock*& head = t_lists.heads[k];
    freed->next = head;
    head = freed;
}

}  // namespace orchard::block_pool
