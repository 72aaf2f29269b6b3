#pragma once
#include <array>
#include <cmath>
#include <cstddef>

// Where things stand across and above the railway: the three lanes and the heights the runner,
// the coins and the pickups keep. x grows to the right; the middle lane runs along x = 0.
namespace track {

// Between the centres of two neighbouring lanes.
constexpr float kLaneWidth = 2.5f;
// Lane centres from left to right.
constexpr std::array<float, 3> kLanes = {-kLaneWidth, 0, kLaneWidth};
constexpr float kLeftLane = kLanes[0];
constexpr float kMiddleLane = kLanes[1];
constexpr float kRightLane = kLanes[2];

// The runner's centre when it stands on the ground.
constexpr float kGroundHeight = 0.8f;
// Coins lying on the ground and on the roofs of trains.
constexpr float kCoinHeight = 0.5f;
constexpr float kRoofCoinHeight = 3.6f;
// The runner flies at this height under a flight power-up; the coins of the flight lie a little lower.
constexpr float kFlightHeight = 14.9f;
constexpr float kFlightCoinHeight = 14.5f;

// The lane whose centre is nearest to x; on a tie the lane further towards -x wins.
inline std::size_t nearestLaneIndex(float x) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < kLanes.size(); ++i)
        if (std::fabs(x - kLanes[i]) < std::fabs(x - kLanes[best])) best = i;
    return best;
}
inline float nearestLane(float x) { return kLanes[nearestLaneIndex(x)]; }

}  // namespace track
