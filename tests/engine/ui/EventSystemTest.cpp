/*
 * Drives UI buttons, covers, anchors and scroll views with simulated pointer input and checks
 * which callbacks run. Tests build objects, queue taps or gestures on the static Input, and step
 * the world with frames(), after which onClick callbacks have appended names to the fixture's
 * clicks list. Screen and Input are shared by the whole process, so the fixture resets both before
 * each test. Buttons are also pressed by name through EventSystem::click, with no pointer
 * involved.
 */
#include <string>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class EventSystemTest : public WorldFixture {
protected:
    EventSystemTest() {
        Screen::width = 1280;
        Screen::height = 720;
        Input::reset();
    }
    // The lambda keeps the name pointer itself, so callers must pass a string that outlives the
    // button, as the literals here do. Giving operation and object name different values lets a
    // test tell which of the two a lookup matched.
    Button* button(const char* name, const char* op, Vector2 pos, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<UIRect>()->place({0, 0}, pos, {100, 50});
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->operation = op;
        b->onClick = [this, name] { clicks.push_back(name); };
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, PressAndReleaseOverAButtonClicksItOnce) {
    button("playbtn", "play", {100, 100});
    // The button spans 100 to 200 across and 100 to 150 in height, so (150, 125) is its centre.
    Input::queueTap({150, 125});
    frames(3);
    EXPECT_EQ(clicks, std::vector<std::string>{"playbtn"});
}

TEST_F(EventSystemTest, TopmostElementTakesThePressAndCoversWhatIsBelow) {
    button("under", "under", {100, 100});
    GameObject* cover = GameObject::Create("cover");
    // Stretched over its parent area, the cover lies under the tap point too. It has an Image but
    // no Button, which shows that a plain picture is enough to block a press.
    cover->AddComponent<UIRect>()->stretch();
    cover->AddComponent<Image>();
    Input::queueTap({150, 125});
    frames(3);
    EXPECT_TRUE(clicks.empty());
    cover->SetActive(false);
    Input::queueTap({150, 125});
    frames(3);
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});
}

TEST_F(EventSystemTest, ClickByNameReportsHiddenAndDisabledButtons) {
    Button* play = button("playbtn", "play", {100, 100});
    Button* again = button("againbtn", "playAgain", {300, 100});
    again->gameObject().SetActive(false);
    play->interactable = false;
    EXPECT_EQ(EventSystem::get().click("play"), EventSystem::ClickResult::Disabled);
    EXPECT_EQ(EventSystem::get().click("playAgain"), EventSystem::ClickResult::Hidden);
    EXPECT_EQ(EventSystem::get().click("nothing"), EventSystem::ClickResult::NotFound);
    // The refused clicks above must not have run any callback.
    EXPECT_TRUE(clicks.empty());
    play->interactable = true;
    EXPECT_EQ(EventSystem::get().click("playbtn"), EventSystem::ClickResult::Pressed) << "by object name";
    EXPECT_EQ(clicks, std::vector<std::string>{"playbtn"});
}

TEST_F(EventSystemTest, AnchorsFollowTheScreenSize) {
    GameObject* go = GameObject::Create("pause");
    auto* r = go->AddComponent<UIRect>();
    r->place({1, 1}, {-20, -20}, {80, 80});
    Rect wide = r->screenRect();
    // The offset is measured from the anchored corner: 1280 - 20 = 1260 and 720 - 20 = 700.
    EXPECT_FLOAT_EQ(wide.x + wide.width, 1260);
    EXPECT_FLOAT_EQ(wide.y + wide.height, 700);
    Screen::width = 720;
    Screen::height = 1280;
    Rect tall = r->screenRect();
    // Turning the screen to 720x1280 scales offsets and sizes by 720 / 1280 = 0.5625, so the right
    // edge lands at 708.75 and the width becomes 45.
    EXPECT_NEAR(tall.x + tall.width, 720 - 20 * 0.5625f, 1e-3);
    EXPECT_NEAR(tall.width, 80 * 0.5625f, 1e-3);
}

TEST_F(EventSystemTest, SwipeGestureMovesThePointerOverFramesThenLifts) {
    Input::queueSwipe(SwipeGesture::Right);
    // The press shows at once, before any frame has run; the lift comes three frames later.
    EXPECT_TRUE(Input::GetMouseButtonDown());
    const Vector2 start = Input::mousePosition();
    frames(1);
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_GT(Input::mousePosition().x, start.x);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, start.y);
    frames(2);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    frames(1);
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_FALSE(Input::hasQueuedEvents());
}

// A gesture queued while another is under way shares its frames: the pointer goes down or up in
// the frames of both, in order, however the frames queued so far lie in memory.
TEST_F(EventSystemTest, GesturesQueuedDuringAnotherKeepTheirFrames) {
    const auto pointer = [] { return std::string(Input::GetMouseButtonDown() ? "D" : Input::GetMouseButtonUp() ? "U" : "-"); };
    Input::queueSwipe(SwipeGesture::Left);
    std::string seen = pointer();
    for (int i = 0; i < 2; ++i) {
        frames(1);
        seen += pointer();
    }
    // The second gesture is queued before the swipe has lifted. Its first press shows in the
    // current frame, which is why the pointer is sampled again without stepping.
    Input::queueDoubleTap();
    seen += pointer();
    while (Input::hasQueuedEvents()) {
        frames(1);
        seen += pointer();
    }
    // The fifth character is the frame in which the swipe's lift and the first tap's lift
    // coincide; the second tap's press and lift close the string.
    EXPECT_EQ(seen, "D--DU----DU");
}

}  // namespace

namespace {

TEST_F(EventSystemTest, DraggingAScrollViewMovesItsContentWithinItsLength) {
    GameObject* view = GameObject::Create("shoplist");
    view->AddComponent<UIRect>()->place({0, 0}, {0, 0}, {400, 200});
    auto* sv = view->AddComponent<ScrollView>();
    sv->contentSize = {400, 500};
    Button* item = button("item", "buy", {0, 0}, view);
    const float startY = item->GetComponent<UIRect>()->screenRect().y;
    // The press misses the item, which covers just 100x50 at the corner, and lands on the view
    // itself. Each pointer step gets its own frame.
    Input::pointerDown({200, 100});
    frames(1);
    Input::pointerMove({200, 160});
    frames(1);
    EXPECT_FLOAT_EQ(sv->scrollOffset.y, 60);
    EXPECT_FLOAT_EQ(item->GetComponent<UIRect>()->screenRect().y, startY + 60);
    Input::pointerMove({200, 1000});
    frames(1);
    // The pointer has moved 900 from the press, but the offset stops at content length minus view
    // length, 500 - 200 = 300.
    EXPECT_FLOAT_EQ(sv->scrollOffset.y, 300) << "stops once the content's far edge shows";
    Input::pointerUp({200, 1000});
    frames(1);
}

}  // namespace
