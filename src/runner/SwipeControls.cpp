/*
 * While the run is under way, Update measures the stroke from where the press began, classify
 * names its direction, and getSwipeDirection hands that over once for dispatch to the runner.
 * iTouchStateFlag carries the press between frames: a press inside the play area starts tracking,
 * and a recognised swipe or a lift ends it.
 */
#include "runner/SwipeControls.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "runner/Playermuving.h"

using Direction = SwipeControls::SwipeDirection;

SwipeControls::SwipeDirection SwipeControls::classify(float dx, float dy, int width, float sensitivity) {
    const float d = std::sqrt(dx * dx + dy * dy);
    // With a width of 1080 and a sensitivity of 15, the stroke must exceed 72 pixels; exactly 72
    // is still nothing.
    if (d <= static_cast<float>(width) / sensitivity) return Direction::Null;
    // A purely vertical stroke gives an infinite slope, which the steep tests accept. On that same
    // screen (30, 90) has slope 3 and is Jump, while (-100, 40) has slope -0.4 and is Left.
    const float s = dy / dx;
    if ((dx >= 0 && dy > 0 && s > 1) || (dx <= 0 && dy > 0 && s < -1)) return Direction::Jump;
    if (dx > 0 && ((dy >= 0 && s >= 0 && s < 1) || (dy <= 0 && s > -1 && s <= 0))) return Direction::Right;
    if (dx < 0 && ((dy >= 0 && s > -1 && s <= 0) || (dy <= 0 && s >= 0 && s < 1))) return Direction::Left;
    if ((dx >= 0 && dy < 0 && s < -1) || (dx <= 0 && dy < 0 && s > 1)) return Direction::Duck;
    return Direction::Null;
}

SwipeControls::SwipeDirection SwipeControls::swipeDirection() const {
    return classify(inputX, inputY, engine::Screen::width, fSensitivity);
}

SwipeControls::SwipeDirection SwipeControls::getSwipeDirection() {
    const SwipeDirection direction = sSwipeDirection;
    sSwipeDirection = SwipeDirection::Null;
    return direction;
}

void SwipeControls::Update() {
    // A lifted finger always ends its press, wherever and whenever it lifts, so a later press
    // is never measured from a stale start.
    const bool lifted = engine::Input::GetMouseButtonUp();
    Playermuving* runner = Playermuving::player.get();
    if (!Playermuving::isplay || !runner || runner->transform().position().z <= 1 || Playermuving::speedmuving <= 10) {
        if (lifted) iTouchStateFlag = 0;
        return;
    }
    const engine::Vector2 p = engine::Input::mousePosition();
    const int h = engine::Screen::height;
    // The top eighth holds the pause button and the displays.
    if (p.y > 0 && p.y < static_cast<float>(h - h / 8)) {
        // Tracking needs the press itself to land in this band, so a finger that slides in from
        // the top eighth starts nothing.
        if (iTouchStateFlag == 0 && engine::Input::GetMouseButtonDown()) {
            fInitialX = p.x;
            fInitialY = p.y;
            iTouchStateFlag = 1;
            sSwipeDirection = SwipeDirection::Null;
        }
        if (iTouchStateFlag == 1) {
            fFinalX = p.x;
            fFinalY = p.y;
            // swipeDirection reads inputX and inputY, so both must be set before it is called.
            inputX = fFinalX - fInitialX;
            inputY = fFinalY - fInitialY;
            slope = inputY / inputX;
            fDistance = std::sqrt(inputX * inputX + inputY * inputY);
            sSwipeDirection = swipeDirection();
            // One press yields at most one swipe: the recognised state passes at once.
            if (sSwipeDirection != SwipeDirection::Null) iTouchStateFlag = 0;
        }
    }
    if (sSwipeDirection == SwipeDirection::Null && lifted) iTouchStateFlag = 0;

    // Taking the direction clears it, so the next frame cannot dispatch the same swipe again.
    const SwipeDirection direction = getSwipeDirection();
    switch (direction) {
        case SwipeDirection::Duck: runner->StartCoroutine(runner->Muvingdow()); break;
        case SwipeDirection::Jump: runner->Jump(); break;
        case SwipeDirection::Right: runner->StartCoroutine(runner->Muvingleft()); break;
        case SwipeDirection::Left: runner->StartCoroutine(runner->Muvingright()); break;
        case SwipeDirection::Null: break;
    }
}
