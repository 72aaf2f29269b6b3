/*
 * Checks swipe handling at two levels. The first case calls the classifier directly with pixel
 * distances and a screen width. The others start from a full-speed run and send either queued
 * gestures or raw pointer presses, moves and releases, then read the outcome from the runner's
 * lane, velocity, capsule height and jump flag. Frames have to pass between the pointer events,
 * since the input is handled as the frames step.
 */
#include "runner/SwipeControls.h"

#include <vector>

#include "engine/input/Input.h"
#include "runner/RunnerFixture.h"

using engine::Input;
using engine::SwipeGesture;
using engine::Vector2;
using Direction = SwipeControls::SwipeDirection;

namespace {

TEST(SwipeClassification, SteepIsVerticalFlatIsHorizontalAndFortyFiveIsNothing) {
    struct Case {
        float dx, dy;
        Direction expected;
    };
    // On a 1080-pixel-wide screen a swipe must be longer than 72 pixels.
    const std::vector<Case> table = {
        {72, 0, Direction::Null},      {72.01f, 0, Direction::Right}, {-73, 0, Direction::Left},
        {0, 73, Direction::Jump},      {0, -73, Direction::Duck},     {50, 50, Direction::Null},
        {0, 0, Direction::Null},       {100, 100, Direction::Null},   {-100, 100, Direction::Null},
        {100, -100, Direction::Null},  {-100, -100, Direction::Null}, {100, 101, Direction::Jump},
        {-100, 101, Direction::Jump},  {101, 100, Direction::Right},  {101, -100, Direction::Right},
        {-101, 100, Direction::Left},  {-101, -100, Direction::Left}, {100, -101, Direction::Duck},
        {-100, -101, Direction::Duck},
    };
    // The divisor 15 sets the threshold: 1080 / 15 = 72, so 72 is still nothing and 72.01 counts.
    for (const Case& c : table)
        EXPECT_EQ(SwipeControls::classify(c.dx, c.dy, 1080, 15), c.expected) << c.dx << ", " << c.dy;
    // The threshold follows the width: 1280 / 15 is about 85.3, so 85 falls short and 86 passes.
    EXPECT_EQ(SwipeControls::classify(85, 0, 1280, 15), Direction::Null);
    EXPECT_EQ(SwipeControls::classify(86, 0, 1280, 15), Direction::Right);
}

class Swipes : public RunnerFixture {
protected:
    void SetUp() override {
        build();
        startRun(5);
    }
    void swipe(SwipeGesture g) {
        Input::queueSwipe(g);
        frames(4);
    }
};

TEST_F(Swipes, EachDirectionStartsItsCommand) {
    swipe(SwipeGesture::Right);
    frames(30);
    EXPECT_EQ(position().x, 2.5f) << "right on the screen is +x";
    swipe(SwipeGesture::Left);
    // Comes four frames after the first swipe, so the second lane change has to add to the first:
    // 2.5 to 0 to -2.5.
    swipe(SwipeGesture::Left);
    frames(60);
    EXPECT_EQ(position().x, -2.5f) << "two quick swipes, two lanes";
    swipe(SwipeGesture::Down);
    EXPECT_FLOAT_EQ(runner().capsule->height, Playermuving::lowShape.height);
    // Gives the roll time to finish before the jump.
    frames(40);
    Input::queueSwipe(SwipeGesture::Up);
    frames(2);
    EXPECT_GT(runner().rb->velocity.y, 1);
    EXPECT_FALSE(runner().alowjupm);
}

TEST_F(Swipes, ASwipeFiresWhileTheFingerIsStillDown) {
    Input::pointerDown({640, 300});
    frames(1);
    Input::pointerMove({740, 300});
    frames(2);
    EXPECT_GT(runner().rb->velocity.x, 1);
    EXPECT_TRUE(Input::GetMouseButton());
    // Moving on does not make a second swipe from the same press.
    Input::pointerMove({640, 450});
    frames(1);
    // The move from 300 to 450 goes upwards, so a second swipe would have been a jump and cleared
    // this flag.
    EXPECT_TRUE(runner().alowjupm);
    Input::pointerUp({640, 450});
    frames(1);
}

TEST_F(Swipes, TheTopEighthNeverStartsOrContinuesASwipe) {
    // 720 pixels high: the zone ends at 630.
    Input::pointerDown({640, 640});
    frames(1);
    Input::pointerMove({640, 400});
    frames(1);
    Input::pointerUp({640, 400});
    frames(20);
    EXPECT_EQ(position().x, 0.0f);
    // The drag down from 640 to 400 would have been a roll, which lowers the capsule.
    EXPECT_FLOAT_EQ(runner().capsule->height, Playermuving::standingShape.height);

    Input::pointerDown({640, 560});
    frames(1);
    Input::pointerMove({640, 700});
    frames(1);
    Input::pointerUp({640, 700});
    frames(1);
    EXPECT_TRUE(runner().alowjupm);
    // The press that lifted up there is over: a later tap is only a tap.
    Input::pointerDown({640, 300});
    frames(1);
    Input::pointerUp({640, 300});
    frames(20);
    // Had the press at 560 been kept, ending at 300 would read as a long downward swipe and start
    // a roll.
    EXPECT_FLOAT_EQ(runner().capsule->height, Playermuving::standingShape.height);
    EXPECT_TRUE(runner().alowjupm);
}

TEST_F(Swipes, SwipesDuringTheSlowStartAreDroppedNotQueued) {
    Playermuving::speedmuving = 5;
    swipe(SwipeGesture::Right);
    Playermuving::speedmuving = 16;
    // Enough frames at full speed for a swipe kept from the slow phase to show as a lane change.
    frames(30);
    EXPECT_EQ(position().x, 0.0f);
    // Near the start line too.
    runner().transform().setPosition({0, 0.8f, 0.5f});
    Playermuving::speedmuving = 0;
    swipe(SwipeGesture::Right);
    Playermuving::speedmuving = 16;
    frames(30);
    EXPECT_EQ(position().x, 0.0f);
    // The same swipe now works, which shows that the earlier ones were dropped and steering itself
    // was not blocked.
    swipe(SwipeGesture::Right);
    frames(30);
    EXPECT_EQ(position().x, 2.5f);
}

TEST_F(Swipes, NothingOutsideARun) {
    standStill();
    swipe(SwipeGesture::Up);
    frames(5);
    // A jump would have cleared the flag, so its staying set shows that the swipe was ignored.
    EXPECT_TRUE(runner().alowjupm);
}

}  // namespace
