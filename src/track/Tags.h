#pragma once
#include <array>
#include <string_view>

// The tags by which the track's volumes tell pickups and obstacles apart.
namespace tags {

// Pickups that a volume switches on and removes once passed. Double coins are left lying.
constexpr std::array<std::string_view, 7> kPickups = {"bay", "baycao", "iteamgiay", "hopqua", "key", "namcham", "van"};
// Parts of obstacle groups; a passed one hides its whole obstacle.
constexpr std::array<std::string_view, 6> kObstacles = {"die", "ship", "shipnotdie", "thanhchan", "cau", "taucat"};

template <std::size_t N>
constexpr bool among(std::string_view tag, const std::array<std::string_view, N>& list) {
    for (std::string_view each : list)
        if (each == tag) return true;
    return false;
}

constexpr bool pickup(std::string_view tag) { return among(tag, kPickups); }
constexpr bool pickupOrDoubleCoins(std::string_view tag) { return pickup(tag) || tag == "x2coin"; }
constexpr bool obstacle(std::string_view tag) { return among(tag, kObstacles); }

}  // namespace tags
