/*
 * Checks how a TOML text becomes an AppConfig and how the data folder is chosen. Three outcomes
 * are kept apart: a file that cannot be accepted at all throws, a text that cannot be parsed gives
 * the defaults and one error, and a single bad value costs just its own key. Many checks read the
 * shared Log, so it is cleared before each parse whose messages are examined. The folder tests
 * change environment variables and restore them when ScopedEnv leaves scope.
 */
#include "engine/config/AppConfig.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>

#include "engine/config/DataDirectory.h"
#include "engine/core/Log.h"
#include "support/CaseName.h"

namespace fs = std::filesystem;
using engine::AppConfig;
using engine::Log;
using engine::LogLevel;

namespace {

using support::PrintTo;

// Counts errors alone, so a message of a lower level, such as the one for an unknown key, does not
// add to it.
int errorLines() {
    int n = 0;
    for (const auto& line : Log::lines()) n += line.level == LogLevel::Error ? 1 : 0;
    return n;
}

class AppConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/app-config-XXXXXX";
        // mkdtemp writes the new folder's name over the X characters, so pattern must be an array
        // that can be changed.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Log::clear();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned. The name is fixed, and a second call replaces the first file.
    fs::path write(std::string_view text) {
        const fs::path file = dir / "railrunner.toml";
        std::ofstream(file) << text;
        return file;
    }

    fs::path dir;
};

TEST_F(AppConfigFile, EveryKeyOverridesItsDefault) {
    // Some values are chosen for their conversion: the delay is a whole number read as a double,
    // coins appears as a number and as text, and one address has its scheme in capitals.
    const auto file = write(R"(
application_id = "com.example.runner"
company_name = "Example Games"
data_dir = "saves"
long_loading_screen = true
[ads]
file_url = "https://cdn.example.com/ads/"
unit_id_prefix = "ca-app-pub-123/"
[ads.simulated]
fill = false
failure_message = "Network error"
load_delay_seconds = 2
[promotion]
file_urls = ["https://cdn.example.com/p1.txt", "HTTP://cdn.example.com/p2.txt"]
[links]
privacy_policy = "https://example.com/policy"
connectivity_probe = "https://example.com/ping"
store_page = "https://store.example.com/app/{id}"
[[more_games]]
name = "Sky Hopper"
store = "market://details?id=com.example.sky"
coins = 500
picture = "https://cdn.example.com/sky.png"
[[more_games]]
name = "Far Away"
store = "https://example.com/far"
coins = "lots"
platform = "ios"
)");
    const AppConfig config = AppConfig::load(file);
    EXPECT_EQ(config.applicationId, "com.example.runner");
    EXPECT_EQ(config.companyName, "Example Games");
    // A relative data_dir is taken from the folder of the configuration file, not from the working
    // directory.
    EXPECT_EQ(config.dataDirOverride, dir / "saves");
    EXPECT_TRUE(config.longLoadingScreen);
    EXPECT_EQ(config.adConfigBaseUrl, "https://cdn.example.com/ads/");
    EXPECT_EQ(config.adUnitIdPrefix, "ca-app-pub-123/");
    EXPECT_FALSE(config.simulatedAds.fill);
    EXPECT_EQ(config.simulatedAds.failureMessage, "Network error");
    EXPECT_DOUBLE_EQ(config.simulatedAds.loadDelaySeconds, 2.0);
    EXPECT_EQ(config.promotionFileUrls,
              (std::vector<std::string>{"https://cdn.example.com/p1.txt", "HTTP://cdn.example.com/p2.txt"}));
    EXPECT_EQ(config.storePageTemplate, "https://store.example.com/app/{id}");
    // Coins are kept as text, so the number 500 becomes "500". A missing picture is empty, and the
    // last member is true for the tile whose platform is "ios".
    EXPECT_EQ(config.moreGames,
              (std::vector<AppConfig::MoreGame>{
                  {"Sky Hopper", "market://details?id=com.example.sky", "500", "https://cdn.example.com/sky.png", false},
                  {"Far Away", "https://example.com/far", "lots", "", true}}));
    EXPECT_EQ(config.privacyPolicyUrl, "https://example.com/policy");
    EXPECT_EQ(config.connectivityProbeUrl, "https://example.com/ping");
    // No message of any level is allowed, which also shows that each key in the text was
    // recognised.
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(AppConfigFile, OnlyARegularFileUpToTheLimitIsRead) {
    std::string atLimit = "company_name = \"A\"\n#";
    // Fills a comment up to the exact limit. The start is 20 bytes long and the final newline
    // takes one, so with a limit of 1048576 the filler is 1048555 bytes, and the text still
    // parses.
    atLimit += std::string(AppConfig::kMaxFileBytes - atLimit.size() - 1, 'x') + "\n";
    ASSERT_EQ(atLimit.size(), AppConfig::kMaxFileBytes);
    EXPECT_EQ(AppConfig::load(write(atLimit)).companyName, "A");
    EXPECT_EQ(errorLines(), 0);

    struct Refused {
        fs::path file;
        const char* says;
    };
    // One byte more than the limit, the smallest size that must be refused.
    std::ofstream(dir / "big.toml") << atLimit << "\n";
    // The device /dev/zero can be opened and never ends, so it has to be refused by its type and
    // not by reading up to the limit.
    for (const Refused& r : {Refused{dir / "missing.toml", "cannot be read"}, Refused{dir, "is not a regular file"},
                             Refused{"/dev/zero", "is not a regular file"},
                             Refused{dir / "big.toml", "is larger than the 1048576 bytes"}}) {
        try {
            AppConfig::load(r.file);
            ADD_FAILURE() << "accepted " << r.file;
        } catch (const engine::ConfigFileError& e) {
            // The message must name the file ahead of the reason, so that a user can tell which
            // path was refused.
            EXPECT_NE(std::string(e.what()).find(r.file.string() + ": " + r.says), std::string::npos) << e.what();
        }
    }
}

// Characters the TOML library cannot take are refused before it reads the text.
TEST(AppConfig, CharactersTheParserCannotTakeAreRefused) {
    struct Case {
        const char* name;
        const char* text;
        bool refused;
    };
    // The rows test both ends of the refused range and a character just before it, then accents,
    // which are refused in keys and bare values but accepted in quoted texts and comments. A byte
    // order mark at the start is accepted. Two literals are split after a hex escape because the
    // letter that follows, a or c, is itself a hex digit and would be read as part of the escape.
    for (const Case& c : {Case{"FirstOfTheRangeInAText", "company_name = \"\xEF\xB5\xAA\"", true},
                          Case{"LastOfTheRangeInAComment", "# \xEF\xBB\xBE\ncompany_name = \"A\"", true},
                          Case{"JustBeforeTheRangeInAText", "company_name = \"\xEF\xB5\xA9\"", false},
                          Case{"AccentInABareKey", "company_name = \"A\"\n\xC3\xA9 = 1", true},
                          Case{"AccentStartingAValue", "company_name = \xC3\xA9", true},
                          Case{"AccentsInTextsAndComments",
                               "company_name = \"T\xC3\xA0u \\\"h\xE1\xBB\x8F" "a\\\"\" # \xC3\xBC\n"
                               "[ads]\nunit_id_prefix = '\xC3\xA9'\nfailure_message = \"\"\"\n\xC3\xA9\"\"\"", false},
                          Case{"ByteOrderMark", "\xEF\xBB\xBF" "company_name = \"A\"", false}}) {
        SCOPED_TRACE(c.name);
        // Without this, the message from a refused row would still be found when the next row is
        // checked.
        Log::clear();
        const AppConfig config = AppConfig::parse(c.text, "op.toml");
        // A refused text gives the default name. The accepted rows set a different one, so
        // equality tells the two outcomes apart.
        EXPECT_EQ(config.companyName == AppConfig{}.companyName, c.refused);
        EXPECT_EQ(Log::contains("is not accepted here"), c.refused);
    }
    Log::clear();
    AppConfig::parse("a = 1\n  b = \"\xEF\xBB\xBE\"", "op.toml");
    // Lines and columns count from 1. On the second line two spaces, b, a space, the equals sign,
    // a space and the quote fill columns 1 to 7, which puts the character at 8.
    EXPECT_TRUE(Log::contains("config op.toml: line 2, column 8: the character U+FEFE is not accepted here"));
}

TEST_F(AppConfigFile, SyntaxErrorGivesDefaultsAndNamesTheLine) {
    const AppConfig config = AppConfig::load(write("company_name = \"A\"\n[ads\nfill = true\n"));
    // The valid first line is given up as well: after a syntax error nothing from the text is
    // used.
    EXPECT_EQ(config, AppConfig{});
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(Log::contains("line 2"));
}

TEST(AppConfig, UnknownKeysAreNamedAndSkipped) {
    Log::clear();
    const AppConfig config = AppConfig::parse("colour = 3\ncompany_name = \"B\"\n[ads]\nbogus = 1\n[extra]\nx = 1\n");
    EXPECT_EQ(config.companyName, "B");
    // Three messages for three unknown names: the table "extra" is reported once, and the key
    // inside it gets no message of its own.
    ASSERT_EQ(Log::lines().size(), 3u);
    EXPECT_EQ(errorLines(), 0);
    EXPECT_TRUE(Log::contains("unknown key \"colour\""));
    EXPECT_TRUE(Log::contains("unknown key \"ads.bogus\""));
    EXPECT_TRUE(Log::contains("unknown key \"extra\""));
}

// The toml text holds the fault, key is the dotted name the log must quote, and isDefault looks at
// just the setting concerned.
struct BadValue {
    const char* name;
    const char* toml;
    const char* key;
    std::function<bool(const AppConfig&)> isDefault;
};


class AppConfigBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(AppConfigBadValue, LogsOneErrorAndKeepsTheDefault) {
    Log::clear();
    // A valid key is placed ahead of the faulty text, and its survival shows that one bad value
    // does not discard the rest. It comes first because a key after a table header would belong to
    // that table.
    const AppConfig config = AppConfig::parse("company_name = \"Kept\"\n" + std::string(GetParam().toml));
    EXPECT_TRUE(GetParam().isDefault(config));
    EXPECT_EQ(config.companyName, "Kept");
    ASSERT_EQ(errorLines(), 1);
    EXPECT_TRUE(Log::contains(std::string("\"") + GetParam().key + "\""));
}

// Kept at namespace scope so that the lambdas in the table can use it without a capture.
const AppConfig kDefaults;

// Each row must give exactly one error. Infinity is a valid TOML number, so it has to be turned
// down by a check on its range. A list is taken whole or not at all: one entry that is not an
// address discards the good one beside it, and neither an empty list nor one of four is accepted.
// An unknown key inside a more_games tile is an error that costs the tile, whereas elsewhere an
// unknown key is merely named and skipped.
INSTANTIATE_TEST_SUITE_P(
    ConfigValues, AppConfigBadValue,
    ::testing::Values(
        BadValue{"DelayAsText", "[ads.simulated]\nload_delay_seconds = \"fast\"", "ads.simulated.load_delay_seconds",
                 [](const AppConfig& c) { return c.simulatedAds == kDefaults.simulatedAds; }},
        BadValue{"NegativeDelay", "[ads.simulated]\nload_delay_seconds = -1.0", "ads.simulated.load_delay_seconds",
                 [](const AppConfig& c) { return c.simulatedAds == kDefaults.simulatedAds; }},
        BadValue{"InfiniteDelay", "[ads.simulated]\nload_delay_seconds = inf", "ads.simulated.load_delay_seconds",
                 [](const AppConfig& c) { return c.simulatedAds == kDefaults.simulatedAds; }},
        BadValue{"LongLoadingAsText", "long_loading_screen = \"yes\"", "long_loading_screen",
                 [](const AppConfig& c) { return !c.longLoadingScreen; }},
        BadValue{"FillAsNumber", "[ads.simulated]\nfill = 1", "ads.simulated.fill",
                 [](const AppConfig& c) { return c.simulatedAds.fill; }},
        BadValue{"IdAsNumber", "application_id = 5", "application_id",
                 [](const AppConfig& c) { return c.applicationId == kDefaults.applicationId; }},
        BadValue{"IdLeavingTheFolder", "application_id = \"../../etc\"", "application_id",
                 [](const AppConfig& c) { return c.applicationId == kDefaults.applicationId; }},
        BadValue{"FileAddressOfAnotherScheme", "[ads]\nfile_url = \"file:///etc/passwd\"", "ads.file_url",
                 [](const AppConfig& c) { return c.adConfigBaseUrl == kDefaults.adConfigBaseUrl; }},
        BadValue{"PolicyAsCommand", "[links]\nprivacy_policy = \"https://x.com/ ; rm -rf /\"", "links.privacy_policy",
                 [](const AppConfig& c) { return c.privacyPolicyUrl == kDefaults.privacyPolicyUrl; }},
        BadValue{"NoPromotionFile", "[promotion]\nfile_urls = []", "promotion.file_urls",
                 [](const AppConfig& c) { return c.promotionFileUrls == kDefaults.promotionFileUrls; }},
        BadValue{"FourPromotionFiles", "[promotion]\nfile_urls = [\"http://a/1\", \"http://a/2\", \"http://a/3\", \"http://a/4\"]",
                 "promotion.file_urls",
                 [](const AppConfig& c) { return c.promotionFileUrls == kDefaults.promotionFileUrls; }},
        BadValue{"StorePageWithoutItsSlot", "[links]\nstore_page = \"https://store.example.com/app\"", "links.store_page",
                 [](const AppConfig& c) { return c.storePageTemplate.empty(); }},
        BadValue{"TileOpeningAScript", "[[more_games]]\nname = \"X\"\nstore = \"javascript:alert(1)\"\ncoins = 5",
                 "more_games", [](const AppConfig& c) { return c.moreGames == kDefaults.moreGames; }},
        BadValue{"TileWithoutAName", "[[more_games]]\nstore = \"https://example.com\"", "more_games",
                 [](const AppConfig& c) { return c.moreGames == kDefaults.moreGames; }},
        BadValue{"TileOfAnotherPlatform", "[[more_games]]\nname = \"X\"\nstore = \"https://e.com\"\nplatform = \"pc\"",
                 "more_games", [](const AppConfig& c) { return c.moreGames == kDefaults.moreGames; }},
        BadValue{"TileWithAnUnknownKey", "[[more_games]]\nname = \"X\"\nstore = \"https://e.com\"\nprice = 1",
                 "more_games", [](const AppConfig& c) { return c.moreGames == kDefaults.moreGames; }},
        BadValue{"PromotionFileNotAnAddress", "[promotion]\nfile_urls = [\"http://a/p1.txt\", 2]",
                 "promotion.file_urls",
                 [](const AppConfig& c) { return c.promotionFileUrls == kDefaults.promotionFileUrls; }},
        BadValue{"TableAsValue", "links = \"https://example.com\"", "links",
                 [](const AppConfig& c) { return c.privacyPolicyUrl == kDefaults.privacyPolicyUrl; }},
        BadValue{"EmptyDataDir", "data_dir = \"\"", "data_dir",
                 [](const AppConfig& c) { return !c.dataDirOverride.has_value(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppConfig, ApplicationIdentifiers) {
    // An identifier needs at least two parts joined by dots, each starting with a letter and going
    // on with letters, digits or underscores.
    for (const char* good : {"com.railrunner.game", "a.b", "org.Example_2.x9"})
        EXPECT_TRUE(AppConfig::isValidApplicationId(good)) << good;
    // Path characters, empty parts and a part starting with a digit are refused, as are letters
    // outside ASCII. The identifier becomes a folder name, so ".." must not pass.
    for (const char* bad : {"", "game", ".a.b", "a..b", "a.b.", "a.1b", "a/b.c", "a.b c", "..", "com.ünï.game"})
        EXPECT_FALSE(AppConfig::isValidApplicationId(bad)) << bad;
    // The prefix takes four characters, so this is exactly the greatest length allowed, and one
    // letter more must fail.
    const std::string longest = "com." + std::string(AppConfig::kMaxApplicationIdLength - 4, 'g');
    EXPECT_TRUE(AppConfig::isValidApplicationId(longest));
    EXPECT_FALSE(AppConfig::isValidApplicationId(longest + "g"));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value means that the variable is to be absent during the test, which differs from
        // being set but empty.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // The optional remembers whether the variable existed, so one that was unset is removed
        // again and not left empty.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(AppConfigFile, DataDirectoryFollowsXdgThenHome) {
    {
        // The path is a temporary, but setenv copies the text, so nothing refers to it after this
        // line.
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        const fs::path got = engine::dataDirectory("com.railrunner.game");
        EXPECT_EQ(got, dir / "xdg" / "com.railrunner.game");
        EXPECT_TRUE(fs::is_directory(got));
    }
    // A relative XDG_DATA_HOME must be treated as if it were unset, so both values lead to the
    // folder under HOME. The cast gives the two elements one type, without which the loop's list
    // could not be deduced.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "relative/xdg"}) {
        ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
        ScopedEnv home("HOME", (dir / "home").c_str());
        const fs::path got = engine::dataDirectory("com.railrunner.game");
        EXPECT_EQ(got, dir / "home" / ".local" / "share" / "com.railrunner.game");
        // The folders did not exist beforehand, so the call has to create the chain as well as
        // name it.
        EXPECT_TRUE(fs::is_directory(got));
    }
    EXPECT_EQ(errorLines(), 0);
}

TEST_F(AppConfigFile, DataDirectoryOverrideAndBadIdentifier) {
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
    const fs::path chosen = dir / "chosen" / "deep";
    // A chosen folder is used exactly as given: the identifier is not added to it, and missing
    // parents are created.
    EXPECT_EQ(engine::dataDirectory("com.railrunner.game", chosen), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(errorLines(), 0);

    // An identifier that fails the check is replaced by the default one with a single error, so
    // the caller still gets a usable folder.
    EXPECT_EQ(engine::dataDirectory("../../escape"), dir / "xdg" / "com.railrunner.game");
    EXPECT_EQ(errorLines(), 1);
    EXPECT_FALSE(fs::exists(dir / "escape"));

    std::ofstream(dir / "file-not-dir") << "x";
    // One path lies beneath a regular file and the other is that file, so neither can become a
    // folder. This throws, unlike the bad identifier above, which has a fallback.
    for (const fs::path& bad : {dir / "file-not-dir" / "data", dir / "file-not-dir"})
        EXPECT_THROW(engine::dataDirectory("com.railrunner.game", bad), engine::DataFolderError) << bad;
}

}  // namespace
