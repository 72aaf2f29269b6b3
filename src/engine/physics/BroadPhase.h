#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine::physics {

// The colliders' placed bounds sorted by their low z (the track runs along z), so a look at what
// lies somewhere reads one run of memory. A collider longer along z than the long span is looked
// at on its own, so it does not widen every look along the track.
class BroadPhase {
public:
    // Colliders longer than this along z are kept apart; none is, unless the scene says so.
    void setLongSpan(float z);
    float longSpan() const { return longSpanZ_; }

    // A newcomer stands at the end until the next sort.
    void add(std::uint32_t proxy);
    void remove(std::uint32_t proxy);
    void place(std::uint32_t proxy, const Vector3& lo, const Vector3& hi);
    // Sorts in what moved or came since the last sort.
    void sort();

    // Calls visit(proxy, lo, hi) for every collider whose bounds reach into the box from lo to hi.
    template <class Visit>
    void forEachNear(const Vector3& lo, const Vector3& hi, Visit&& visit) const {
        const auto overlaps = [&lo, &hi](const Vector3& l, const Vector3& h) {
            return !(h.z < lo.z || l.z > hi.z || l.x > hi.x || h.x < lo.x || l.y > hi.y || h.y < lo.y);
        };
        const auto first = std::lower_bound(order_.begin(), order_.end(), lo.z - maxSpanZ_,
                                            [](const Entry& e, float z) { return e.lo.z < z; });
        for (auto it = first; it != order_.end() && it->lo.z <= hi.z; ++it)
            if (!it->isLong && overlaps(it->lo, it->hi)) visit(it->proxy, it->lo, it->hi);
        for (const std::uint32_t idx : long_)
            if (const Entry& e = order_[position_[idx]]; overlaps(e.lo, e.hi)) visit(idx, e.lo, e.hi);
    }

private:
    struct Entry {
        Vector3 lo;
        Vector3 hi;
        std::uint32_t proxy;
        bool isLong;
    };
    void classify(Entry& entry);

    std::vector<Entry> order_;
    std::vector<std::uint32_t> position_;  // where each proxy stands in order_
    std::vector<std::uint32_t> long_;
    float longSpanZ_ = std::numeric_limits<float>::infinity();
    float maxSpanZ_ = 0;  // of the colliders that are not long
    bool orderDirty_ = false;
    bool spanDirty_ = false;
};

}  // namespace engine::physics
