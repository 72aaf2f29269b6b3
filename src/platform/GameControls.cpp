#include "platform/GameControls.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"

namespace platform {
namespace {

// The pause button's operation.
constexpr std::string_view kPause = "pause";
// Past half way a stick swipes; it is back in the middle within a quarter.
constexpr float kPushed = 0.5f;
constexpr float kCentred = 0.25f;

}  // namespace

Control StickSwipes::move(float x, float y) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    if (!armed_) {
        if (ax < kCentred && ay < kCentred) armed_ = true;
        return Control::None;
    }
    if (ax < kPushed && ay < kPushed) return Control::None;
    armed_ = false;
    if (ax >= ay) return x < 0 ? Control::Left : Control::Right;
    return y < 0 ? Control::Up : Control::Down;
}

namespace {

// Presses the button on the screen that a control stands for; false when the control is a
// gesture here (a swipe, or Confirm with no main button on the screen).
bool pressButton(Control control) {
    auto& events = engine::EventSystem::get();
    using Result = engine::EventSystem::ClickResult;
    switch (control) {
        case Control::Confirm:
            // With no main button on the screen (a run), the press is the hoverboard's double tap.
            return events.pressRole(engine::Button::Role::Main) == Result::Pressed;
        case Control::Back:
            if (events.pressRole(engine::Button::Role::Back) != Result::Pressed) events.click(kPause);
            return true;
        case Control::Pause:
            if (events.click(kPause) != Result::Pressed) events.pressRole(engine::Button::Role::Back);
            return true;
        default: return false;
    }
}

void playGesture(Control control) {
    using engine::Input;
    using engine::SwipeGesture;
    switch (control) {
        case Control::Left: Input::queueSwipe(SwipeGesture::Left); break;
        case Control::Right: Input::queueSwipe(SwipeGesture::Right); break;
        case Control::Up: Input::queueSwipe(SwipeGesture::Up); break;
        case Control::Down: Input::queueSwipe(SwipeGesture::Down); break;
        default: Input::queueDoubleTap(); break;
    }
}

}  // namespace

void ControlPlayer::press(Control control) {
    if (control != Control::None && !pressButton(control)) pending_.push_back(control);
}

void ControlPlayer::playNow(Control control) {
    if (control != Control::None && !pressButton(control)) playGesture(control);
}

void ControlPlayer::feed() {
    using engine::Input;
    if (pending_.empty() || Input::hasQueuedEvents() || Input::GetMouseButton() || Input::GetMouseButtonUp()) return;
    const Control next = pending_.front();
    pending_.pop_front();
    playGesture(next);
}

}  // namespace platform
