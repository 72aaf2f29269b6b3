#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

// Constant-initialised, so it exists before any object and costs no guard on each lookup.
constinit HandleTable g_table;

HandleTable& table() { return g_table; }

}  // namespace

Object::Object() {
    auto& t = table();
    if (t.freeSlots.empty()) {
        index_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    } else {
        index_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    Slot& slot = t.slots[index_];
    slot.object = this;
    generation_ = slot.generation;
}

Object::~Object() { releaseHandle(); }

void Object::releaseHandle() {
    auto& t = table();
    if (generation_ == 0) return;
    Slot& slot = t.slots[index_];
    if (slot.object == this && slot.generation == generation_) {
        slot.object = nullptr;
        slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
        t.freeSlots.push_back(index_);
    }
    generation_ = 0;
}

bool Object::isAlive() const { return generation_ != 0; }

Object* Object::lookup(std::uint32_t index, std::uint32_t generation) {
    auto& t = table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace engine
