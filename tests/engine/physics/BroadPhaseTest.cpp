#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/physics/BroadPhase.h"
#include "support/CaseName.h"

using engine::Vector3;
using engine::physics::BroadPhase;

namespace {

using support::PrintTo;

// What the broad phase's order must be: the entries as they stood after the last sort (leavers
// taken out, newcomers after them), sorted by their low z, those starting level keeping their turn.
struct Reference {
    std::vector<std::uint32_t> order;
    std::vector<float> lowZ;

    void sort() {
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return lowZ[a] < lowZ[b]; });
    }
};

struct MixCase {
    const char* name;
    unsigned seed;
    // How many of a hundred operations remove a collider; the rest add or move one.
    int removals;
    // Where removals come from: the lowest quarter of the order, anywhere, or the highest quarter.
    enum class From { Front, Anywhere, Back } from;
};

class BroadPhaseMix : public ::testing::TestWithParam<MixCase> {};

// Colliders come, move (often to where others start) and go in every mix, with a sort now and
// then; after each sort the looks find them in the reference order and the ranks agree.
TEST_P(BroadPhaseMix, TheOrderIsWhereTheyStartWithTiesInTheirTurn) {
    const MixCase& c = GetParam();
    std::mt19937 random(c.seed);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    BroadPhase broad;
    Reference ref;
    std::vector<std::uint32_t> freeProxies;
    const auto place = [&](std::uint32_t proxy) {
        const auto z = static_cast<float>(below(40));  // few places, so many start level
        ref.lowZ[proxy] = z;
        broad.place(proxy, Vector3(0, 0, z), Vector3(1, 1, z + 1 + static_cast<float>(below(3))));
    };
    for (int op = 0; op < 4000; ++op) {
        const int roll = below(100);
        if (roll < c.removals && !ref.order.empty()) {
            const int n = static_cast<int>(ref.order.size());
            const int quarter = std::max(1, n / 4);
            const int at = c.from == MixCase::From::Front  ? below(quarter)
                           : c.from == MixCase::From::Back ? n - 1 - below(quarter)
                                                           : below(n);
            // Only a sorted order tells where an entry stands; between sorts any may go.
            const std::uint32_t proxy = ref.order[static_cast<std::size_t>(at)];
            broad.remove(proxy);
            ref.order.erase(ref.order.begin() + at);
            freeProxies.push_back(proxy);
        } else if (roll < c.removals + 25 || ref.order.empty()) {
            std::uint32_t proxy;
            if (!freeProxies.empty()) {
                proxy = freeProxies.back();
                freeProxies.pop_back();
            } else {
                proxy = static_cast<std::uint32_t>(ref.lowZ.size());
                ref.lowZ.push_back(0);
            }
            broad.add(proxy);
            ref.order.push_back(proxy);
            place(proxy);
        } else {
            place(ref.order[static_cast<std::size_t>(below(static_cast<int>(ref.order.size())))]);
        }
        if (below(8) != 0) continue;
        broad.sort();
        ref.sort();
        std::vector<std::uint32_t> found;
        broad.forEachStartingIn(-1, 100, [&](const BroadPhase::Entry& e) { found.push_back(e.proxy); });
        ASSERT_EQ(found, ref.order) << "after operation " << op;
        for (std::size_t k = 0; k < ref.order.size(); ++k) ASSERT_EQ(broad.rank(ref.order[k]), k) << op;
        // A look from the middle starts where the reference's first entry at or past it stands.
        const float from = static_cast<float>(below(40));
        found.clear();
        broad.forEachStartingIn(from, 100, [&](const BroadPhase::Entry& e) { found.push_back(e.proxy); });
        const auto start = std::find_if(ref.order.begin(), ref.order.end(),
                                        [&](std::uint32_t p) { return ref.lowZ[p] >= from; });
        ASSERT_EQ(found, std::vector<std::uint32_t>(start, ref.order.end())) << op;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, BroadPhaseMix,
    ::testing::Values(MixCase{"GoingFromTheFront", 1, 30, MixCase::From::Front},
                      MixCase{"GoingFromAnywhere", 2, 30, MixCase::From::Anywhere},
                      MixCase{"GoingFromTheBack", 3, 30, MixCase::From::Back},
                      MixCase{"FewGoing", 4, 5, MixCase::From::Front},
                      MixCase{"MostGoingFromTheFront", 5, 45, MixCase::From::Front}),
    support::CaseNamed{});

}  // namespace
