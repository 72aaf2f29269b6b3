#pragma once
#include <cstdint>
#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/core/BlockPool.h"

namespace engine {

class Object;

namespace detail {

struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable {
    std::vector<HandleSlot> slots;
    std::vector<std::uint32_t> freeSlots;
};

// Constant-initialised, so it exists before any object and costs no guard on each lookup; every
// weak handle reads through it, so the lookup is inline.
inline constinit HandleTable handles;

}  // namespace detail

// Base of everything a Ref can point at. Each object owns one slot of the handle table;
// the slot's generation changes when the object dies, so old handles read as null.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects and components take their memory from the block pool: the next coin reuses the last
    // one's. Deleting through the virtual destructor hands back the size of the type made.
    static void* operator new(std::size_t size) { return BlockPool::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::give(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    std::uint32_t handleIndex() const { return index_; }
    std::uint32_t handleGeneration() const { return generation_; }
    // Cleared when the object is scheduled for destruction; it stays reachable until then.
    bool isAlive() const;

    // How many handles there are, live or free: every handle index is below this.
    static std::size_t handleSlots() { return detail::handles.slots.size(); }

    static Object* lookup(std::uint32_t index, std::uint32_t generation) {
        const auto& slots = detail::handles.slots;
        if (index >= slots.size()) return nullptr;
        const detail::HandleSlot& slot = slots[index];
        return slot.generation == generation ? slot.object : nullptr;
    }

protected:
    // Makes every handle to this object read null from now on (the memory stays until deleted).
    void releaseHandle();

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// Weak handle: reads as null once its target is destroyed. Cheap to copy, never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT(google-explicit-constructor): a handle is made from any live object
        if (p) {
            index_ = p->handleIndex();
            generation_ = p->handleGeneration();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::lookup(index_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
