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
    orderDirty_ = true;
}

void BroadPhase::remove(std::uint32_t proxy) {
    const std::uint32_t at = position_[proxy];
    if (order_[at].isLong) std::erase(long_, proxy);
    if (order_[at].isWide) std::erase(wide_, proxy);
    order_.erase(order_.begin() + at);
    for (std::size_t k = at; k < order_.size(); ++k) position_[order_[k].proxy] = static_cast<std::uint32_t>(k);
    spanDirty_ = true;
}

void BroadPhase::place(std::uint32_t proxy, const Vector3& lo, const Vector3& hi) {
    Entry& entry = order_[position_[proxy]];
    if (entry.lo.z != lo.z) orderDirty_ = true;
    entry.lo = lo;
    entry.hi = hi;
    classify(entry);
    if (!entry.isLong) maxSpanZ_ = std::max(maxSpanZ_, hi.z - lo.z);
}

std::uint32_t BroadPhase::rank(std::uint32_t proxy) const {
    const std::uint32_t at = position_[proxy];
    if (!order_[at].isLong) return at;
    const auto it = std::find(long_.begin(), long_.end(), proxy);
    return static_cast<std::uint32_t>(order_.size() + static_cast<std::size_t>(it - long_.begin()));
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
    // Between steps only a few colliders move, so the order is nearly right already.
    const std::size_t n = order_.size();
    for (std::size_t k = 1; k < n; ++k) {
        if (order_[k - 1].lo.z <= order_[k].lo.z) continue;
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
