#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "support/CaseName.h"
#include "track/TrackLayout.h"

namespace {

using support::PrintTo;

struct LaneCase {
    const char* name;
    float x;
    std::size_t lane;
};

class NearestLane : public ::testing::TestWithParam<LaneCase> {};

TEST_P(NearestLane, IsTheLaneWhoseCentreIsClosest) {
    const LaneCase& c = GetParam();
    EXPECT_EQ(track::nearestLaneIndex(c.x), c.lane);
    EXPECT_EQ(track::nearestLane(c.x), track::kLanes[c.lane]);
}

// Halfway between two lanes the one further left wins, so a runner stopped exactly on the line
// always settles the same way.
INSTANTIATE_TEST_SUITE_P(Track, NearestLane,
                         ::testing::Values(LaneCase{"FarLeft", -9, 0}, LaneCase{"OnLeft", -2.5f, 0},
                                           LaneCase{"TieLeftMiddle", -1.25f, 0}, LaneCase{"NearMiddle", -1.2f, 1},
                                           LaneCase{"OnMiddle", 0, 1}, LaneCase{"TieMiddleRight", 1.25f, 1},
                                           LaneCase{"NearRight", 1.3f, 2}, LaneCase{"FarRight", 9, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
