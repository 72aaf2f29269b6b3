#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {

namespace {
// The longest gesture, the double tap, lifts its second tap this many frames after it began.
constexpr std::size_t kDoubleTapFrames = 7;
}  // namespace

// Room for the longest gesture from the start, so the first swipe of a run allocates nothing.
Input::State::State() : ring(kDoubleTapFrames) {
    for (auto& batch : ring) batch.reserve(1);
}

Input::State& Input::state() {
    static State s;
    return s;
}

void Input::apply(const Event& e) {
    State& s = state();
    s.position = e.position;
    switch (e.kind) {
        case Kind::Down:
            s.down = true;
            s.held = true;
            break;
        case Kind::Move: break;
        case Kind::Up:
            s.up = true;
            s.held = false;
            break;
    }
}

void Input::pointerDown(const Vector2& p) { apply({Kind::Down, p}); }
void Input::pointerMove(const Vector2& p) { apply({Kind::Move, p}); }
void Input::pointerUp(const Vector2& p) { apply({Kind::Up, p}); }

std::vector<Input::Event>& Input::batch(std::size_t ahead) {
    State& s = state();
    while (s.queued <= ahead) {
        if (s.queued == s.ring.size()) {
            // Full: unroll the ring so the new batch goes at its end.
            std::rotate(s.ring.begin(), s.ring.begin() + static_cast<std::ptrdiff_t>(s.next), s.ring.end());
            s.next = 0;
            s.ring.emplace_back();
        }
        s.ring[(s.next + s.queued) % s.ring.size()].clear();
        ++s.queued;
    }
    return s.ring[(s.next + ahead) % s.ring.size()];
}

void Input::schedule(std::initializer_list<std::initializer_list<Event>> batches) {
    std::size_t i = 0;
    for (const auto& events : batches) {
        if (i == 0) {
            for (const Event& e : events) apply(e);
        } else {
            auto& target = batch(i - 1);
            target.insert(target.end(), events.begin(), events.end());
        }
        ++i;
    }
}

void Input::queueSwipe(SwipeGesture direction) {
    // Starts in the middle of the screen and travels an eighth of the width (or height),
    // well past the recognition threshold, then lifts.
    const Vector2 start(Screen::width * 0.5f, Screen::height * 0.45f);
    const float reach = static_cast<float>(std::min(Screen::width, Screen::height)) / 4.0f;
    Vector2 delta(0, 0);
    switch (direction) {
        case SwipeGesture::Left: delta = {-reach, 0}; break;
        case SwipeGesture::Right: delta = {reach, 0}; break;
        case SwipeGesture::Up: delta = {0, reach}; break;
        case SwipeGesture::Down: delta = {0, -reach}; break;
    }
    schedule({{{Kind::Down, start}}, {{Kind::Move, start + delta * 0.5f}}, {{Kind::Move, start + delta}},
              {{Kind::Up, start + delta}}});
}

void Input::queueTap(const Vector2& p) { schedule({{{Kind::Down, p}}, {{Kind::Up, p}}}); }

void Input::queueDoubleTap() {
    // Two taps six frames (0.1 s) apart, well inside a double tap's window.
    const Vector2 p(Screen::width * 0.5f, Screen::height * 0.45f);
    schedule({{{Kind::Down, p}}, {{Kind::Up, p}}, {}, {}, {}, {}, {{Kind::Down, p}}, {{Kind::Up, p}}});
}

void Input::endFrame() {
    State& s = state();
    s.down = false;
    s.up = false;
    if (s.queued > 0) {
        for (const Event& e : s.ring[s.next]) apply(e);
        s.next = (s.next + 1) % s.ring.size();
        --s.queued;
    }
}

void Input::reset() { state() = State{}; }

}  // namespace engine
