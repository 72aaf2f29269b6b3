#include "engine/physics/BroadPhase.h"

namespace engine::physics {

void BroadPhase::setLongSpan(float z) {
    longSpanZ_ = z;
    for (Entry& e : order_) classify(e);
    spanDirty_ = true;
}

void BroadPhase::add(std::uint32_t proxy) {
    if (position_.size() <= proxy) position_.resize(proxy + 1);
    position_[proxy] = static_cast<std::uint32_t>(order_.size());
    order_.push_back({Vector3(0), Vector3(0), proxy, false});
    markMoved(order_.size() - 1);
}

void BroadPhase::remove(std::uint32_t proxy) {
    const std::uint32_t at = position_[proxy];
    if (order_[at].isLong) std::erase(long_, proxy);
    if (order_[at].isWide) std::erase(wide_, proxy);
    order_.erase(order_.begin() + at);
    // Those after it move one down.
    if (dirtyFirst_ > at && dirtyFirst_ != std::numeric_limits<std::size_t>::max()) --dirtyFirst_;
    if (dirtyLast_ > at) --dirtyLast_;
    for (std::size_t k = at; k < order_.size(); ++k) position_[order_[k].proxy] = static_cast<std::uint32_t>(k);
    spanDirty_ = true;
}

void BroadPhase::place(std::uint32_t proxy, const Vector3& lo, const Vector3& hi) {
    Entry& entry = order_[position_[proxy]];
    if (entry.lo.z != lo.z) markMoved(position_[proxy]);
    // Moved as it was (most are): as long as before, so as classed and as counted in the span.
    const bool sameSpan = hi.z - lo.z == entry.hi.z - entry.lo.z;
    entry.lo = lo;
    entry.hi = hi;
    if (sameSpan) return;
    classify(entry);
    if (!entry.isLong) maxSpanZ_ = std::max(maxSpanZ_, hi.z - lo.z);
}

std::uint32_t BroadPhase::rank(std::uint32_t proxy) const {
    const std::uint32_t at = position_[proxy];
    if (!order_[at].isLong) return at;
    const auto it = std::find(long_.begin(), long_.end(), proxy);
    return static_cast<std::uint32_t>(order_.size() + static_cast<std::size_t>(it - long_.begin()));
}

void BroadPhase::markMoved(std::size_t at) {
    orderDirty_ = true;
    dirtyFirst_ = std::min(dirtyFirst_, at);
    dirtyLast_ = std::max(dirtyLast_, at);
}

void BroadPhase::classify(Entry& entry) {
    const float span = entry.hi.z - entry.lo.z;
    const bool isLong = span > longSpanZ_;
    const bool isWide = !isLong && span > kShortSpan;
    if (isWide != entry.isWide) {
        entry.isWide = isWide;
        if (isWide)
            wide_.push_back(entry.proxy);
        else
            std::erase(wide_, entry.proxy);
    }
    if (isLong == entry.isLong) return;
    entry.isLong = isLong;
    if (isLong)
        long_.push_back(entry.proxy);
    else
        std::erase(long_, entry.proxy);
    spanDirty_ = true;
}

void BroadPhase::sort() {
    if (spanDirty_) {
        spanDirty_ = false;
        maxSpanZ_ = 0;
        for (const Entry& e : order_)
            if (!e.isLong) maxSpanZ_ = std::max(maxSpanZ_, e.hi.z - e.lo.z);
    }
    if (!orderDirty_) return;
    orderDirty_ = false;
    const std::size_t first = dirtyFirst_;
    const std::size_t last = dirtyLast_;
    dirtyFirst_ = std::numeric_limits<std::size_t>::max();
    dirtyLast_ = 0;
    // Between steps only a few colliders move, so the order is nearly right already.
    // The entries before the first that moved are in order; once past the last that moved, the
    // rest is in order too as soon as the next one need not move.
    const std::size_t n = order_.size();
    for (std::size_t k = std::max<std::size_t>(first, 1); k < n; ++k) {
        if (order_[k - 1].lo.z <= order_[k].lo.z) {
            if (k > last) break;
            continue;
        }
        const Entry moving = order_[k];
        std::size_t j = k;
        for (; j > 0 && order_[j - 1].lo.z > moving.lo.z; --j) {
            order_[j] = order_[j - 1];
            position_[order_[j].proxy] = static_cast<std::uint32_t>(j);
        }
        order_[j] = moving;
        position_[moving.proxy] = static_cast<std::uint32_t>(j);
    }
}

}  // namespace engine::physics
