/*
 * Measures the two consent dialogs as they are laid out on the screen and checks the state in
 * which the adverts scene starts. The layout test sets a window size, builds the scene, opens one
 * dialog at a time and compares the screen rectangles of the panel's children with the panel and
 * with each other. It also asks the event system which button lies at a point, so a button that is
 * drawn but covered fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsGame.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

using engine::Rect;

// Each edge may stick out by half a pixel, which absorbs rounding from scaling: in a 720-wide
// outer rectangle a right edge at 720.4 passes and one at 721 fails.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// Both sides of the shared area must exceed half a pixel, so neighbours that merely touch, or
// share a strip 0.3 wide and 40 high, do not count.
bool overlap(const Rect& a, const Rect& b) {
    const Rect both = a.intersect(b);
    return both.width > 0.5f && both.height > 0.5f;
}

// The pair is the window's width and height in pixels.
class AdsSceneLayout : public AdsGame, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Both dialogs, open, on a phone held upright and on a landscape window: every element on the
// screen and inside its panel, nothing on the panel covering anything else, text large enough
// to read and buttons large enough for a finger, each reachable where it is drawn.
TEST_P(AdsSceneLayout, DialogsAreReadableAndEveryButtonCanBePressed) {
    // The size is set before the scene is built and the scale factor read, as the pixel
    // measurements below depend on it.
    engine::Screen::width = GetParam().first;
    engine::Screen::height = GetParam().second;
    buildAdsScene();
    const float k = engine::Canvas::scaleFactor();
    const Rect screen{0, 0, static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
    for (const char* name : {"GdprMng", "GdprAsk"}) {
        SCOPED_TRACE(name);
        engine::GameObject* dialog = object(name);
        ASSERT_NE(dialog, nullptr);
        // Dialogs start hidden, and a button has to be active to be found by the event system.
        dialog->SetActive(true);
        EXPECT_EQ(dialog->GetComponent<engine::UIRect>()->screenRect().width, screen.width);
        engine::GameObject* panel = dialog->FindChild("Panel");
        ASSERT_NE(panel, nullptr);
        const Rect panelRect = panel->GetComponent<engine::UIRect>()->screenRect();
        EXPECT_TRUE(inside(panelRect, screen));

        std::vector<engine::GameObject*> parts;
        for (engine::Transform* child : panel->transform().children()) parts.push_back(&child->gameObject());
        // Keeps the loops below from passing on an empty or nearly empty panel.
        ASSERT_GE(parts.size(), 5u);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(parts[i]->name);
            const Rect r = parts[i]->GetComponent<engine::UIRect>()->screenRect();
            EXPECT_TRUE(inside(r, panelRect));
            // Starting at i + 1 compares each pair once: five parts give ten comparisons.
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(r, parts[j]->GetComponent<engine::UIRect>()->screenRect())) << parts[j]->name;
            std::vector<engine::Text*> texts;
            parts[i]->GetComponentsInChildren(texts);
            // Font sizes are in canvas units, so they are scaled to pixels first: at a factor of
            // 0.5 a text needs size 28 to reach 14 pixels.
            for (const engine::Text* t : texts) EXPECT_GE(t->fontSize * k, 14.0f);
            if (auto* button = parts[i]->GetComponent<engine::Button>()) {
                EXPECT_GE(r.height, 40.0f);
                EXPECT_GE(r.width, 40.0f);
                EXPECT_EQ(engine::EventSystem::get().buttonAt(r.center()), button);
            }
        }
        // Closed again so that it cannot cover the next dialog's buttons.
        dialog->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, AdsSceneLayout, ::testing::Values(std::pair{720, 1280}, std::pair{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(AdsGame, DialogsStartHiddenAndTheManagerStaysWithItsScene) {
    buildAdsScene();
    EXPECT_FALSE(object("GdprMng")->activeSelf());
    EXPECT_FALSE(object("GdprAsk")->activeSelf());
    ASSERT_TRUE(AdsMNGR::Instance);
    EXPECT_EQ(&AdsMNGR::Instance->gameObject(), object("AdsMNGR"));
    EXPECT_EQ(AdsMNGR::Instance->fileUrl, server.url("/ads/") + std::string(kAppId) + ".txt");
    // The consent dialog shades the whole screen, so nothing behind it can be tapped.
    object("GdprMng")->SetActive(true);
    EXPECT_EQ(engine::EventSystem::get().buttonAt({5, 5}), nullptr);
}

}  // namespace
