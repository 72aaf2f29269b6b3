#pragma once
#include <array>
#include <string_view>

// The tags the game gives its objects, by which the runner, the track's volumes and the automatic
// player tell what they touched.
namespace tags {

inline constexpr std::string_view kPlayer = "Player";        // the runner and what moves with it
inline constexpr std::string_view kMainCamera = "MainCamera";

// Pickups.
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kX2coin = "x2coin";        // double coins
inline constexpr std::string_view kIteamgiay = "iteamgiay";  // super sneakers
inline constexpr std::string_view kNamcham = "namcham";      // coin magnet
inline constexpr std::string_view kBay = "bay";              // a short flight
inline constexpr std::string_view kBaycao = "baycao";        // the jetpack
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kHopqua = "hopqua";        // mystery box
inline constexpr std::string_view kVan = "van";              // hoverboard

// Obstacles and what the runner stands on.
inline constexpr std::string_view kDie = "die";                // a train's front, a barrier's board: a crash
inline constexpr std::string_view kShip = "ship";              // a train's side
inline constexpr std::string_view kShipnotdie = "shipnotdie";  // poles and fences: a side hit only
inline constexpr std::string_view kThanhchan = "thanhchan";    // a barrier's posts
inline constexpr std::string_view kCau = "cau";                // a bridge's piers
inline constexpr std::string_view kTaucat = "taucat";
inline constexpr std::string_view kMai = "mai";                // a train's roof
inline constexpr std::string_view kHeadship = "headship";      // a bridge's deck overhead
inline constexpr std::string_view kWall = "wall";
inline constexpr std::string_view kTaungang = "taungang";
inline constexpr std::string_view kUpcamera = "upcamera";

// Volumes along the track.
inline constexpr std::string_view kBackmap = "backmap";    // the hall of a station
inline constexpr std::string_view kDown = "down";
inline constexpr std::string_view kDowleft = "dowleft";
inline constexpr std::string_view kHidecoin = "hidecoin";  // a tutorial hint that a passing runner hides

// Pickups that a volume switches on and removes once passed. Double coins are left lying.
constexpr std::array<std::string_view, 7> kPickups = {kBay, kBaycao, kIteamgiay, kHopqua, kKey, kNamcham, kVan};
// Parts of obstacle groups; a passed one hides its whole obstacle.
constexpr std::array<std::string_view, 6> kObstacles = {kDie, kShip, kShipnotdie, kThanhchan, kCau, kTaucat};

template <std::size_t N>
constexpr bool among(std::string_view tag, const std::array<std::string_view, N>& list) {
    for (std::string_view each : list)
        if (each == tag) return true;
    return false;
}

constexpr bool pickup(std::string_view tag) { return among(tag, kPickups); }
constexpr bool pickupOrDoubleCoins(std::string_view tag) { return pickup(tag) || tag == kX2coin; }
constexpr bool obstacle(std::string_view tag) { return among(tag, kObstacles); }

}  // namespace tags
