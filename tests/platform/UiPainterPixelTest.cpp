/*
 * Draws interface elements through the platform frontend and reads the pictures back to check
 * where texts, images, buttons and adverts end up and how they look. Element rectangles are in
 * screen pixels counted from the lower left, while font sizes and corner radii are in canvas
 * units, two to a pixel at this window size. Most tests place elements, take a frame and probe
 * single pixels or search for the extent of a colour with find. The advert tests also send clicks
 * through SDL's queue, to check that adverts take the taps meant for them and leave the others to
 * the game.
 */
#include <algorithm>
#include <climits>

#include "PixelFixture.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/Network.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widgets.h"
#include "support/CaseName.h"

#include <SDL2/SDL.h>

namespace {

using support::PrintTo;

using engine::Color;
using engine::Rect;

// Strict enough to leave out the blended pixels at a letter's edge, so the extent found is that of
// the solid ink.
bool isYellow(const Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b < 0.35f; }
// The outline: black at three quarters over the light sky.
bool isDark(const Color& c) { return 0.3f * c.r + 0.6f * c.g + 0.1f * c.b < 0.35f; }
bool isGreen(const Color& c) { return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f; }

// The extent of the matching pixels, with right and top being the last match and not one past it.
// The starting values are inverted so that the first match sets all four sides; they mean nothing
// while count is 0, so count has to be checked first.
struct Box {
    int left = INT_MAX, bottom = INT_MAX, right = INT_MIN, top = INT_MIN, count = 0;
};

// Scans the whole picture, so a match far from the element under test widens the box too.
template <class Pred>
Box find(const PixelTest::Picture& p, Pred pred) {
    Box b;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (pred(p.at(x, y))) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.bottom = std::min(b.bottom, y);
                b.top = std::max(b.top, y);
                ++b.count;
            }
    return b;
}

struct Placement {
    engine::TextAnchor anchor;
    const char* name;
};

class TextLabel : public PixelTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(TextLabel, IsDrawnInsideItsRectAtItsAlignmentWithAnOutline) {
    // The same numbers serve as the element's rectangle and as the limits for pixels below: the
    // ink must lie within 40 to 400 across and 40 to 160 up.
    const Rect r{40, 40, 360, 120};
    auto* t = element("label", r)->AddComponent<engine::Text>();
    t->text = "RUN 42";
    t->fontSize = 60;  // 30 screen pixels on the 640×360 window
    t->color = {1, 1, 0, 1};
    t->alignment = GetParam().anchor;
    const Picture p = frame();

    const Box ink = find(p, isYellow);
    // Stops here if there is no ink, since the extent would then still hold its starting values.
    ASSERT_GT(ink.count, 60) << "the label was not drawn";
    EXPECT_GE(ink.left, r.x);
    EXPECT_LE(ink.right, r.x + r.width);
    EXPECT_GE(ink.bottom, r.y);
    EXPECT_LE(ink.top, r.y + r.height);
    // Relies on the anchors being numbered row by row from the upper left, three to a row:
    // MiddleCenter as 4 gives column 1 and row 1, LowerRight as 8 gives 2 and 2.
    const int column = static_cast<int>(GetParam().anchor) % 3, row = static_cast<int>(GetParam().anchor) / 3;
    const float middleX = (ink.left + ink.right) * 0.5f, middleY = (ink.bottom + ink.top) * 0.5f;
    if (column == 0) {
        EXPECT_LT(ink.left - r.x, 6);
    }
    if (column == 1) {
        EXPECT_NEAR(middleX, r.x + r.width / 2, 4);
    }
    if (column == 2) {
        EXPECT_LT(r.x + r.width - ink.right, 6);
    }
    // Capitals sit below the line's ascent and above its descent.
    if (row == 0) {
        EXPECT_LT(r.y + r.height - ink.top, 12);
    }
    if (row == 1) {
        EXPECT_NEAR(middleY, r.y + r.height / 2, 6);
    }
    if (row == 2) {
        EXPECT_LT(ink.bottom - r.y, 12);
    }
    // Black at three quarters leaves at most a quarter of what is behind it, 0.25 even over white
    // and so under the limit of 0.35. The yellow letters weigh about 0.9 and are not mistaken for
    // outline.
    const Box outline = find(p, isDark);
    EXPECT_GT(outline.count, ink.count / 4) << "no outline round the letters";
    // As the search covered the whole picture, these two limits also fail if something dark is
    // drawn to the left or right of the label.
    EXPECT_GE(outline.left, ink.left - 4);
    EXPECT_LE(outline.right, ink.right + 4);
}

INSTANTIATE_TEST_SUITE_P(Platform, TextLabel,
                         ::testing::Values(Placement{engine::TextAnchor::UpperLeft, "UpperLeft"},
                                           Placement{engine::TextAnchor::MiddleCenter, "MiddleCenter"},
                                           Placement{engine::TextAnchor::LowerRight, "LowerRight"}),
                         [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

using InterfacePixels = PixelTest;

TEST_F(InterfacePixels, ScrollViewClipsItsContentToItsRect) {
    engine::GameObject* view = element("scroll", {100, 100, 200, 100});
    view->AddComponent<engine::ScrollView>();
    element("content", {0, 0, 640, 360}, view)->AddComponent<engine::Image>()->color = {0, 1, 0, 1};
    const Picture p = frame();
    EXPECT_TRUE(isGreen(p.at(200, 150))) << p.at(200, 150);
    // Left, right, above and below, each point 50 pixels outside the view's edge.
    for (auto [x, y] : {std::pair{50, 150}, std::pair{350, 150}, std::pair{200, 250}, std::pair{200, 50}})
        EXPECT_FALSE(isGreen(p.at(x, y))) << x << "," << y << " " << p.at(x, y);
}

TEST_F(InterfacePixels, DownloadedPictureShowsUprightAndIsUploadedOnce) {
    // Rows top first: red, green over blue, white.
    auto texture = std::make_shared<engine::Texture>(
        2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    element("picture", {200, 100, 200, 200})->AddComponent<engine::Image>()->sprite = engine::Sprite::Create(texture);
    // Counted before the picture is first drawn, since the painter may already hold textures. The
    // two frames that follow may add one between them, so the second has to reuse what the first
    // uploaded.
    const std::size_t before = frontend->painter().cachedTextures();
    frame();
    const Picture p = frame();
    EXPECT_EQ(frontend->painter().cachedTextures(), before + 1);
    // The probes are the middles of the four quarters, which are also the middles of the four
    // texels, where blending between neighbours does not change the colour.
    EXPECT_TRUE(closeTo(p.at(250, 250), {1, 0, 0, 1})) << p.at(250, 250);
    EXPECT_TRUE(closeTo(p.at(350, 250), {0, 1, 0, 1})) << p.at(350, 250);
    EXPECT_TRUE(closeTo(p.at(250, 150), {0, 0, 1, 1})) << p.at(250, 150);
    EXPECT_TRUE(closeTo(p.at(350, 150), {1, 1, 1, 1})) << p.at(350, 150);
}

TEST_F(InterfacePixels, PictureTurnedAQuarterAnticlockwiseShowsTurned) {
    // Rows top first: red, green over blue, white; turned a quarter anticlockwise, green goes to
    // the top left, red to the bottom left, white to the top right.
    auto texture = std::make_shared<engine::Texture>(
        2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    engine::GameObject* picture = element("picture", {200, 100, 200, 200});
    picture->AddComponent<engine::Image>()->sprite = engine::Sprite::Create(texture);
    // A positive angle about z turns anticlockwise. The rectangle is square and turns about its
    // middle, so it covers the same pixels as before and the same four probes can be used.
    picture->transform().setLocalEulerAngles({0, 0, 90});
    const Picture p = frame();
    EXPECT_TRUE(closeTo(p.at(250, 250), {0, 1, 0, 1})) << p.at(250, 250);
    EXPECT_TRUE(closeTo(p.at(350, 250), {1, 1, 1, 1})) << p.at(350, 250);
    EXPECT_TRUE(closeTo(p.at(250, 150), {1, 0, 0, 1})) << p.at(250, 150);
    EXPECT_TRUE(closeTo(p.at(350, 150), {0, 0, 1, 1})) << p.at(350, 150);
}

TEST_F(InterfacePixels, OverlappingFillsPicturesAndTextKeepTheirOrder) {
    // Each kind of quad has its own draw; where kinds overlap, the later one must still win.
    element("red fill", {100, 200, 200, 100})->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
    // A single white texel tinted green looks like a plain fill but goes through the drawing of
    // pictures, which is the kind that has to be sorted in between the two fills.
    auto white = std::make_shared<engine::Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    auto* picture = element("green picture", {200, 200, 200, 100})->AddComponent<engine::Image>();
    picture->sprite = engine::Sprite::Create(white);
    picture->color = {0, 1, 0, 1};
    element("blue fill over the picture", {300, 200, 200, 100})->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
    auto* label = element("label", {100, 40, 300, 100})->AddComponent<engine::Text>();
    label->text = "MMMMMM";
    label->fontSize = 120;
    label->color = {1, 1, 0, 1};
    // Covers exactly the label's rectangle and is opaque, so yellow left anywhere means that the
    // text was drawn after it.
    element("dark fill over the label", {100, 40, 300, 100})->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 1};
    const Picture p = frame();
    // The three elements overlap by 100 pixels. At x 150 red is alone, at 250 the picture lies
    // over red, and at 350 blue lies over the picture.
    EXPECT_TRUE(closeTo(p.at(150, 250), {1, 0, 0, 1})) << p.at(150, 250);
    EXPECT_TRUE(closeTo(p.at(250, 250), {0, 1, 0, 1})) << p.at(250, 250);
    EXPECT_TRUE(closeTo(p.at(350, 250), {0, 0, 1, 1})) << p.at(350, 250);
    const Box ink = find(p, isYellow);
    EXPECT_EQ(ink.count, 0) << "the label shows through the fill over it";
}

TEST_F(InterfacePixels, TextLooksTheSameWhenTheGlyphAtlasGrowsUnderIt) {
    const Rect r{20, 220, 400, 120};
    auto* label = element("label", r)->AddComponent<engine::Text>();
    label->text = "RUN 42";
    label->fontSize = 60;
    label->color = {1, 1, 0, 1};
    label->outline = true;
    // Copies just the label's rectangle, so the crowd of letters, which is given the area below y
    // 200, does not enter the comparison.
    const auto labelPixels = [&r](const Picture& p) {
        std::vector<engine::Color> pixels;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) pixels.push_back(p.at(x, y));
        return pixels;
    };
    const auto same = [](const std::vector<engine::Color>& a, const std::vector<engine::Color>& b) {
        // With both ends given, std::equal also reports ranges of different length as unequal. The
        // colours must match exactly, so a glyph sampled slightly off its place is noticed.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Color& x, const Color& y) {
            return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
        });
    };
    const platform::FontAtlas& atlas = frontend->painter().font();
    const auto before = labelPixels(frame());
    // The test needs an atlas that has not grown yet; otherwise the growth would not fall in the
    // frame examined below.
    ASSERT_EQ(atlas.height(), platform::FontAtlas::kFirstHeight);

    // Drawn after the label in the same frame, some 350 letters new to the atlas, more than its
    // first height holds: it grows while the label's glyphs wait to be drawn.
    std::string letters;
    int count = 0;
    const auto append = [&](std::uint32_t first, std::uint32_t last) {
        for (std::uint32_t cp = first; cp <= last; ++cp) {
            if (cp == 0x3A2) continue;  // no Greek letter there
            // Writes the code point as two bytes of UTF-8, which is right for 0x80 to 0x7FF and so
            // for the ranges used here. For example, 0x391 becomes 0xCE 0x91.
            letters += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
            // A space after every 40 letters gives the text places to wrap; without them it would
            // be a single word of 344 letters.
            if (++count % 40 == 0) letters += ' ';
        }
    };
    append(0xC0, 0xFF);
    append(0x100, 0x17F);
    append(0x391, 0x3C9);
    append(0x400, 0x45F);
    engine::GameObject* crowd = element("many letters", {0, 0, 640, 200});
    auto* many = crowd->AddComponent<engine::Text>();
    many->text = letters;
    many->fontSize = 12;
    many->alignment = engine::TextAnchor::LowerLeft;
    // The label is queued first and the atlas grows when the crowd's letters are added, so glyph
    // positions worked out before the growth must still lead to the right texels.
    const auto during = labelPixels(frame());
    EXPECT_EQ(atlas.height(), platform::FontAtlas::kMostHeight) << "the atlas did not grow";
    // With the crowd hidden, the label is drawn by itself from the atlas that has grown.
    crowd->SetActive(false);
    const auto after = labelPixels(frame());

    // Three blank rectangles would be equal too, so the label has to be seen in the first picture.
    EXPECT_TRUE(std::any_of(before.begin(), before.end(), isYellow)) << "the label was not drawn";
    EXPECT_TRUE(same(before, during)) << "the label changed in the frame the atlas grew";
    EXPECT_TRUE(same(before, after)) << "the label changed once its glyphs moved";
}

TEST_F(InterfacePixels, TextOfThousandsOfGlyphsIsDrawnToItsLastGlyph) {
    // One draw of the glyphs of both texts: the label's come after the first two thousand.
    std::string crowd;
    // 25 lines of 80 letters make 2000 glyphs, and the label is added after them so that its two
    // digits come last.
    for (int line = 0; line < 25; ++line) {
        crowd.append(80, 'M');
        crowd += '\n';
    }
    auto* many = element("crowd", {0, 100, 640, 260})->AddComponent<engine::Text>();
    many->text = crowd;
    many->fontSize = 8;
    many->outline = false;
    many->alignment = engine::TextAnchor::UpperLeft;
    const Rect r{400, 10, 200, 60};
    auto* label = element("label", r)->AddComponent<engine::Text>();
    label->text = "42";
    label->fontSize = 60;
    label->color = {1, 1, 0, 1};
    const Picture p = frame();
    const Box ink = find(p, isYellow);
    EXPECT_GT(ink.count, 60) << "the glyphs past the first thousands were not drawn";
    // The crowd's area starts at y 100, so yellow found between 10 and 70 belongs to the label.
    EXPECT_GE(ink.bottom, r.y);
    EXPECT_LE(ink.top, r.y + r.height);
}

TEST_F(InterfacePixels, ButtonsSlidersAndRoundedPanelsLookTheirState) {
    engine::GameObject* up = element("up", {20, 260, 80, 80});
    up->AddComponent<engine::Image>();
    // This button has the same tint as the other but is not pressed, so it has to stay white; a
    // tint applied regardless of the state would show here.
    up->AddComponent<engine::Button>()->pressedTint = {0.5f, 0.5f, 0.5f, 1};
    engine::GameObject* down = element("down", {120, 260, 80, 80});
    down->AddComponent<engine::Image>();
    auto* pressed = down->AddComponent<engine::Button>();
    pressed->pressedTint = {0.5f, 0.5f, 0.5f, 1};
    pressed->press();
    auto* slider = element("bar", {100, 50, 400, 20})->AddComponent<engine::Slider>();
    // A quarter of a bar 400 pixels wide that begins at x 100 ends at 200, so of the two probes
    // 160 lies in the fill and 340 beyond it.
    slider->value = 25;
    slider->maxValue = 100;
    slider->fillColor = {0, 1, 0, 1};
    auto* panel = element("panel", {400, 200, 200, 100})->AddComponent<engine::Image>();
    panel->color = {0, 1, 0, 1};
    panel->cornerRadius = 40;  // 20 screen pixels

    const Picture p = frame();
    EXPECT_TRUE(closeTo(p.at(60, 300), {1, 1, 1, 1})) << p.at(60, 300);
    EXPECT_TRUE(closeTo(p.at(160, 300), {0.5f, 0.5f, 0.5f, 1}, 3 / 255.0f)) << p.at(160, 300);
    EXPECT_TRUE(isGreen(p.at(160, 60))) << "a quarter full: " << p.at(160, 60);
    EXPECT_FALSE(isGreen(p.at(340, 60))) << p.at(340, 60);
    EXPECT_TRUE(isGreen(p.at(500, 250)));
    // The corner's arc has its middle at (420, 220) and a radius of 20. The point (402, 202) is
    // about 25 from that middle and so outside, while (420, 210) is 10 from it and inside.
    EXPECT_FALSE(isGreen(p.at(402, 202))) << "the corner is rounded off: " << p.at(402, 202);
    EXPECT_TRUE(isGreen(p.at(420, 210))) << p.at(420, 210);
}

class AdvertPixels : public PixelTest {
protected:
    // The advert network is static and outlives a test, so it is reset before it is set up. With
    // no loading delay, a request is answered by the next pump, even one of zero seconds.
    void SetUp() override {
        PixelTest::SetUp();
        engine::ads::Network::reset();
        engine::ads::MobileAds::Initialize("ca-app-test");
        engine::ads::NetworkSettings settings;
        settings.loadDelaySeconds = 0;
        engine::ads::Network::setSettings(settings);
    }
    // Resets again on the way out, so that adverts and call counts do not reach the tests that
    // follow.
    void TearDown() override {
        engine::ads::Network::reset();
        PixelTest::TearDown();
    }
    // A left click at a screen pixel, through SDL's event queue as the mouse sends it.
    void click(const engine::Vector2& p) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(p.x);
            // SDL counts rows from the top while the tests count from the bottom: a click at
            // height 16 is sent as row 344.
            e.button.y = static_cast<int>(360 - p.y);
            SDL_PushEvent(&e);
        }
        // Press and release are handled in the same pump, which is why a test can see the button
        // go down and up at once.
        frontend->pumpEvents(*world);
    }
};

TEST_F(AdvertPixels, BannerSitsAtItsEdgeAndTakesItsTapFromTheGame) {
    engine::ads::BannerView banner("banner-unit", engine::ads::AdSize::SmartBanner, engine::ads::AdPosition::Bottom);
    banner.LoadAd(engine::ads::AdRequest::Builder().Build());
    // Delivers the advert requested above; the banner has to be loaded before it is checked and
    // drawn.
    engine::ads::Network::pump(0);
    ASSERT_TRUE(banner.IsVisible());
    const Picture p = frame();
    // A full-width banner is 32 points high on a 360-point screen.
    EXPECT_TRUE(closeTo(p.at(630, 4), {0.97f, 0.97f, 0.95f, 1}, 4 / 255.0f)) << p.at(630, 4);
    EXPECT_FALSE(closeTo(p.at(630, 40), {0.97f, 0.97f, 0.95f, 1}, 4 / 255.0f)) << p.at(630, 40);

    click({600, 16});
    EXPECT_FALSE(engine::Input::GetMouseButtonDown() || engine::Input::GetMouseButtonUp()) << "the game saw the tap";
    EXPECT_EQ(engine::ads::Network::countCalls("Banner.Click"), 1u);
    // This click is well above the banner. The game must see it and the count must stay at 1,
    // which shows that a banner takes just the taps that land on it.
    click({600, 200});
    EXPECT_TRUE(engine::Input::GetMouseButtonDown() && engine::Input::GetMouseButtonUp());
    EXPECT_EQ(engine::ads::Network::countCalls("Banner.Click"), 1u);
}

TEST_F(AdvertPixels, InterstitialCoversTheGameUntilItsCloseButtonIsTapped) {
    // The red box stands at the centre pixel, so that pixel tells whether the game is covered and,
    // after closing, whether it is back.
    shape("box", engine::MeshShape::Box, {0, 1, 0}, {1, 1, 1}, {1, 0, 0, 1});
    engine::ads::InterstitialAd advert("interstitial-unit");
    advert.LoadAd(engine::ads::AdRequest::Builder().Build());
    engine::ads::Network::pump(0);
    advert.Show();
    ASSERT_TRUE(engine::ads::Network::shownInterstitial());
    const Color covered = frame().at(320, 180);
    EXPECT_GT(covered.b, covered.r) << "the red box shows through: " << covered;

    // The position comes from the layout in use rather than from fixed numbers, so the test
    // follows the advert if its card or close button is moved.
    click(frontend->adverts().layout().card.center());
    EXPECT_FALSE(engine::Input::GetMouseButtonDown());
    EXPECT_EQ(engine::ads::Network::countCalls("Interstitial.Click"), 1u);
    EXPECT_TRUE(engine::ads::Network::shownInterstitial()) << "a tap on the advert opens the advertiser, not close";
    click(frontend->adverts().layout().close.center());
    EXPECT_FALSE(engine::ads::Network::shownInterstitial());
    // A new frame is needed, since closing the advert changes the state at once but not the
    // picture already taken.
    const Color uncovered = frame().at(320, 180);
    EXPECT_GT(uncovered.r, 0.6f) << uncovered;
}

}  // namespace
