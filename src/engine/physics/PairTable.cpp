/*
 * Stores pair keys and their indices in one flat slot array, probed linearly from a hashed home
 * slot. A zero key marks a free slot, and probing ends at the first one met. That is why set()
 * grows the table before it gets more than half full.
 */
#include "engine/physics/PairTable.h"

namespace engine {

std::size_t PairTable::home(std::uint64_t key) const {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    // The mask acts as a modulo only because the size is a power of two: 64 at first, then
    // doubled.
    return static_cast<std::size_t>(key) & (slots_.size() - 1);
}

std::uint32_t PairTable::find(std::uint64_t key) const {
    if (slots_.empty()) return kMissing;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
        if (slots_[i].key == key) return slots_[i].value;
        if (slots_[i].key == 0) return kMissing;
    }
}

void PairTable::set(std::uint64_t key, std::uint32_t value) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
        if (slots_[i].key == key) {
            slots_[i].value = value;
            return;
        }
        if (slots_[i].key == 0) {
            slots_[i] = {key, value};
            ++count_;
            return;
        }
    }
}

void PairTable::erase(std::uint64_t key) {
    if (slots_.empty()) return;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(key);
    while (slots_[i].key != key) {
        if (slots_[i].key == 0) return;
        i = (i + 1) & mask;
    }
    // Shift later members of the probe run back so lookups never stop at the hole.
    for (std::size_t j = (i + 1) & mask; slots_[j].key != 0; j = (j + 1) & mask) {
        const std::size_t h = home(slots_[j].key);
        // A member whose home lies after the hole and up to j stays. With the hole at 5 and j at
        // 6, home 6 stays and home 5 moves; the second form handles a run that wraps past the end.
        const bool between = i <= j ? (i < h && h <= j) : (i < h || h <= j);
        if (!between) {
            slots_[i] = slots_[j];
            i = j;
        }
    }
    slots_[i] = Slot{};
    --count_;
}

void PairTable::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    // set() counts each key again.
    count_ = 0;
    for (const Slot& s : old)
        if (s.key != 0) set(s.key, s.value);
}

}  // namespace engine
