#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIRect.h"
#include "shop/ShopFixture.h"
#include "support/CaseName.h"

namespace {

using support::PrintTo;

// The screen rectangle round every shown shape under `node`, in pixels (origin bottom-left).
struct Bounds {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    bool overlaps(const engine::Rect& r) const {
        return left < r.x + r.width && right > r.x && bottom < r.y + r.height && top > r.y;
    }
};

void addShapes(Bounds& b, const engine::Camera& camera, const engine::Transform& node) {
    if (!node.gameObject().activeInHierarchy()) return;
    if (node.gameObject().GetComponent<engine::MeshRenderer>()) {
        // Every shape is a unit shape scaled and placed by its transform: its unit cube bounds it.
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const engine::Vector3 p = camera.WorldToScreenPoint(node.TransformPoint({x, y, z}));
                    b = {std::min(b.left, p.x), std::min(b.bottom, p.y), std::max(b.right, p.x), std::max(b.top, p.y)};
                }
    }
    for (const engine::Transform* child : node.children()) addShapes(b, camera, *child);
}

struct Shape {
    const char* name;
    int width, height;
};

class ShopScreen : public ShopFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        engine::Screen::width = GetParam().width;
        engine::Screen::height = GetParam().height;
    }
    engine::Rect rectOf(const char* path) {
        engine::GameObject* go = shop().panel->FindChild(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<engine::UIRect>()->screenRect() : engine::Rect{};
    }
};

// Every character and board stands whole on the stage: under the top bar, over the list of
// tiles, clear of the buy button and inside the screen, also while a board turns on its stand.
TEST_P(ShopScreen, EveryItemOnTheStageStandsClearOfTheBarsAndTheButton) {
    openShop();
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Rect bar = rectOf("TopBar"), tray = rectOf("Tray"), buy = rectOf("ClicBuyvan");
    const auto width = static_cast<float>(engine::Screen::width);
    engine::GameObject& pedestal = shop().characterselecshow->transform().parent()->gameObject();
    const std::vector<std::pair<const char*, bool>> items{{"nvchinh", true}, {"nvgirl", true},   {"nvgau", true},
                                                          {"santa", true},   {"vanchinh", false}, {"vantron", false},
                                                          {"vancamap", false}};
    for (const auto& [key, character] : items) {
        SCOPED_TRACE(key);
        centre(key, character);
        Bounds b;
        // A board turns a full turn within four seconds.
        for (int frame = 0; frame < 240; frame += 8) {
            frames(8);
            addShapes(b, *camera, pedestal.transform());
        }
        EXPECT_LE(b.top, bar.y) << "the top bar covers the top of the model";
        EXPECT_GE(b.bottom, tray.y + tray.height) << "the list covers the foot of the stand";
        EXPECT_FALSE(b.overlaps(buy)) << "the buy button covers the model";
        EXPECT_GE(b.left, 0);
        EXPECT_LE(b.right, width);
    }
}

struct TileCase {
    const char* name;
    bool character;
    const char* first;   // owned and in use on a fresh save
    const char* bought;  // bought in the test
    int price;
};

class ShopTiles : public ShopFixture, public ::testing::WithParamInterface<TileCase> {
protected:
    // What the line under a tile's name reads: its price, or what stands in its place.
    std::string tileLine(const char* key) {
        engine::GameObject* tile = (GetParam().character ? shop().panebuycharacter : shop().panebuyvan)->FindChild(key);
        EXPECT_NE(tile, nullptr) << key;
        if (!tile) return "";
        engine::GameObject* price = tile->FindChild("Price");
        engine::GameObject* owned = tile->FindChild("Owned");
        std::string line;
        if (price->activeInHierarchy()) line += price->FindChild("Value")->GetComponent<engine::Text>()->text;
        if (owned->activeInHierarchy()) line += owned->GetComponent<engine::Text>()->text;
        return line;
    }
};

// A tile shows the price only of what is for sale; what is bought reads "OWNED", and the one
// in use "SELECTED", as soon as the button buys or selects it.
TEST_P(ShopTiles, OwnedItemsShowNoPriceAndTheOneInUseReadsSelected) {
    const TileCase& c = GetParam();
    openShop();
    centre(c.first, c.character);
    EXPECT_EQ(tileLine(c.first), "SELECTED");
    EXPECT_EQ(tileLine(c.bought), std::to_string(c.price));

    setCoins(c.price);
    centre(c.bought, c.character);
    press("ClicBuyvan");
    frames(1);
    EXPECT_EQ(tileLine(c.bought), "SELECTED");
    EXPECT_EQ(tileLine(c.first), "OWNED");

    centre(c.first, c.character);
    ASSERT_EQ(label(), "SELECT");
    press("ClicBuyvan");
    frames(1);
    EXPECT_EQ(tileLine(c.first), "SELECTED");
    EXPECT_EQ(tileLine(c.bought), "OWNED");
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopTiles,
                         ::testing::Values(TileCase{"Characters", true, "nvgirl", "santa", 1},
                                           TileCase{"Boards", false, "vanchinh", "vantron", 47000}),
                         support::CaseNamed{});

struct TabCase {
    const char* name;
    const char* open;  // the menu's button that opens the shop
    const char* panel;  // the shop's panel, whose top bar holds the tabs
    const char* first; // the tab open when the shop opens
    std::vector<const char*> presses;  // tab buttons, by object and operation alike
};

class ShopTabs : public ShopFixture, public ::testing::WithParamInterface<TabCase> {
protected:
    // The tabs of the bar that look selected: underlined, and in colours no other tab has.
    std::vector<std::string> selectedTabs(engine::GameObject& bar) {
        std::vector<engine::GameObject*> tabs;
        for (engine::Transform* child : bar.transform().children())
            if (child->gameObject().FindChild("Underline")) tabs.push_back(&child->gameObject());
        EXPECT_GE(tabs.size(), 2u);
        std::vector<std::string> selected;
        for (engine::GameObject* tab : tabs) {
            if (!tab->FindChild("Underline")->activeInHierarchy()) continue;
            selected.push_back(tab->name);
            const engine::Color face = tab->FindChild("Face")->GetComponent<engine::Image>()->color;
            for (engine::GameObject* other : tabs) {
                if (other != tab) {
                    EXPECT_NE(other->FindChild("Face")->GetComponent<engine::Image>()->color, face) << other->name;
                }
            }
        }
        return selected;
    }
};

// Exactly the tab whose page is open looks selected: when the shop opens and after every press,
// also a press on the tab already open.
TEST_P(ShopTabs, OnlyTheOpenTabLooksSelected) {
    const TabCase& c = GetParam();
    toMenu();
    press(c.open);
    frames(1);
    engine::GameObject* panel = engine::GameObject::Find(c.panel);
    ASSERT_NE(panel, nullptr);
    engine::GameObject* bar = panel->FindChild("TopBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(selectedTabs(*bar), std::vector<std::string>{c.first});
    for (const char* tab : c.presses) {
        SCOPED_TRACE(tab);
        press(tab);
        frames(1);
        EXPECT_EQ(selectedTabs(*bar), std::vector<std::string>{tab});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shops, ShopTabs,
    ::testing::Values(TabCase{"CharactersAndBoards", "openshop", "Canvatbuyshop", "BTNbuyCharacter",
                              {"BTNbuyvan", "BTNbuyvan", "BTNbuyCharacter", "BTNbuyvan"}},
                      TabCase{"UpgradesAndFreeCoins", "onpenshop", "shoppanel", "TabUpgrades",
                              {"TabFreeCoins", "TabFreeCoins", "TabUpgrades", "TabFreeCoins"}}),
    support::CaseNamed{});

INSTANTIATE_TEST_SUITE_P(Screens, ShopScreen,
                         ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"Portrait", 720, 1280}),
                         support::CaseNamed{});

}  // namespace
