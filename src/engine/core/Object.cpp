/*
 * Ties each object's life to a slot in the handle table: construction takes a free slot or adds
 * one, and release empties it and moves its generation on, so an old handle doesn't match the
 * slot's next object.
 */
#include "engine/core/Object.h"

namespace engine {
Object::Object() {
    auto& t = detail::handles;
    if (t.freeSlots.empty()) {
        index_ = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    } else {
        index_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    detail::HandleSlot& slot = t.slots[index_];
    slot.object = this;
    generation_ = slot.generation;
}

Object::~Object() { releaseHandle(); }

void Object::releaseHandle() {
    auto& t = detail::handles;
    if (generation_ == 0) return;
    detail::HandleSlot& slot = t.slots[index_];
    if (slot.object == this && slot.generation == generation_) {
        slot.object = nullptr;
        // Skips 0 on wrap-around, since 0 marks a released object.
        slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
        t.freeSlots.push_back(index_);
    }
    generation_ = 0;
}

bool Object::isAlive() const { return generation_ != 0; }

}  // namespace engine
