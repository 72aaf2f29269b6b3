/*
 * Serves every draw from one generator, so results depend on the seed and the order of draws.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::uint64_t g_seed = 1;
}

std::mt19937_64& Random::generator() {
    static std::mt19937_64 gen(g_seed);
    return gen;
}

void Random::seed(std::uint64_t s) {
    g_seed = s;
    generator().seed(s);
}

std::uint64_t Random::currentSeed() { return g_seed; }

// The mapping is written out (not std::uniform_*_distribution) so draws are identical on
// every standard library.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as the difference of two ints can overflow. Range(-2, 3) has span 5, and a
    // draw of 7 gives -2 + 2 = 0.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(generator()() % span));
}

float Random::value() {
    // Keeps the top 53 bits, which a double holds exactly; dividing by the largest such value
    // makes 1 reachable.
    return static_cast<float>(static_cast<double>(generator()() >> 11) / static_cast<double>((1ULL << 53) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
