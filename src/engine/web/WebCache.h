#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

// Finished GET bodies by address, least recently used dropped first so the total (addresses
// plus bodies) stays within the capacity. Not thread-safe: its owner locks.
class WebCache {
public:
    struct Entry {
        long status = 0;
        std::string body;
    };

    explicit WebCache(std::size_t capacityBytes) : capacity_(capacityBytes) {}

    // Marks the entry as just used.
    const Entry* find(const std::string& url);
    // An entry larger than the whole capacity is not kept.
    void put(const std::string& url, long status, const std::string& body);
    void clear();
    void setCapacity(std::size_t capacityBytes);
    std::size_t bytes() const { return bytes_; }

private:
    using Item = std::pair<std::string, Entry>;
    static std::size_t cost(const Item& item) { return item.first.size() + item.second.body.size(); }
    void erase(std::list<Item>::iterator it);
    void trim();

    std::size_t capacity_;
    std::size_t bytes_ = 0;
    std::list<Item> items_;  // most recently used first
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

}  // namespace engine
