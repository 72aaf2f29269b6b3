#pragma once
#include "engine/core/Component.h"

// Turns one finger's swipes into the runner's commands: left and right change lane, up jumps,
// down rolls. A swipe fires while the finger is still moving, as soon as it is long enough.
class SwipeControls : public engine::Component {
public:
    enum class SwipeDirection { Null = 0, Duck = 1, Jump = 2, Right = 3, Left = 4 };

    float fSensitivity = 15;  // a swipe is longer than the screen width divided by this
    float fInitialX = 0, fInitialY = 0;
    float fFinalX = 0, fFinalY = 0;
    float inputX = 0, inputY = 0;
    float slope = 0;
    float fDistance = 0;
    int iTouchStateFlag = 0;  // 0 idle, 1 tracking a press, 2 a swipe was just recognised
    SwipeDirection sSwipeDirection = SwipeDirection::Null;

    void Update() override;
    // The direction waiting to be dispatched; reading it takes it.
    SwipeDirection getSwipeDirection();

    // A stroke of (dx, dy) pixels on a screen `width` pixels wide: steeper than 45 degrees is
    // vertical, flatter is horizontal, exactly 45 degrees or too short is nothing.
    static SwipeDirection classify(float dx, float dy, int width, float sensitivity);

private:
    SwipeDirection swipeDirection() const;
};
