#include "engine/core/BlockPool.h"

#include <array>
#include <new>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Sizes in steps of 16 bytes, the heap's own alignment; larger blocks come from the heap.
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 128;

struct Free {
    Free* next;
};

// Constant-initialised and never destroyed: objects may be freed while statics are torn down.
constinit std::array<Free*, kClasses> g_free{};

std::size_t sizeClass(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

}  // namespace

void* BlockPool::take(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    if (Free* f = g_free[c]) {
        g_free[c] = f->next;
        return f;
    }
    return ::operator new((c + 1) * kStep);
}

void BlockPool::give(void* block, std::size_t size) noexcept {
    const std::size_t c = sizeClass(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    g_free[c] = ::new (block) Free{g_free[c]};
}

}  // namespace engine
