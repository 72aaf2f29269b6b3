#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The configuration file cannot be used at all (missing, not a regular file, too large);
// what() says which.
class ConfigFileError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Operator settings of the game, read from one TOML file. The defaults let the game start and
// play with no network: no advert address and no promotion file is set (adverts and banners are off
// and nothing is fetched for them), and the other remote addresses point at a closed port on this
// machine.
//
//   application_id = "com.railrunner.game"
//   company_name = "Rail Runner Studio"
//   data_dir = "saves"                      # relative to the file's folder
//   long_loading_screen = false             # true: the loading screen runs its full 5 s
//   [ads]
//   file_url = "https://cdn.example.com/ads/"  # remote advert configuration: file_url + id + ".txt";
//                                             # empty (the default): adverts are off
//   unit_id_prefix = "ca-app-pub-0000000000000000/"
//   [ads.simulated]
//   fill = true
//   failure_message = "No fill"
//   load_delay_seconds = 0.5
//   [promotion]                             # one to three banners over the results (default: none)
//   file_urls = ["https://cdn.example.com/promo1.txt", "https://cdn.example.com/promo2.txt"]
//   [links]
//   privacy_policy = "https://example.com/privacy"
//   connectivity_probe = "http://127.0.0.1:9/"
//   store_page = "https://store.example.com/apps/{id}"   # a desktop's page for market addresses
//   [[more_games]]                          # up to five tiles of the free-coins page
//   name = "Sky Hopper"
//   store = "market://details?id=com.example.skyhopper"  # http, https or market
//   coins = "500"                           # paid for opening it; text, as the tile shows it
//   picture = "https://cdn.example.com/skyhopper.png"    # optional; else a drawn one
//   platform = "android"                    # "ios" tiles are built hidden
//
// An unknown key logs one line naming it; a value of the wrong type or form logs one error line
// and keeps that setting's default. Addresses must be http or https (the advert address may be empty); the application identifier
// must be a dotted package name, since it also names the data folder.
struct AppConfig {
    struct MoreGame {
        std::string name;
        std::string storeUrl;
        std::string coins;
        std::string pictureUrl;
        bool ios = false;

        bool operator==(const MoreGame&) const = default;
    };

    struct SimulatedAds {
        bool fill = true;
        std::string failureMessage = "No fill";
        double loadDelaySeconds = 0.5;

        bool operator==(const SimulatedAds&) const = default;
    };

    std::string applicationId = "com.railrunner.game";
    std::string companyName = "Rail Runner Studio";
    std::string adConfigBaseUrl;
    std::string adUnitIdPrefix = "ca-app-pub-0000000000000000/";
    // None by default: without an operator's files no banner is built and nothing is fetched for them.
    std::vector<std::string> promotionFileUrls;
    std::string privacyPolicyUrl = "https://example.com/privacy";
    std::string connectivityProbeUrl = "http://127.0.0.1:9/";
    std::string storePageTemplate;
    // The studio's other games; their market addresses open nothing on a desktop without a store page.
    std::vector<MoreGame> moreGames{
        {"Sky Hopper", "market://details?id=com.railrunner.skyhopper", "500", "", false},
        {"Harbour Dash", "market://details?id=com.railrunner.harbourdash", "300", "", false},
        {"Tunnel Blitz", "market://details?id=com.railrunner.tunnelblitz", "200", "", false},
        {"Moon Miner", "market://details?id=com.railrunner.moonminer", "200", "", true},
    };
    SimulatedAds simulatedAds;
    std::optional<std::filesystem::path> dataDirOverride;
    // The loading screen shows its progress bar to the end (5 s) instead of opening the menu
    // as soon as the scene is ready.
    bool longLoadingScreen = false;

    bool operator==(const AppConfig&) const = default;

    static constexpr std::size_t kMaxPromotionFiles = 3;
    static constexpr std::size_t kMaxMoreGames = 5;
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    // It names a folder (with room for the store's side files) and a store entry.
    static constexpr std::size_t kMaxApplicationIdLength = 128;

    // Only a regular file of at most kMaxFileBytes is read: anything else throws ConfigFileError.
    // A file that does not parse logs one error line and gives the defaults.
    static AppConfig load(const std::filesystem::path& file);
    // `source` names the text in log lines; a relative data_dir is taken from its folder.
    static AppConfig parse(std::string_view text, const std::filesystem::path& source = {});

    // Letters, digits and underscores in two or more dot-separated parts, each starting with a
    // letter; kMaxApplicationIdLength characters at most.
    static bool isValidApplicationId(std::string_view id);
};

}  // namespace engine
