#include "engine/physics/BroadPhase.h"

namespace engine::physics {

namespace {
constexpr float kBelowAll = -std::numeric_limits<float>::infinity();
}

BroadPhase::BroadPhase() { order_.push_back({Vector3(kBelowAll), Vector3(kBelowAll), 0, false}); }

void BroadPhase::setLongSpan(float z) {
    longSpanZ_ = z;
    for (std::size_t k = begin_; k < order_.size(); ++k) classify(order_[k]);
    spanDirty_ = true;
}

void BroadPhase::add(std::uint32_t proxy) {
    if (begin_ > 1 && order_.size() == order_.capacity()) moveToFront();
    if (position_.size() <= proxy) position_.resize(proxy + 1);
    position_[proxy] = static_cast<std::uint32_t>(order_.size());
    order_.push_back({Vector3(0), Vector3(0), proxy, false});
    markMoved(order_.size() - 1);
}

void BroadPhase::remove(std::uint32_t proxy) {
    const std::size_t at = position_[proxy];
    if (order_[at].isLong) std::erase(long_, proxy);
    if (order_[at].isWide) std::erase(wide_, proxy);
    if (const std::size_t front = begin_; at - front < order_.size() - at) {
        // Those before it move up one.
        for (std::size_t k = at; k > front; --k) {
            order_[k] = order_[k - 1];
            position_[order_[k].proxy] = static_cast<std::uint32_t>(k);
        }
        order_[begin_].lo.z = kBelowAll;
        ++begin_;
        if (orderDirty_) {
            if (dirtyFirst_ < at) ++dirtyFirst_;
            dirtyFirst_ = std::max(dirtyFirst_, begin_);
            if (dirtyLast_ < at) ++dirtyLast_;
        }
    } else {
        // Those after it move one down.
        order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at));
        if (dirtyFirst_ > at && dirtyFirst_ != std::numeric_limits<std::size_t>::max()) --dirtyFirst_;
        if (dirtyLast_ > at) --dirtyLast_;
        for (std::size_t k = at; k < order_.size(); ++k) position_[order_[k].proxy] = static_cast<std::uint32_t>(k);
    }
    spanDirty_ = true;
}

void BroadPhase::moveToFront() {
    const std::size_t gone = begin_ - 1;
    order_.erase(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(gone));
    for (std::size_t k = 1; k < order_.size(); ++k) position_[order_[k].proxy] = static_cast<std::uint32_t>(k);
    if (orderDirty_) {
        dirtyFirst_ -= gone;
        dirtyLast_ -= gone;
    }
    begin_ = 1;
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
    if (!order_[at].isLong) return static_cast<std::uint32_t>(at - begin_);
    const auto it = std::find(long_.begin(), long_.end(), proxy);
    return static_cast<std::uint32_t>(order_.size() - begin_ + static_cast<std::size_t>(it - long_.begin()));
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
        for (std::size_t k = begin_; k < order_.size(); ++k)
            if (const Entry& e = order_[k]; !e.isLong) maxSpanZ_ = std::max(maxSpanZ_, e.hi.z - e.lo.z);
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
    Entry* const base = order_.data();
    Entry* const end = base + order_.size();
    Entry* const lastMoved = base + last;
    for (Entry* k = base + std::max(first, begin_ + 1); k < end; ++k) {
        const float z = k->lo.z;
        if (k[-1].lo.z <= z) {
            if (k > lastMoved) break;
            continue;
        }
        // It goes down past every entry that starts higher (the one before the first starts lower
        // than any).
        const Entry moving = *k;
        Entry* j = k;
        auto at = static_cast<std::uint32_t>(k - base);
        do {
            *j = j[-1];
            position_[j->proxy] = at;
            --j;
            --at;
        } while (j[-1].lo.z > z);
        *j = moving;
        position_[moving.proxy] = at;
    }
}

}  // namespace engine::physics
