#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Open-addressing map from a pair key (never 0) to an index. It only allocates when it grows, so
// a physics step that finds the same pairs as the last one allocates nothing.
class PairTable {
public:
    static constexpr std::uint32_t kMissing = ~0u;

    std::uint32_t find(std::uint64_t key) const;
    // Adds a key that is not present yet, or changes the index of one that is.
    void set(std::uint64_t key, std::uint32_t value);
    void erase(std::uint64_t key);

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t value = 0;
    };
    std::size_t home(std::uint64_t key) const;
    void grow();

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace engine
