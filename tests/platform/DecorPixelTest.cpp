/*
 * Takes pictures of the game window before and after one render setting changes and counts the
 * sampled pixels that differ. The sky test compares a single row of pixels, the font test compares
 * two halves of the screen. Settings changed here are static, and the fixture puts them back after
 * the test.
 */
#include <memory>
#include <vector>

#include "PixelFixture.h"
#include "engine/render/Font.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::Color;

// Sums the three channel gaps and ignores alpha, so the result runs from 0 to 3: black against
// white gives 3.
float difference(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

using DecorPixels = PixelTest;

// A row of sky a little above the horizon, where the clouds drift.
std::vector<Color> cloudRow(const PixelTest::Picture& p) {
    std::vector<Color> row;
    // Every fourth pixel of row 215: a picture 640 wide gives 160 samples.
    for (int x = 0; x < p.width(); x += 4) row.push_back(p.at(x, 215));
    return row;
}

// Walks by the length of a, so b needs at least as many samples; rows from one window have equal
// length.
int changed(const std::vector<Color>& a, const std::vector<Color>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += difference(a[i], b[i]) > 0.1f ? 1 : 0;
    return n;
}

TEST_F(DecorPixels, TheSkysRotationTurnsItsCloudsAndAWholeTurnBringsThemBack) {
    const std::vector<Color> bare = cloudRow(frame());
    auto sky = std::make_shared<engine::Material>("sky");
    engine::RenderSettings::skybox = sky;
    // The settings share this material, so later SetFloat calls reach the next frame without
    // assigning the skybox again.
    sky->SetFloat("_Rotation", 0);
    const std::vector<Color> start = cloudRow(frame());
    EXPECT_GT(changed(bare, start), 10) << "no clouds in the band";
    sky->SetFloat("_Rotation", 25);
    EXPECT_GT(changed(start, cloudRow(frame())), 10) << "the clouds did not move";
    sky->SetFloat("_Rotation", 360);
    EXPECT_EQ(changed(start, cloudRow(frame())), 0);
}

// Glyphs drawn much larger than the atlas holds them, so the filter shows at their edges.
TEST_F(DecorPixels, AFontSetToNearestTexelsDrawsOnlyItsOwnTextsBlocky) {
    auto text = [&](const char* name, float x, bool bold) {
        auto* t = element(name, {x, 60, 300, 260})->AddComponent<engine::Text>();
        t->text = "O";
        t->fontSize = 480;  // 240 screen pixels: five times the atlas's glyphs
        t->bold = bold;
        t->outline = false;
    };
    text("regular", 0, false);
    text("bold", 320, true);
    const Picture smooth = frame();
    engine::Font::regular().mainTexture.filterMode = engine::FilterMode::Point;
    const Picture blocky = frame();
    // The regular letter covers x 0 to 299 and the bold one 320 to 619, so splitting at 320 tells
    // which font changed.
    int regularChanged = 0, boldChanged = 0;
    for (int y = 60; y < 320; ++y)
        for (int x = 0; x < 640; ++x)
            if (difference(smooth.at(x, y), blocky.at(x, y)) > 0.2f) ++(x < 320 ? regularChanged : boldChanged);
    EXPECT_GT(regularChanged, 100);
    EXPECT_EQ(boldChanged, 0);
}

}  // namespace
