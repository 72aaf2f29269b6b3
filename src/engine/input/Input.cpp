#include "engine/input/Input.h"

#include "engine/core/Screen.h"

namespace engine {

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

void Input::schedule(const std::vector<std::vector<Event>>& batches) {
    State& s = state();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        if (i == 0) {
            for (const Event& e : batches[0]) apply(e);
            continue;
        }
        while (s.queue.size() < i) s.queue.emplace_back();
        auto& target = s.queue[i - 1];
        target.insert(target.end(), batches[i].begin(), batches[i].end());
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
    if (!s.queue.empty()) {
        for (const Event& e : s.queue.front()) apply(e);
        s.queue.pop_front();
    }
}

void Input::reset() { state() = State{}; }

}  // namespace engine
