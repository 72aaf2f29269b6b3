/*
 * Tests the advert request builder. Settings are collected through chained calls, Build turns them
 * into a request, and the getters and the one-line Describe text must give them back. The tests
 * also cover repeated values and a request with nothing set.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdRequest.h"

namespace engine::ads {
namespace {

using namespace std::chrono;

TEST(AdsRequest, BuilderKeepsEverySettingTheGameSends) {
    const AdRequest request = AdRequest::Builder()
                                  .AddTestDevice("SIMULATOR")
                                  .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
                                  .AddKeyword("game")
                                  .SetGender(Gender::Male)
                                  .SetBirthday(year{1985} / January / 1)
                                  .TagForChildDirectedTreatment(false)
                                  .AddExtra("color_bg", "9B30FF")
                                  .Build();

    EXPECT_EQ(request.TestDevices(), (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(request.Keywords(), std::vector<std::string>{"game"});
    EXPECT_EQ(request.GetGender(), Gender::Male);
    EXPECT_EQ(request.Birthday(), year{1985} / January / 1);
    // The result is optional, so this tells an explicit false from a value that was never set.
    EXPECT_EQ(request.ChildDirected(), false);
    EXPECT_EQ(request.Extras(), (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
    // Describe prints its parts in a fixed order joined by "; ", and writes the birthday with
    // two-digit month and day.
    EXPECT_EQ(request.Describe(),
              "testDevices=SIMULATOR,0123456789ABCDEF0123456789ABCDEF; keywords=game; gender=male; "
              "birthday=1985-01-01; childDirected=false; extras=color_bg:9B30FF");
}

// A repeated keyword is kept once. For a repeated extra the later value wins, so "9B30FF" replaces
// "000000" under the same key.
TEST(AdsRequest, RepeatedValuesDoNotPileUp) {
    const AdRequest request = AdRequest::Builder()
                                  .AddKeyword("game")
                                  .AddKeyword("game")
                                  .AddExtra("color_bg", "000000")
                                  .AddExtra("color_bg", "9B30FF")
                                  .AddExtra("max_ad_content_rating", "G")
                                  .Build();

    EXPECT_EQ(request.Keywords(), std::vector<std::string>{"game"});
    EXPECT_EQ(request.Extras(),
              (std::map<std::string, std::string>{{"color_bg", "9B30FF"}, {"max_ad_content_rating", "G"}}));
}

// Settings that were not given leave no trace in the description, not even an empty label.
TEST(AdsRequest, EmptyRequestDescribesNothing) {
    const AdRequest request = AdRequest::Builder().Build();
    EXPECT_EQ(request.Describe(), "");
    EXPECT_FALSE(request.ChildDirected().has_value());
    EXPECT_FALSE(request.Birthday().has_value());
}

}  // namespace
}  // namespace engine::ads
