#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class SwipeGesture { Left, Right, Up, Down };

// The primary pointer (first touch or left mouse button) in screen pixels, origin bottom-left.
// Backends report what happened since the last frame; "went down" and "went up" last one frame.
class Input {
public:
    static Vector2 mousePosition() { return state().position; }
    static bool GetMouseButtonDown() { return state().down; }
    static bool GetMouseButtonUp() { return state().up; }
    static bool GetMouseButton() { return state().held; }

    // Backend side: real events as they arrive between frames.
    static void pointerDown(const Vector2& p);
    static void pointerMove(const Vector2& p);
    static void pointerUp(const Vector2& p);

    // Gestures made of pointer events spread over the coming frames, exactly as a finger
    // would make them; keys, scripts and replays use these.
    static void queueSwipe(SwipeGesture direction);
    static void queueTap(const Vector2& p);
    static void queueDoubleTap();
    static bool hasQueuedEvents() { return state().queued > 0; }

    // Called by the world at the end of each frame: clears the one-frame flags and feeds the
    // next frame's queued events.
    static void endFrame();
    static void reset();

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vector2 position;
    };
    struct State {
        Vector2 position{0, 0};
        bool down = false;
        bool up = false;
        bool held = false;
        State();
        // One batch of events per coming frame, in a ring from `next` that keeps its storage.
        std::vector<std::vector<Event>> ring;
        std::size_t next = 0;
        std::size_t queued = 0;
    };
    static State& state();
    static void apply(const Event& e);
    // The batch of the frame `ahead` frames after the coming one, queued as empty if need be.
    static std::vector<Event>& batch(std::size_t ahead);
    // Schedules events: batch 0 applies now, batch i after i more frames.
    static void schedule(std::initializer_list<std::initializer_list<Event>> batches);
};

}  // namespace engine
