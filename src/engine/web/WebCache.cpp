/*
 * Keeps entries in a list ordered by use, with an index of iterators into it; list, index and byte
 * total change together.
 */
#include "engine/web/WebCache.h"

namespace engine {

const WebCache::Entry* WebCache::find(const std::string& url) {
    const auto found = index_.find(url);
    if (found == index_.end()) return nullptr;
    // Splicing relinks the node without copying it, so the iterator stored in the index stays
    // valid.
    items_.splice(items_.begin(), items_, found->second);
    return &found->second->second;
}

void WebCache::put(const std::string& url, long status, const std::string& body) {
    // Removed before the size test, so a replacement too large to keep doesn't leave the outdated
    // body behind.
    if (const auto found = index_.find(url); found != index_.end()) erase(found->second);
    if (url.size() + body.size() > capacity_) return;
    items_.emplace_front(url, Entry{status, body});
    index_.emplace(url, items_.begin());
    bytes_ += cost(items_.front());
    trim();
}

void WebCache::clear() {
    index_.clear();
    items_.clear();
    bytes_ = 0;
}

void WebCache::setCapacity(std::size_t capacityBytes) {
    capacity_ = capacityBytes;
    trim();
}

void WebCache::erase(std::list<Item>::iterator it) {
    bytes_ -= cost(*it);
    index_.erase(it->first);
    items_.erase(it);
}

void WebCache::trim() {
    while (bytes_ > capacity_) erase(std::prev(items_.end()));
}

}  // namespace engine
