#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seeded generator behind every random draw, so a seed replays a run exactly.
class Random {
public:
    static void seed(std::uint64_t s);
    static std::uint64_t currentSeed();
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();

private:
    static std::mt19937_64& generator();
};

}  // namespace engine
