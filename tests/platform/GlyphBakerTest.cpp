#include <gtest/gtest.h>

#include <string>

#include "platform/GlyphBaker.h"

namespace {

using platform::FontFace;
using platform::GlyphBaker;

// What the threads rasterised ahead is what the atlas would have rasterised itself, for the
// character and the weight asked for, and each glyph is handed out once.
TEST(GlyphBaker, HandsOutEachGlyphOnceAsTheFaceRasterisesIt) {
    GlyphBaker baker(FontFace::kRegularPath, FontFace::kBoldPath, 3);
    baker.finish();
    std::string error;
    const auto regular = baker.face(false, error);
    const auto bold = baker.face(true, error);
    ASSERT_TRUE(regular && bold) << error;
    for (std::uint32_t c = GlyphBaker::kFirst; c <= GlyphBaker::kLast; ++c) {
        for (const bool heavy : {false, true}) {
            const auto baked = baker.take(c, heavy);
            ASSERT_TRUE(baked) << "character " << c << (heavy ? " bold" : "");
            EXPECT_EQ(*baked, (heavy ? bold : regular)->rasterise(c)) << "character " << c << (heavy ? " bold" : "");
            EXPECT_FALSE(baker.take(c, heavy)) << "character " << c << " handed out twice";
        }
    }
    // Beyond printable ASCII the atlas rasterises what a text needs.
    for (const std::uint32_t c : {0x1Fu, 0x7Fu, 0xE9u, 0x2605u}) EXPECT_FALSE(baker.take(c, false)) << c;
}

TEST(GlyphBaker, AFontFileMissingIsNamedAndNothingIsBaked) {
    GlyphBaker baker("/nonexistent/DejaVuSans.ttf", FontFace::kBoldPath, 2);
    baker.finish();
    std::string error;
    EXPECT_FALSE(baker.face(false, error));
    EXPECT_NE(error.find("font not found: /nonexistent/DejaVuSans.ttf"), std::string::npos) << error;
    EXPECT_FALSE(baker.take('A', false));
    EXPECT_FALSE(baker.take('A', true));
}

}  // namespace
