#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OffscreenFrontend.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "support/CaseName.h"
#include "ui/FlowFixture.h"

namespace {

using support::PrintTo;

std::string pathOf(const engine::GameObject& go) {
    std::string path = go.name;
    for (const engine::Transform* p = go.transform().parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
    return path;
}

struct Shape {
    std::string name;
    int width, height;
};

// Every text of every screen and panel, measured by the painter that draws it, within the box
// the scene gives it: no line wider than the box, and a text that wraps still inside it. The
// balances show six digits, the most a player is likely to reach.
class TextsFit : public FlowFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        std::string why;
        frontend = testing_support::offscreenFrontend(why);
        if (!frontend) GTEST_SKIP() << "no GL context could be made at all: " << why;
    }
    platform::DesktopFrontend* frontend = nullptr;
};

TEST_P(TextsFit, InTheirBoxes) {
    engine::Store().SetInt("hd", 1);
    toMenu();
    save().savecoin(999999 - save().Getcoin());
    setKeys(99999);
    save().savevan(999 - save().getvan());
    ui().awakemainmenu();
    engine::Screen::width = GetParam().width;
    engine::Screen::height = GetParam().height;
    const float scale = engine::Canvas::scaleFactor();
    int measured = 0;
    auto measureAll = [&](const char* when) {
        for (const auto& object : world->objects()) {
            const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
            const auto* rect = object ? object->GetComponent<engine::UIRect>() : nullptr;
            if (!text || !rect || text->text.empty()) continue;
            const engine::Rect box = rect->screenRect();
            const auto block = frontend->painter().measure(text->text, box.width, platform::UiPainter::styleOf(*text, scale));
            ++measured;
            const std::string what = pathOf(*object) + " \"" + text->text + "\" " + when;
            EXPECT_LE(block.width, box.width + 0.5f) << what << " is too wide: " << block.width << " in " << box.width;
            if (block.lines > 1) {
                EXPECT_LE(block.height, box.height + 0.5f) << what << " wraps out of its box: " << block.height << " in " << box.height;
            }
        }
    };
    measureAll("with the sound on");
    // The sound switch's caption changes with it.
    ui().changesound();
    measureAll("with the sound off");
    EXPECT_GT(measured, 100);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextsFit,
                         ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"Portrait", 720, 1280}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
