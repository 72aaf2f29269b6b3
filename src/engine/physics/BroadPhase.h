#pragma once
#include <algorithm>
#include <cstddef>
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
    BroadPhase();

    // Colliders longer than this along z are kept apart; none is, unless the scene says so.
    void setLongSpan(float z);
    float longSpan() const { return longSpanZ_; }

    // A newcomer stands at the end until the next sort.
    void add(std::uint32_t proxy);
    void remove(std::uint32_t proxy);
    void place(std::uint32_t proxy, const Vector3& lo, const Vector3& hi);
    // Sorts in what moved or came since the last sort.
    void sort();

    struct Entry {
        Vector3 lo;
        Vector3 hi;
        std::uint32_t proxy;
        bool isLong;
        bool isWide = false;  // neither long nor as short as most
    };
    // Colliders up to this long along z are most of the scene (coins, barriers, trains).
    static constexpr float kShortSpan = 12;

    // Whether a look into the box from lo to hi finds this entry.
    bool reaches(const Entry& e, const Vector3& lo, const Vector3& hi) const {
        return overlaps(e, lo, hi) && (e.isLong || (e.lo.z >= lo.z - maxSpanZ_ && e.lo.z <= hi.z));
    }
    static bool overlaps(const Entry& e, const Vector3& lo, const Vector3& hi) {
        return !(e.hi.z < lo.z || e.lo.z > hi.z || e.lo.x > hi.x || e.hi.x < lo.x || e.lo.y > hi.y || e.hi.y < lo.y);
    }

    // Calls visit(proxy, lo, hi) for every collider whose bounds reach into the box from lo to hi.
    template <class Visit>
    void forEachNear(const Vector3& lo, const Vector3& hi, Visit&& visit) const {
        const auto first = std::lower_bound(order_.begin() + begin_, order_.end(), lo.z - maxSpanZ_,
                                            [](const Entry& e, float z) { return e.lo.z < z; });
        for (auto it = first; it != order_.end() && it->lo.z <= hi.z; ++it)
            if (!it->isLong && overlaps(*it, lo, hi)) visit(it->proxy, it->lo, it->hi);
        for (const std::uint32_t idx : long_)
            if (const Entry& e = order_[position_[idx]]; overlaps(e, lo, hi)) visit(idx, e.lo, e.hi);
    }
    // Calls visit(entry) for every collider that is not long whose low z lies from zFrom to zTo.
    template <class Visit>
    void forEachStartingIn(float zFrom, float zTo, Visit&& visit) const {
        const auto first = std::lower_bound(order_.begin() + begin_, order_.end(), zFrom,
                                            [](const Entry& e, float z) { return e.lo.z < z; });
        for (auto it = first; it != order_.end() && it->lo.z <= zTo; ++it)
            if (!it->isLong) visit(*it);
    }
    // Where a look along the order has not begun yet: forEachStartingIn searches for its start.
    static constexpr std::size_t kUnplaced = std::numeric_limits<std::size_t>::max();
    // The same, starting the search for its start from where the last such look began (`at`,
    // kept by the caller, is left where this one begins): a look that follows an edge moving on
    // a little each step begins next to where it began the step before.
    template <class Visit>
    void forEachStartingIn(float zFrom, float zTo, std::size_t& at, Visit&& visit) const {
        std::size_t k;
        if (at > order_.size()) {
            k = static_cast<std::size_t>(std::lower_bound(order_.begin(), order_.end(), zFrom,
                                                          [](const Entry& e, float z) { return e.lo.z < z; }) -
                                         order_.begin());
        } else {
            k = at;
            while (k > 0 && !(order_[k - 1].lo.z < zFrom)) --k;
            while (k < order_.size() && order_[k].lo.z < zFrom) ++k;
        }
        at = k;
        for (; k < order_.size() && order_[k].lo.z <= zTo; ++k)
            if (!order_[k].isLong) visit(order_[k]);
    }
    const std::vector<std::uint32_t>& longOnes() const { return long_; }
    // The colliders longer than the short span that are not long.
    const std::vector<std::uint32_t>& wideOnes() const { return wide_; }

    const Entry& placed(std::uint32_t proxy) const { return order_[position_[proxy]]; }
    // Where a look meets the collider: the others by their low z first, then the long ones.
    std::uint32_t rank(std::uint32_t proxy) const;
    // How far back from a look's low z the colliders that are not long may start.
    float maxSpan() const { return maxSpanZ_; }

private:
    void classify(Entry& entry);
    void markMoved(std::size_t at);
    void moveToFront();

    // The entries in order from begin_ on, after one that starts lower than any (so an entry
    // moving down stops there without counting). A collider leaving nearer the front than the
    // back (as those left behind the runner do) moves the ones before it up a place, so those
    // after it keep theirs; the room left at the front is taken back when the entries fill order_.
    std::vector<Entry> order_;
    std::size_t begin_ = 1;
    std::vector<std::uint32_t> position_;  // where each proxy stands in order_
    std::vector<std::uint32_t> long_;
    std::vector<std::uint32_t> wide_;
    float longSpanZ_ = std::numeric_limits<float>::infinity();
    float maxSpanZ_ = 0;  // of the colliders that are not long
    bool orderDirty_ = false;
    // Where the entries whose low z changed since the last sort stand (the first and the last):
    // before the first and after the last the order still holds.
    std::size_t dirtyFirst_ = std::numeric_limits<std::size_t>::max();
    std::size_t dirtyLast_ = 0;
    bool spanDirty_ = false;
};

}  // namespace engine::physics
